// A real terminal for the tests: a tmux server of the test's own (its socket in a directory of
// its own) running the program in one window of a given size; keys sent by tmux's names for them,
// the screen read back as tmux shows it.
#pragma once
#include <functional>
#include <string>
#include <vector>

class TmuxTerminal {
public:
    // The program with `arguments`, in `directory`, with LANG set to `lang`.
    TmuxTerminal(int columns, int rows, const std::string& directory, const std::vector<std::string>& arguments,
                 const std::string& lang = "C.UTF-8");
    ~TmuxTerminal();
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    bool started() const { return running; }
    // Keys as tmux names them ("F4", "C-Down", "1"), one after another.
    void send(const std::vector<std::string>& keys) const;
    void resize(int columns, int rows) const;
    // The terminal's rows as text (UTF-8), each as wide as the terminal.
    std::vector<std::string> screen() const;
    // Waits until the screen shows `text`, at most a patience that only a hang exhausts.
    bool waitFor(const std::string& text) const;
    // Waits until `check` holds for the screen, as waitFor does.
    bool waitUntil(const std::function<bool(const std::vector<std::string>&)>& check) const;

private:
    std::string run(const std::vector<std::string>& arguments) const;

    std::string socket;
    bool running = false;
};

// The `width` characters of a row from column `column` (each UTF-8 character one cell).
std::string cellsOf(const std::string& row, int column, int width);
