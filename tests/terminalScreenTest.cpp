// What the terminal shows: cells decoded from the pixels (a glyph on a bar, a large letter, the
// cell under the cursor), the title's rule frame as box characters, and the painter sending only
// changed cells but every cell after a palette change.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "frontends/common/screenText.h"
#include "frontends/headless/headlessHost.h"
#include "frontends/terminal/cellPainter.h"
#include "frontends/terminal/ruleFrames.h"
#include "frontends/terminal/viewWindow.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "screen/banner.h"
#include "screen/cp437.h"
#include "screen/screenState.h"
#include "screen/textScreen.h"
#include "shell/program.h"
#include "shell/shellState.h"
#include "tests/machineFixture.h"

namespace {

// A terminal that understands what the painter sends: cursor moves, colours and styles, UTF-8.
struct ShownCell {
    std::string text = " ";
    uint32_t foreground = 0, background = 0;
    bool bold = false, underline = false, reverse = false;
};

class Terminal {
public:
    std::array<ShownCell, 80 * 30> cells{};
    int moves = 0;

    void take(const std::string& out) {
        size_t i = 0;
        while (i < out.size()) {
            if (out[i] == '\x1b') {
                size_t end = out.find_first_of("Hm", i);
                ASSERT_NE(end, std::string::npos);
                std::string parameters = out.substr(i + 2, end - i - 2);
                if (out[end] == 'H') {
                    ++moves;
                    row = std::stoi(parameters) - 1;
                    column = std::stoi(parameters.substr(parameters.find(';') + 1)) - 1;
                } else {
                    setPen(parameters);
                }
                i = end + 1;
                continue;
            }
            size_t length = 1;
            auto lead = static_cast<unsigned char>(out[i]);
            if (lead >= 0xE0)
                length = 3;
            else if (lead >= 0xC0)
                length = 2;
            ASSERT_TRUE(row >= 0 && row < 30 && column >= 0 && column < 80) << "text outside the screen";
            ShownCell& cell = cells[static_cast<size_t>(row * 80 + column)];
            cell = pen;
            cell.text = out.substr(i, length);
            ++column;
            i += length;
        }
    }
    const ShownCell& at(int c, int r) const { return cells[static_cast<size_t>(r * 80 + c)]; }
    std::string text(int c, int r, int length) const {
        std::string out;
        for (int k = 0; k < length; ++k) out += at(c + k, r).text;
        return out;
    }

private:
    void setPen(const std::string& parameters) {
        std::vector<int> numbers;
        size_t start = 0;
        while (start <= parameters.size()) {
            size_t end = parameters.find(';', start);
            if (end == std::string::npos) end = parameters.size();
            numbers.push_back(end > start ? std::stoi(parameters.substr(start, end - start)) : 0);
            start = end + 1;
        }
        for (size_t k = 0; k < numbers.size(); ++k) {
            switch (numbers[k]) {
            case 0: pen = ShownCell(); break;
            case 1: pen.bold = true; break;
            case 4: pen.underline = true; break;
            case 7: pen.reverse = true; break;
            case 38:
            case 48: {
                bool foreground = numbers[k] == 38;
                uint32_t rgb = 0;
                if (numbers[k + 1] == 2) {
                    rgb = static_cast<uint32_t>(numbers[k + 2] << 16 | numbers[k + 3] << 8 | numbers[k + 4]);
                    k += 4;
                } else {
                    rgb = 0x1000000u | static_cast<uint32_t>(numbers[k + 2]);  // a 256-colour number
                    k += 2;
                }
                (foreground ? pen.foreground : pen.background) = rgb;
                break;
            }
            default: break;
            }
        }
    }
    ShownCell pen;
    int row = -1, column = -1;
};

// A machine of the test's own to draw on, with the program's state.
class TerminalScreen : public ::testing::Test {
protected:
    // A fresh graphics screen with the program's font copy, as the program has it after start-up.
    void freshGraphicsScreen() {
        platform::resetVideo(video);
        platform::setVideoMode(video, platform::graphicsMode);
        ctx.screen = ScreenState();
        fontCopy(ctx);
    }

