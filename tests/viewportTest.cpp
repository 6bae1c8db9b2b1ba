// The terminal's view over the picture: where it is for each size, how it follows the focus
// (only when the focus would leave it, with a margin), stays where it was moved by hand until
// the program's next key, brings a new status message into sight, and which marks it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/viewport.h"

namespace {

Whereabouts at(int row, int column = 66, int width = 10, const std::string& screen = "pad") {
    Whereabouts where;
    where.screen = screen;
    where.focus = CellSpan{row, column, width};
    where.statusRow = 28;
    return where;
}

std::u32string marksText(const std::vector<ViewMark>& marks) {
    std::u32string out;
    for (const ViewMark& mark : marks) {
        for (char digit : std::to_string(mark.row) + "," + std::to_string(mark.column) + ":") out += char32_t(digit);
        out += mark.text + U"|";
    }
    return out;
}

TEST(Viewport, PlacesTheWholePictureCentredOrAViewOfTheTerminalsSize) {
    struct Case {
        int columns, rows;
        ViewWindow expected;
    };
    const std::vector<Case> cases = {
        {80, 30, {0, 0, 30, 80, 0, 0}},  {100, 40, {0, 0, 30, 80, 5, 10}}, {81, 31, {0, 0, 30, 80, 0, 0}},
        {83, 33, {0, 0, 30, 80, 1, 1}},  {80, 24, {0, 0, 24, 80, 0, 0}},   {120, 24, {0, 0, 24, 80, 0, 20}},
        {40, 50, {0, 0, 30, 40, 10, 0}},
    };
    for (const Case& row : cases) {
        Viewport viewport;
        viewport.resize(row.columns, row.rows);
        EXPECT_EQ(viewport.window(), row.expected) << row.columns << " x " << row.rows;
    }
    Viewport viewport;
    for (auto [columns, rows, usable] : {std::tuple{20, 5, true}, {19, 30, false}, {80, 4, false}}) {
        viewport.resize(columns, rows);
        EXPECT_EQ(viewport.usable(), usable) << columns << " x " << rows;
    }
}

TEST(Viewport, FollowsTheFocusOnlyWhenItWouldLeaveTheView) {
    Viewport viewport;
    viewport.resize(80, 24);
    struct Step {
        int focusRow, firstRow;
    };
    // Down the rows: the view stays until the focus comes within two rows of its bottom, then
    // moves a row at a time; back up likewise.
    for (Step step : {Step{9, 0}, {21, 0}, {22, 1}, {27, 6}, {29, 6}, {8, 6}, {7, 5}, {0, 0}}) {
        viewport.follow(at(step.focusRow));
        EXPECT_EQ(viewport.window().firstRow, step.firstRow) << "focus on row " << step.focusRow;
    }

    // Narrower than the picture: the field and four columns either side; a span wider than the
    // view shows its beginning.
    viewport.resize(40, 24);
    viewport.follow(at(9, 66, 10));
    EXPECT_EQ(viewport.window().firstColumn, 40);
    viewport.follow(at(9, 23, 33));
    EXPECT_EQ(viewport.window().firstColumn, 19);
    viewport.resize(20, 24);
    viewport.follow(at(9, 23, 33));
    EXPECT_EQ(viewport.window().firstColumn, 19);
}

TEST(Viewport, ANewScreenIsSeenFromItsTopAndAViewMovedByHandStaysUntilTheNextKey) {
    Viewport viewport;
    viewport.resize(80, 12);
    viewport.follow(at(20));
    EXPECT_EQ(viewport.window().firstRow, 11);
    viewport.follow(at(3, 66, 10, "help"));
    EXPECT_EQ(viewport.window().firstRow, 0);

    Whereabouts noFocus;
    noFocus.screen = "help";
    viewport.scroll(5, 0);
    viewport.follow(noFocus);
    EXPECT_EQ(viewport.window().firstRow, 5);
    viewport.scroll(100, 100);  // held at the picture's edges
    EXPECT_EQ(viewport.window(), (ViewWindow{18, 0, 12, 80, 0, 0}));
    viewport.follow(at(3, 66, 10, "help"));
    EXPECT_EQ(viewport.window().firstRow, 18) << "no key yet: the view stays";
    viewport.keyTaken();
    viewport.follow(at(3, 66, 10, "help"));
    EXPECT_EQ(viewport.window().firstRow, 1);
    viewport.scroll(-3, 0);
    EXPECT_EQ(viewport.window().firstRow, 0);
}

TEST(Viewport, BringsANewStatusMessageIntoSightWhereTheFocusStaysInIt) {
    Viewport viewport;
    viewport.resize(80, 24);
    Whereabouts where = at(11);
    viewport.follow(where);
    EXPECT_EQ(viewport.window().firstRow, 0);
    where.status = "File saved as PAD10_0P.001";
    viewport.follow(where);
    EXPECT_EQ(viewport.window().firstRow, 5);
    viewport.scroll(-5, 0);
    viewport.keyTaken();
    viewport.follow(where);
    EXPECT_EQ(viewport.window().firstRow, 0) << "only a message just shown";

    // Too far from the focus: the view stays on the focus.
    viewport.resize(80, 10);
    where = at(11);
    viewport.follow(where);
    int onFocus = viewport.window().firstRow;
    where.status = "Disc is full";
    viewport.follow(where);
    EXPECT_EQ(viewport.window().firstRow, onFocus);
}

TEST(Viewport, MarksExactlyTheRowsAndColumnsHidden) {
    struct Case {
        int columns, rows, scrollRows, scrollColumns;
        std::u32string unicode, ascii;
    };
    const std::vector<Case> cases = {
        {80, 30, 0, 0, U"", U""},
        {100, 40, 0, 0, U"", U""},
        {80, 29, 0, 0, U"28,73:▼ 1 row|", U"28,73:v 1 row|"},
        {80, 24, 3, 0, U"0,72:▲ 3 rows|23,72:▼ 3 rows|", U"0,72:^ 3 rows|23,72:v 3 rows|"},
        {80, 24, 6, 0, U"0,72:▲ 6 rows|", U"0,72:^ 6 rows|"},
        {79, 30, 0, 0, U"15,77:1►|", U"15,77:1>|"},
        {60, 30, 0, 8, U"15,0:◄8|15,57:12►|", U"15,0:<8|15,57:12>|"},
        {60, 30, 0, 80, U"15,0:◄20|", U"15,0:<20|"},
    };
    for (const Case& row : cases) {
        Viewport viewport;
        viewport.resize(row.columns, row.rows);
        viewport.scroll(row.scrollRows, row.scrollColumns);
        EXPECT_EQ(marksText(viewport.marks(CharacterSet::unicode)), row.unicode) << row.columns << " x " << row.rows;
        EXPECT_EQ(marksText(viewport.marks(CharacterSet::ascii)), row.ascii) << row.columns << " x " << row.rows;
    }
    // Until the user has moved the view by hand, the row marks name the keys that do.
    Viewport viewport;
    viewport.resize(80, 24);
    EXPECT_EQ(marksText(viewport.marks(CharacterSet::unicode)), U"23,65:▼ 6 rows Ctrl+↓|");
    EXPECT_EQ(marksText(viewport.marks(CharacterSet::ascii)), U"23,62:v 6 rows Ctrl+Down|");
}

}  // namespace
