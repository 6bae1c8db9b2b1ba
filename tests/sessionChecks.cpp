// The soundness checks of whole sessions: screen lines, pad saves, the help export.
#include "tests/sessionChecks.h"

#include <dirent.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/frameReading.h"
#include "platform/romFont.h"

namespace {

// Omega in code page 437; the lines checked here hold one byte per character, not UTF-8.
constexpr uint8_t ohmSign = 0xEA;
// The last character, a blank, stands for a value without a prefix, as in "-3.000  W". The hex
// escape ends at the "m" because that is no hex digit; a letter from a to f placed there would be
// read as part of the escape.
constexpr const char* prefixCharacters = "afpn\xE6mkMGT ";

// The unsigned parameter matters: std::isalpha is undefined for the negative values that a plain
// char above 127 can have.
bool isLetter(uint8_t c) {
    return std::isalpha(c) != 0;
}
bool isDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The words that printf writes for a NaN or an infinity, standing alone.
std::string nonNumberWord(const std::string& line) {
    // The line is cut into whole runs of letters and each run is compared entire, so "Information"
    // is not taken for "inf", while "-nan" is still found because the minus ends no run of
    // letters.
    for (size_t i = 0; i < line.size();) {
        if (!isLetter(static_cast<uint8_t>(line[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && isLetter(static_cast<uint8_t>(line[end]))) ++end;
        std::string word = lower(line.substr(i, end - i));
        if (word == "nan" || word == "inf" || word == "infinity") return line.substr(i, end - i);
        i = end;
    }
    return {};
}

// A value as the formatter writes it ("-12.50 kΩ", "-3.000  W") with a minus sign in front.
bool negativeValueAt(const std::string& line, size_t minus) {
    size_t i = minus + 1;
    // A digit must follow the minus directly, which lets the range "1 - 8" pass.
    if (i >= line.size() || !isDigit(static_cast<uint8_t>(line[i]))) return false;
    while (i < line.size() && (isDigit(static_cast<uint8_t>(line[i])) || line[i] == '.')) ++i;
    // What follows the digits must be one blank, a prefix and a unit; this bound covers both reads
    // below. "2-8 PARALLEL" fails at the "P" and "-3.000 dB" at the "d", as neither is a prefix,
    // so a return loss may be negative.
    if (i + 2 >= line.size() || line[i] != ' ') return false;
    if (std::string(prefixCharacters).find(line[i + 1]) == std::string::npos) return false;
    auto unit = static_cast<uint8_t>(line[i + 2]);
    return unit == ohmSign || unit == 'W' || unit == 'V';
}

// The lines returned are complete only while `fault` stays empty, so callers test it first. Empty
// content gives no lines and no fault; the callers' line counts catch that.
std::vector<std::string> crLfLines(const std::string& content, std::string& fault) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find("\r\n", start);
        if (end == std::string::npos) {
            fault = "the last line is not ended by CR LF";
            return lines;
        }
        std::string line = content.substr(start, end - start);
        // The search stopped at the first CR LF pair, so a CR or LF still inside the line has no
        // partner: "a\nb\r\n" arrives here as "a\nb".
        if (line.find_first_of("\r\n") != std::string::npos) {
            fault = "line " + std::to_string(lines.size() + 1) + " holds a lone CR or LF";
            return lines;
        }
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// A file that cannot be opened reads as empty, which both file checks then report as having 0
// lines.
std::string readFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The padding blanks are part of the header: "Norm. " and " Pi pad" join to "Norm.  Pi pad" with
// two blanks, "Match " and "Bal pad" to one. `typeLetters` is indexed like `typeNames`, so their
// order must stay the same.
const std::array<std::string, 2> kindNames{"Norm. ", "Match "};
const std::array<std::string, 3> typeNames{" Pi pad", "Tee pad", "Bal pad"};
constexpr const char* typeLetters = "PTB";

}  // namespace

std::string lineFault(const std::string& line) {
    std::string word = nonNumberWord(line);
    if (!word.empty()) return "'" + word + "' shown as a number";
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '-' && negativeValueAt(line, i)) return "a negative value shown: '" + line.substr(i, 12) + "'";
    return {};
}

namespace {

// Eight pixels of one line of a cell at once.
uint64_t eightPixels(const uint8_t* first) {
    // Copying the bytes avoids the alignment and aliasing rules that a cast to a uint64_t pointer
    // would break.
    uint64_t pixels;
    __builtin_memcpy(&pixels, first, sizeof pixels);
    return pixels;
}

// Subtracting 1 sets the top bit of a zero byte (0x00 becomes 0xFF), and `~v` drops bytes whose
// top bit was set already. A borrow can mark a wrong byte only above a real zero, so the yes or no
// is exact.
bool hasZeroByte(uint64_t v) {
    return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
}

uint8_t codeOfCell(const uint8_t* topLeft) {
    // The background is index 0 wherever the cell has a pixel of it, else its first pixel's.
    uint64_t lines[16];
    bool anyZero = false;
    for (int y = 0; y < 16; ++y) {
        lines[y] = eightPixels(topLeft + y * platform::screenWidth);
        anyZero = anyZero || hasZeroByte(lines[y]);
    }
    // The multiplication repeats the background index in all eight bytes, so one XOR per line
    // leaves zero bytes exactly where the pixel is background.
    uint64_t background = (anyZero ? 0 : topLeft[0]) * 0x0101010101010101ull;
    std::array<uint8_t, 16> glyph{};
    for (size_t y = 0; y < 16; ++y) {
        uint64_t differs = lines[y] ^ background;
        uint8_t bits = 0;
        // On a little-endian machine byte 0 of the word is the leftmost pixel, and it becomes the
        // top bit, 0x80, of the glyph line.
        for (int x = 0; x < 8; ++x)
            if (((differs >> (8 * x)) & 0xFF) != 0) bits |= static_cast<uint8_t>(0x80 >> x);
        glyph[y] = bits;
    }
    int code = platform::romGlyphCode(glyph);
    // A result of zero or less and code 0xFF all become a blank, so such a cell separates words in
    // the line checks.
    return code <= 0 || code == 0xFF ? ' ' : static_cast<uint8_t>(code);
}

std::string rowsFault(const std::string& codes, int rows, int columns) {
    // Fewer codes than the screen needs count as no fault; the check also keeps the substr calls
    // below within range.
    if (codes.size() < static_cast<size_t>(rows * columns)) return {};
    for (int row = 0; row < rows; ++row) {
        std::string line = codes.substr(static_cast<size_t>(row * columns), static_cast<size_t>(columns));
        for (const char* errorText : {"The programme has crashed!", "Programme can't run"})
            if (line.find(errorText) != std::string::npos) return "the error screen: " + std::string(errorText);
        std::string fault = lineFault(line);
        if (!fault.empty()) return "screen row " + std::to_string(row) + ": " + fault;
    }
    return {};
}

}  // namespace

std::string quickScreenCodes(const platform::Video& video) {
    std::string codes;
    // In text mode the cells already hold character codes, so no glyph needs matching.
    if (video.mode != platform::graphicsMode) {
        for (const platform::TextCell& cell : video.text) codes += static_cast<char>(cell.character);
        return codes;
    }
    codes.reserve(80 * 30);
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 80; ++column)
            codes += static_cast<char>(
                codeOfCell(&video.pixels[static_cast<size_t>(row * 16 * platform::screenWidth + column * 8)]));
    return codes;
}

std::string screenFault(const platform::Video& video) {
    bool text = video.mode != platform::graphicsMode;
    std::string codes = quickScreenCodes(video);
    // A field named by column c holds cells c + 1 to c + 9 and its unit in c + 10.
    for (int field : {39, 65}) {
        int cursor = video.cursorColumn;
        // With the cursor at column 68 of row 12, field 65 applies and cells 66 to 75 are blanked
        // before the check. A cursor on row 30 or below is off the screen and exempts nothing;
        // without that test the replace would reach past the end of `codes`.
        if (text || video.cursorRow >= 30 || cursor <= field || cursor > field + 9) continue;
        codes.replace(static_cast<size_t>(video.cursorRow * 80 + field + 1), 10, 10, ' ');
    }
    return rowsFault(codes, text ? platform::textRows : 30, 80);
}

std::string screenFault(const SeenScreen& seen) {
    std::string codes;
    for (const SeenCell& cell : seen.cells) codes += static_cast<char>(cell.code);
    return rowsFault(codes, seen.rows, seen.columns);
}

std::string padSaveFault(const std::string& name, const std::string& content) {
    std::string fault;
    std::vector<std::string> lines = crLfLines(content, fault);
    if (!fault.empty()) return fault;
    // 23 lines are the header, the empty line and 21 screen lines. From here on, fixed indices up
    // to 22 are valid, which the later checks rely on.
    if (lines.size() < 23) return "only " + std::to_string(lines.size()) + " lines";
    if (lines.size() > 27) return std::to_string(lines.size()) + " lines, more than four combination lines";
    const std::string& header = lines[0];
    bool headerKnown = false;
    char letter = 0;
    for (size_t kind = 0; kind < kindNames.size(); ++kind)
        for (size_t type = 0; type < typeNames.size(); ++type)
            if (header == kindNames[kind] + typeNames[type] + " design from MIRDANOX.EXE ") {
                headerKnown = true;
                // A matching pad gets "M" whatever its type; only the "Norm. " kind uses the
                // letter of the type.
                letter = kind == 1 ? 'M' : typeLetters[type];
            }
    if (!headerKnown) return "unknown header '" + header + "'";
    if (!lines[1].empty()) return "line 2 is not empty";
    for (size_t n = 2; n < 23; ++n) {
        if (lines[n].size() > 51) return "line " + std::to_string(n + 1) + " is longer than 51 characters";
        if (!lines[n].empty() && lines[n].back() == ' ') return "line " + std::to_string(n + 1) + " ends in a blank";
    }
    for (size_t n = 23; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        // The size is tested first, so the fixed offsets after it are within the line: "    R1 = "
        // takes 9 characters, a value 9, " with " 6, the second value 9 and " in parallel" 12,
        // together 45. The values themselves are left to lineFault below.
        bool shaped = line.size() == 9 + 9 + 6 + 9 + 12 && line.compare(0, 5, "    R") == 0 && line[5] >= '1' &&
                      line[5] <= '4' && line.compare(6, 3, " = ") == 0 && line.compare(18, 6, " with ") == 0 &&
                      line.compare(33, 12, " in parallel") == 0;
        if (!shaped) return "line " + std::to_string(n + 1) + " is no combination line: '" + line + "'";
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string lineProblem = lineFault(lines[n]);
        if (!lineProblem.empty()) return "line " + std::to_string(n + 1) + ": " + lineProblem;
    }
    // The name: "PAD", the attenuation characters shown at columns 28..31 of row 20 with "_"
    // for ".", the letter of the pad, and a number of three digits.
    std::string attenuation = lines[16].size() >= 31 ? lines[16].substr(27, 4) : "";
    // " 10.00 dB" after 26 blanks yields "10.0", then "10_0", which fits "PAD10_0P.001". A line
    // too short for it leaves the attenuation empty, and then no name fits.
    for (char& c : attenuation)
        if (c == '.') c = '_';
    bool named = name.size() == 12 && name.compare(0, 3, "PAD") == 0 && name.compare(3, 4, attenuation) == 0 &&
                 name[7] == letter && name[8] == '.' && isDigit(static_cast<uint8_t>(name[9])) &&
                 isDigit(static_cast<uint8_t>(name[10])) && isDigit(static_cast<uint8_t>(name[11]));
    if (!named) return "the name does not fit the design (attenuation '" + attenuation + "', letter " + letter + ")";
    return {};
}

std::string helpExportFault(const std::string& content) {
    std::string fault;
    std::vector<std::string> lines = crLfLines(content, fault);
    if (!fault.empty()) return fault;
    // The count also catches empty content, for which crLfLines reports no fault.
    if (lines.size() != 274) return std::to_string(lines.size()) + " lines instead of 274";
    for (size_t n = 0; n < lines.size(); ++n)
        if (lines[n].size() != 77) return "line " + std::to_string(n + 1) + " is not 77 characters long";
    return {};
}

std::string directoryFault(bool remove) {
    // All names are collected before any file is unlinked, since removing entries during readdir
    // leaves it open what is listed next. A directory that cannot be opened gives no names and so
    // no fault.
    std::vector<std::string> names;
    if (DIR* directory = opendir(".")) {
        while (dirent* item = readdir(directory)) {
            std::string name = item->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(directory);
    }
    std::string fault;
    for (const std::string& name : names) {
        std::string problem;
        if (name.rfind("PAD", 0) == 0)
            problem = padSaveFault(name, readFile(name));
        else if (name == "MIRDANOX.DOC")
            problem = helpExportFault(readFile(name));
        // Only the first fault is kept, but the loop goes on so that the remaining files are still
        // removed.
        if (!problem.empty() && fault.empty()) fault.append(name).append(": ").append(problem);
        // This applies to each collected name, whether or not it was checked above.
        if (remove) unlink(name.c_str());
    }
    return fault;
}