    void drawTitle() {
        freshGraphicsScreen();
        drawBanner(ctx, 7, 2, 1, "ATTENUATOR PAD CALCULATOR");
        drawBannerRules(ctx);
    }

    NullHost nullHost;
    platform::Machine machine{nullHost, {}};
    ProgramState ctx{machine};
    platform::Video& video = machine.video;
};

TEST_F(TerminalScreen, DecodesGlyphsOnBarsLargeLettersAndTheCursorCell) {
    freshGraphicsScreen();
    writeColourText(ctx, 10, 5, barColour, "PAD");
    SeenScreen seen = seeScreen(video);
    EXPECT_EQ(seen.at(10, 5).code, 'P');
    EXPECT_EQ(seen.at(10, 5).foreground, 11);
    EXPECT_EQ(seen.at(10, 5).background, 2);

    drawTitle();
    seen = seeScreen(video);
    EXPECT_EQ(seen.at(15, 2).code, 'A');
    EXPECT_TRUE(seen.at(15, 2).bannerLetter);
    for (auto [column, row] : {std::pair{16, 2}, {15, 3}, {16, 3}}) EXPECT_EQ(seen.at(column, row).code, ' ');

    // The cursor's cell reads as the character under it, in both of the cursor's forms.
    freshGraphicsScreen();
    drawText(ctx, 40, 12, "7");
    platform::markCursorCell(video, 40, 12);
    platform::writeVideoByte(video, 12 * 1280u + 13 * 80u + 40, 0xFF);
    EXPECT_EQ(seeScreen(video).at(40, 12).code, '7');
    drawText(ctx, 40, 12, cp437Char(cp437Code::fullBlock));
    EXPECT_EQ(seeScreen(video).at(40, 12).code, '7');
}

TEST_F(TerminalScreen, ShowsTheTitleRuleFrameWithBoxCharacters) {
    drawTitle();
    SeenScreen seen = seeScreen(video);
    drawRuleFrames(video, seen);
    auto text = [&](int column, int row, int length) {
        std::string out;
        for (int c = column; c < column + length; ++c) out += cp437ToUtf8(seen.at(c, row).code);
        return out;
    };
    std::string rule;
    for (int i = 0; i < 52; ++i) rule += "═";
    EXPECT_EQ(text(13, 1, 54), "╔" + rule + "╗");
    EXPECT_EQ(text(13, 4, 54), "╚" + rule + "╝");
    for (int row : {2, 3}) {
        EXPECT_EQ(text(13, row, 2), "║ ") << row;
        EXPECT_EQ(text(65, row, 2), " ║") << row;
    }
    EXPECT_EQ(text(15, 2, 5), "A T T");

    // One rectangle alone is a single rule; a short line is no frame at all.
    freshGraphicsScreen();
    for (int b = 30; b <= 40; ++b) {
        platform::writeVideoByte(video, static_cast<uint32_t>(195 * 80 + b), b == 30 ? 0x7F : b == 40 ? 0xFE : 0xFF);
        platform::writeVideoByte(video, static_cast<uint32_t>(268 * 80 + b), b == 30 ? 0x7F : b == 40 ? 0xFE : 0xFF);
    }
    for (int y = 196; y < 268; ++y) {
        platform::writeVideoByte(video, static_cast<uint32_t>(y * 80 + 30), 0x40);
        platform::writeVideoByte(video, static_cast<uint32_t>(y * 80 + 40), 0x02);
    }
    for (int b = 50; b <= 60; ++b) platform::writeVideoByte(video, static_cast<uint32_t>(100 * 80 + b), 0xFF);
    seen = seeScreen(video);
    drawRuleFrames(video, seen);
    EXPECT_EQ(text(30, 12, 11), "┌─────────┐");
    EXPECT_EQ(text(30, 14, 11), "│         │");
    EXPECT_EQ(text(30, 16, 11), "└─────────┘");
    EXPECT_EQ(text(50, 6, 11), "           ");
}

TEST_F(TerminalScreen, PaintsOnlyChangedCellsAndEverythingAfterAPaletteChange) {
    drawTitle();
    drawText(ctx, 30, 10, "MENU");
    CellPainter painter(ColourDepth::trueColour);
    Terminal terminal;
    terminal.take(painter.paint(video));
    EXPECT_EQ(terminal.text(30, 10, 4), "MENU");
    EXPECT_EQ(terminal.at(30, 10).foreground, platform::egaToRgb(video.palette[15]));
    EXPECT_EQ(terminal.at(15, 2).text, "A");
    EXPECT_TRUE(terminal.at(15, 2).bold);
    EXPECT_EQ(terminal.at(16, 2).text, " ");
    EXPECT_EQ(terminal.at(13, 1).text, "╔");

    EXPECT_EQ(painter.paint(video), "") << "an unchanged frame sends nothing";
    platform::markChanged(video);
    EXPECT_EQ(painter.paint(video), "") << "a redraw with the same pixels sends nothing";

    terminal.moves = 0;
    drawText(ctx, 31, 10, "O");
    std::string change = painter.paint(video);
    terminal.take(change);
    EXPECT_EQ(terminal.moves, 1);
    EXPECT_EQ(terminal.text(30, 10, 4), "MONU");
    EXPECT_EQ(change.find("MENU"), std::string::npos);

    // The cursor: an underlined cell for the underscore, a reversed one for the block.
    platform::markCursorCell(video, 32, 10);
    platform::writeVideoByte(video, 10 * 1280u + 13 * 80u + 32, 0xFF);
    terminal.take(painter.paint(video));
    EXPECT_EQ(terminal.at(32, 10).text, "N");
    EXPECT_TRUE(terminal.at(32, 10).underline);
    drawText(ctx, 32, 10, cp437Char(cp437Code::fullBlock));
    terminal.take(painter.paint(video));
    EXPECT_EQ(terminal.at(32, 10).text, "N");
    EXPECT_TRUE(terminal.at(32, 10).reverse);
    drawText(ctx, 32, 10, "N");
    platform::clearCursorMark(video);
    terminal.take(painter.paint(video));
    EXPECT_FALSE(terminal.at(32, 10).reverse || terminal.at(32, 10).underline);

    terminal.moves = 0;
    platform::setPaletteRegister(video, 0, 0x01);
    std::string repaint = painter.paint(video);
    terminal.take(repaint);
    EXPECT_EQ(terminal.moves, 30) << "every row is sent again";
    EXPECT_EQ(terminal.at(0, 0).background, platform::egaToRgb(0x01));
    EXPECT_EQ(terminal.at(79, 29).background, platform::egaToRgb(0x01));
}

TEST_F(TerminalScreen, PaintsAViewOfThePictureWhereTheTerminalShowsIt) {
    drawTitle();
    drawText(ctx, 30, 10, "MENU");
    CellPainter painter(ColourDepth::trueColour);

    // Centred in 100 x 40: every cell moved by ten columns and five rows.
    std::string centred = painter.paint(video, ViewWindow{0, 0, 30, 80, 5, 10}, {});
    EXPECT_EQ(centred.rfind("\x1b[6;11H", 0), 0u);
    EXPECT_NE(centred.find("\x1b[16;11H"), std::string::npos) << "MENU's row";
    EXPECT_NE(centred.find("\x1b[35;11H"), std::string::npos);
    EXPECT_EQ(centred.find("\x1b[36;"), std::string::npos);

    // Rows 5 to 28 in 80 x 24, a mark over the top row.
    Terminal terminal;
    std::vector<ViewMark> marks{{0, 72, U"▲ 5 rows"}};
    std::string view = painter.paint(video, ViewWindow{5, 0, 24, 80, 0, 0}, marks);
    terminal.take(view);
    EXPECT_EQ(terminal.moves, 24) << "a moved view is painted whole";
    EXPECT_EQ(terminal.text(30, 5, 4), "MENU");
    EXPECT_EQ(terminal.text(72, 0, 8), "▲ 5 rows");
    EXPECT_TRUE(terminal.at(72, 0).reverse);
    EXPECT_NE(view.find("\x1b[0;7m▲"), std::string::npos) << "the mark in the terminal's own colours";
    EXPECT_EQ(painter.paint(video, ViewWindow{5, 0, 24, 80, 0, 0}, marks), "");

    terminal.moves = 0;
    drawText(ctx, 31, 10, "O");
    terminal.take(painter.paint(video, ViewWindow{5, 0, 24, 80, 0, 0}, marks));
    EXPECT_EQ(terminal.moves, 1) << "only the changed cell";
    EXPECT_EQ(terminal.text(30, 5, 4), "MONU");

    terminal.moves = 0;
    terminal.take(painter.paint(video, ViewWindow{4, 0, 24, 80, 0, 0}, {{0, 72, U"▲ 4 rows"}}));
    EXPECT_EQ(terminal.moves, 24);
    EXPECT_EQ(terminal.text(30, 6, 4), "MONU");
    EXPECT_EQ(terminal.text(72, 0, 8), "▲ 4 rows");
}

// A host that decodes every frame it is shown both afresh and from the frame before.
class ComparingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void present(const platform::Video& video, const platform::ScreenDescription& description) override {
        HeadlessHost::present(video, description);
        SeenScreen fresh = seeScreen(video), kept = decoder.see(video);
        ++frames;
        for (size_t i = 0; i < fresh.cells.size(); ++i) {
            const SeenCell &a = fresh.cells[i], &b = kept.cells[i];
            if (a.code != b.code || a.foreground != b.foreground || a.background != b.background ||
                a.bannerLetter != b.bannerLetter) {
                ++differing;
                break;
            }
        }
    }
    ScreenDecoder decoder;
    int frames = 0, differing = 0;
};

