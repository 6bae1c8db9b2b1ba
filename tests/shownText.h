// Checks of texts expected at given cells of a headless run's final screen.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headlessRun.h"

struct Shown {
    int column, row;
    const char* text;  // UTF-8, compared over as many cells as it has characters
};

inline int characterCount(const std::string& text) {
    int count = 0;
    for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
    return count;
}

inline void expectShown(const HeadlessRun& run, const std::vector<Shown>& shown, const std::string& id) {
    for (const Shown& s : shown)
        EXPECT_EQ(run.text(s.column, s.row, characterCount(s.text)), s.text)
            << id << " at column " << s.column << ", row " << s.row;
}

// The row among first..last whose cell at `column` shows the highlight bar; 0 when none does,
// -1 when more than one does.
inline int highlightedRow(const HeadlessRun& run, int column, int first, int last) {
    int found = 0;
    for (int row = first; row <= last; ++row)
        if (run.colours(column, row, 1) == "b2") found = found == 0 ? row : -1;
    return found;
}

// Keys that type `value` from the first cell of an entry field and blank the cells after it,
// then press `key` (a value typed over a drawn one would otherwise keep the drawn digits).
inline std::string typedOver(const std::string& value, const std::string& key = "Enter") {
    std::string keys = " Home type:" + value;
    for (size_t i = value.size(); i < 9; ++i) keys += " Space";
    return keys + " " + key;
}
