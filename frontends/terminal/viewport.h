// Which part of the 80 x 30 picture a terminal of any size shows, and where: the whole picture
// centred in a terminal at least as large, else a view of the terminal's size that keeps where
// the user is in sight, moved by hand with the view keys (viewKeys.h), with marks on its edges
// for the rows and columns it hides. Pure: no I/O.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/cellPainter.h"
#include "frontends/terminal/viewWindow.h"
#include "platform/description.h"
#include "platform/video.h"

// Cells of the picture: a row, its first column and how many.
struct CellSpan {
    int row = 0, column = 0, width = 1;
};

// Where the user is on the screen shown, as the view follows it.
struct Whereabouts {
    std::string screen;             // names the screen (and the help page): a new one is seen from its top
    std::optional<CellSpan> focus;  // the focused field, the selected menu line or the cursor
    std::string status;             // the status message, empty while none is shown
    int statusRow = 0;
};

Whereabouts whereaboutsOf(const platform::Video& video, const platform::ScreenDescription& description);

class Viewport {
public:
    static constexpr int pictureColumns = CellPainter::columns, pictureRows = CellPainter::rows;
    // Smaller than this a view shows too little to work with.
    static constexpr int smallestColumns = 20, smallestRows = 5;

    // The terminal's size: the view keeps its place as far as it can, and brings the focus back
    // into sight at the next frame.
    void resize(int columns, int rows);
    bool usable() const { return terminalColumns >= smallestColumns && terminalRows >= smallestRows; }

    // A new frame: a new screen is seen from its top left; the focus is kept in sight with a
    // margin around it (the view moves only when it would leave it), and a status message just
    // shown is brought into sight where the focus stays in it. A view moved by hand stays where
    // it is until the next key the program takes (keyTaken).
    void follow(const Whereabouts& now);
    void keyTaken() { following = true; }
    // The view moved by hand, by rows and columns (up and left negative).
    void scroll(int rows, int columns);

    ViewWindow window() const;
    std::vector<ViewMark> marks(CharacterSet characters) const;

private:
    void keepInSight(const CellSpan& span);
    void clamp();

    int terminalColumns = pictureColumns, terminalRows = pictureRows;
    int firstRow = 0, firstColumn = 0;
    bool following = true;
    bool scrolledByHand = false;  // once the user has, the marks no longer name the keys
    std::string lastScreen, lastStatus;
};
