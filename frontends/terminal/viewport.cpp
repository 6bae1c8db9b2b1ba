// The view over the picture: where it is, how it follows the focus, and its marks.
#include "frontends/terminal/viewport.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Columns kept in sight either side of the focus (a narrow view): more than a column mark hides.
constexpr int columnMargin = 4;

// Rows kept in sight above and below the focus: two where the view has room for them.
int rowMarginFor(int rows) {
    return rows >= 10 ? 2 : 1;
}

// The first cell an axis of `size` cells shows of `total` so that the span from `start`, `length`
// long, with `margin` either side, is in sight, moving the view from `first` as little as that
// needs; a span larger than the view shows its beginning.
int keepOnAxis(int first, int size, int total, int start, int length, int margin) {
    int low = std::max(start - margin, 0);
    int high = std::min(start + length + margin, total);
    high = std::min(high, low + size);
    if (low < first) first = low;
    if (high > first + size) first = high - size;
    return std::clamp(first, 0, std::max(total - size, 0));
}

std::u32string asText(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

std::u32string numberText(int number) {
    return asText(std::to_string(number));
}

}  // namespace

Whereabouts whereaboutsOf(const platform::Video& video, const platform::ScreenDescription& description) {
    Whereabouts where;
    where.screen = description.title + '\n' + std::to_string(description.helpLine);
    where.status = description.status;
    where.statusRow = description.statusRow;
    for (const platform::DescribedField& field : description.fields)
        if (field.focused) where.focus = CellSpan{field.row, field.column, field.width};
    if (!where.focus)
        for (const platform::DescribedItem& item : description.menu)
            if (item.selected) where.focus = CellSpan{item.row, item.column, item.width};
    const platform::CursorMark& cursor = video.cursorMark;
    if (!where.focus && video.mode == platform::graphicsMode && cursor.shown)
        where.focus = CellSpan{cursor.row, cursor.column, 1};
    return where;
}

void Viewport::resize(int columns, int rows) {
    terminalColumns = columns;
    terminalRows = rows;
    following = true;
    clamp();
}

void Viewport::clamp() {
    firstRow = std::clamp(firstRow, 0, std::max(pictureRows - terminalRows, 0));
    firstColumn = std::clamp(firstColumn, 0, std::max(pictureColumns - terminalColumns, 0));
}

void Viewport::keepInSight(const CellSpan& span) {
    ViewWindow shown = window();
    firstRow = keepOnAxis(firstRow, shown.rows, pictureRows, span.row, 1, rowMarginFor(shown.rows));
    firstColumn = keepOnAxis(firstColumn, shown.columns, pictureColumns, span.column, span.width, columnMargin);
}

void Viewport::follow(const Whereabouts& now) {
    bool newScreen = now.screen != lastScreen;
    bool newStatus = !now.status.empty() && now.status != lastStatus;
    lastScreen = now.screen;
    lastStatus = now.status;
    if (!following) return;
    if (newScreen) firstRow = firstColumn = 0;
    if (now.focus) keepInSight(*now.focus);
    if (newStatus) {
        // The message in sight too, unless that would take the focus out of it.
        int rows = window().rows;
        int withMessage = keepOnAxis(firstRow, rows, pictureRows, now.statusRow, 1, 0);
        if (!now.focus ||
            keepOnAxis(withMessage, rows, pictureRows, now.focus->row, 1, rowMarginFor(rows)) == withMessage)
            firstRow = withMessage;
    }
}

void Viewport::scroll(int rows, int columns) {
    firstRow += rows;
    firstColumn += columns;
    clamp();
    following = false;
    scrolledByHand = true;
}

ViewWindow Viewport::window() const {
    ViewWindow shown;
    if (terminalRows >= pictureRows) {
        shown.rows = pictureRows;
        shown.top = (terminalRows - pictureRows) / 2;
    } else {
        shown.rows = terminalRows;
        shown.firstRow = firstRow;
    }
    if (terminalColumns >= pictureColumns) {
        shown.columns = pictureColumns;
        shown.left = (terminalColumns - pictureColumns) / 2;
    } else {
        shown.columns = terminalColumns;
        shown.firstColumn = firstColumn;
    }
    return shown;
}

// Rows hidden above and below at the right end of the view's top and bottom rows, naming the
// keys that show them until the user has used them; columns hidden to the left and right at
// the ends of its middle row.
std::vector<ViewMark> Viewport::marks(CharacterSet characters) const {
    ViewWindow shown = window();
    bool unicode = characters == CharacterSet::unicode;
    std::vector<ViewMark> out;
    auto rowMark = [&](int hidden, int row, char32_t arrow, const char* keyAscii, char32_t keyArrow) {
        if (hidden <= 0) return;
        std::u32string text = (unicode ? std::u32string(1, arrow) : std::u32string(1, arrow == U'▲' ? U'^' : U'v')) +
                              U' ' + numberText(hidden) + (hidden == 1 ? U" row" : U" rows");
        if (!scrolledByHand) text += U" Ctrl+" + (unicode ? std::u32string(1, keyArrow) : asText(keyAscii));
        int column = std::max(shown.left + shown.columns - static_cast<int>(text.size()), shown.left);
        text.resize(static_cast<size_t>(std::min<int>(static_cast<int>(text.size()), shown.columns)));
        out.push_back({shown.top + row, column, text});
    };
    rowMark(shown.firstRow, 0, U'▲', "Up", U'↑');
    rowMark(pictureRows - shown.firstRow - shown.rows, shown.rows - 1, U'▼', "Down", U'↓');
    int middle = shown.top + shown.rows / 2;
    if (int hidden = shown.firstColumn; hidden > 0)
        out.push_back({middle, shown.left, std::u32string(1, unicode ? U'◄' : U'<') + numberText(hidden)});
    if (int hidden = pictureColumns - shown.firstColumn - shown.columns; hidden > 0) {
        std::u32string text = numberText(hidden) + (unicode ? U'►' : U'>');
        out.push_back({middle, shown.left + shown.columns - static_cast<int>(text.size()), text});
    }
    return out;
}