TEST_F(TerminalScreen, DecodingOnlyChangedCellsSeesWhatAFreshDecodingSees) {
    // Screens coming and going, values typed and recalculated, the cursor blinking, colours changed.
    std::string error;
    auto script = parseKeyScript(
        "1 F5 1 0 Enter wait:4 Down 3 3 0 Enter wait:3 F9 PgDn wait:5 Esc 4 1 k Enter Down wait:3 Esc "
        "6 PgDn Esc 7 Right wait:2 Down Left Esc F12 3 Alt+C wait:6 Esc",
        error);
    ASSERT_TRUE(script) << error;
    ComparingHost host(*script, {}, 36000);
    runProgram(host, {"1", "14"});
    EXPECT_GT(host.frames, 30);
    EXPECT_EQ(host.differing, 0);
}

TEST_F(TerminalScreen, FallsBackTo256ColoursWithoutTrueColour) {
    EXPECT_EQ(colourDepthFor("truecolor"), ColourDepth::trueColour);
    EXPECT_EQ(colourDepthFor("24bit"), ColourDepth::trueColour);
    EXPECT_EQ(colourDepthFor(nullptr), ColourDepth::colours256);
    EXPECT_EQ(colourDepthFor(""), ColourDepth::colours256);
    struct Case {
        uint32_t rgb;
        int expected;
    };
    for (Case row : {Case{0x000000, 16}, Case{0xFFFFFF, 231}, Case{0x0000AA, 19}, Case{0x55FF55, 83},
                     Case{0x555555, 240}, Case{0xAAAAAA, 248}})
        EXPECT_EQ(nearestOf256(row.rgb), row.expected) << std::hex << row.rgb;

    freshGraphicsScreen();
    drawText(ctx, 0, 0, "X");
    CellPainter painter(ColourDepth::colours256);
    std::string out = painter.paint(video);
    EXPECT_NE(out.find("\x1b[0;38;5;231;48;5;16mX"), std::string::npos);
    EXPECT_EQ(out.find(";2;"), std::string::npos);
}

}  // namespace
