// Saving the pad design on screen as a text file named from its attenuation, type and the next
// free running number: a header, the left part of the screen and the saved parallel pairs.
#include "pads/padSave.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "pads/padData.h"
#include "platform/dos.h"
#include "screen/keys.h"
#include "screen/textScreen.h"

namespace {

constexpr uint64_t reserveClusters = 3;
constexpr int highestFileNumber = 999;
// By pad type; a matching pad of any type is "M.".
constexpr const char* padFileLetters[3] = {"P.", "T.", "B."};
constexpr const char* matchingPadLetters = "M.";

// The number in characters 10 to 12 of a file name: a decimal integer after optional blanks,
// 0 when there is none or anything else follows.
int fileNumberOf(const std::string& name) {
    std::string digits = name.size() > 9 ? name.substr(9, 3) : "";
    size_t i = 0;
    while (i < digits.size() && digits[i] == ' ') ++i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
    if (i == digits.size()) return 0;
    int value = 0;
    for (; i < digits.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return 0;
        value = value * 10 + (digits[i] - '0');
    }
    return negative ? -value : value;
}

// The highest number below 999 among the ordinary files "PAD*.*" of the folder (a link counts as
// what it leads to); none when the folder cannot be read. A directory, pipe or device of such a
// name takes no number, but its name is never used: the save takes the next.
std::optional<int> highestPadFileNumber(platform::FileFolder& folder) {
    int highest = 0;
    platform::FindState search;
    constexpr uint8_t ordinaryFilesOnly = 0;
    for (bool found = platform::findFirst(folder, search, "PAD*.*", ordinaryFilesOnly); found;
         found = platform::findNext(search)) {
        int number = fileNumberOf(search.name);
        if (number > highest && number < highestFileNumber) highest = number;
    }
    platform::findClose(search);
    if (search.failed) return std::nullopt;
    return highest;
}

// The name without its number, up to the point.
std::string padFileStem(const PadContext& ctx) {
    const PadState& pads = ctx.pads;
    std::string attenuation = shownText(ctx, 27, 20, 4);  // the attenuation shown from column 28 of row 20
    for (char& c : attenuation)
        if (c == '.') c = '_';
    const char* letters = pads.matchingPad ? matchingPadLetters : padFileLetters[indexOf(pads.currentPad)];
    return "PAD" + attenuation + letters;
}

// The header, the left part of the screen as its cells show it, and the saved pairs.
std::vector<std::string> padFileLines(const PadContext& ctx) {
    const PadState& pads = ctx.pads;
    std::vector<std::string> lines;
    lines.push_back(std::string(padKindName(pads.matchingPad)) + padTypeName(pads.currentPad) +
                    " design from MIRDANOX.EXE ");
    lines.emplace_back();
    for (uint8_t row = 6; row <= 26; ++row) {
        std::string line = shownText(ctx, 0, row, 51);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    // R4 of the balanced pad is R2 again.
    const auto& pairs = pads.parallelPairs[indexOf(pads.currentPad)];
    int resistors = pads.currentPad == PadType::balanced ? 4 : 3;
    for (int n = 1; n <= resistors; ++n) {
        const ParallelPairText& pair = pairs[static_cast<size_t>(n == 4 ? 1 : n - 1)];
        if (!pair.saved()) continue;
        lines.push_back("    R" + std::to_string(n) + " = " + pair.ra + " with " + pair.rb + " in parallel");
    }
    return lines;
}

}  // namespace

// Each save gets a file of its own: a number taken by another save since the search makes this
// one take the next. Only 999 is reused, replacing what is there.
FileStatus savePadDesign(PadContext& ctx) {
    std::string stem = padFileStem(ctx);
    std::optional<int> highest = highestPadFileNumber(ctx.machine.files);
    if (!highest) return reportFileError(ctx, stem + "???");
    std::vector<std::string> lines = padFileLines(ctx);
    for (int number = *highest + 1;; ++number) {
        std::string name = stem + paddedNumber(static_cast<int16_t>(number), true, '0');
        FileStatus status =
            saveTextFile(ctx, name, lines, reserveClusters,
                         number < highestFileNumber ? platform::Placement::newName : platform::Placement::replace);
        if (status != FileStatus::nameTaken) return status;
    }
}
