// The user's documents folder, found as xdg-user-dirs records it, for --documents: the desktop
// starts the program without a shell, so it looks the folder up itself.
#pragma once
#include <string>

// The folder of the XDG_DOCUMENTS_DIR line of `userDirs` (the text of user-dirs.dirs), the last
// one that is valid: "$HOME/…" taken in `home`, or an absolute path. Empty when no line gives one,
// or when it is the home folder itself, which xdg-user-dirs writes for a folder not in use.
std::string documentsFolderIn(const std::string& userDirs, const std::string& home);

// The home folder: HOME where it is an absolute path, else the user's in the password database;
// empty when there is none.
std::string homeFolder();

// ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs's documents folder, else $HOME/Documents;
// empty when there is no home folder.
std::string documentsFolder();
