// A pad design as the fragment of the page's address ("pad=pi&zs=50&zl=50&att=20&sl=1W"), read
// from the pad screen's description, and a fragment back as the keys that design it again: the
// main-menu digit, then each value typed into its row as a person would type it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/description.h"

// The fragment, without '#', for the design `shown`: "" on a screen that is no pad design screen,
// nothing while the focused field is being typed into (the address keeps what it had).
std::optional<std::string> designFragment(const platform::ScreenDescription& shown);

struct LinkKeys {
    std::vector<std::string> keys;  // by their names in the key table, to type at the main menu
    std::string error;              // why the fragment cannot be read, as plain text; empty when read
};

// The keys that design what `fragment` (without '#', percent-encoded or not) describes; no keys
// and no error for an empty fragment.
LinkKeys keysForFragment(const std::string& fragment);
