// Finding rectangle outlines among the pixels of cells that show no character, and drawing them
// with box characters.
#include "frontends/terminal/ruleFrames.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/video.h"

namespace {

constexpr int width = platform::screenWidth, height = platform::screenHeight;
constexpr int cellWidth = 8, cellHeight = 16;
// An outline's pixels lie this close to its bounding box, and cover most of each side.
constexpr int edgeBand = 6;
constexpr double sideCoverage = 0.9;
// Two outlines this close on every side are one double rule.
constexpr int doubleRuleGap = 8;

struct Box {
    int left = width, top = height, right = -1, bottom = -1;
    int area() const { return (right - left + 1) * (bottom - top + 1); }
};

// Code page 437 box characters, single and double: corners, horizontal, vertical.
struct BoxCharacters {
    uint8_t upperLeft, upperRight, lowerLeft, lowerRight, horizontal, vertical;
};
constexpr BoxCharacters singleBox{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr BoxCharacters doubleBox{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

// Cells that show nothing but have pixels of another colour than their background: neither a
// glyph, nor a quarter of a large letter, nor the cursor's cell.
std::vector<bool> blankInkedCells(const platform::Video& video, const SeenScreen& seen) {
    std::vector<bool> inked(seen.cells.size(), false);
    std::vector<bool> banner(seen.cells.size(), false);
    for (int row = 0; row < seen.rows; ++row)
        for (int column = 0; column < seen.columns; ++column)
            if (seen.at(column, row).bannerLetter)
                for (int dy = 0; dy < 2 && row + dy < seen.rows; ++dy)
                    for (int dx = 0; dx < 2 && column + dx < seen.columns; ++dx)
                        banner[static_cast<size_t>((row + dy) * seen.columns + column + dx)] = true;
    for (int row = 0; row < seen.rows; ++row)
        for (int column = 0; column < seen.columns; ++column) {
            size_t index = static_cast<size_t>(row * seen.columns + column);
            const SeenCell& cell = seen.cells[index];
            bool cursorCell =
                video.cursorMark.shown && video.cursorMark.column == column && video.cursorMark.row == row;
            if (cell.code != ' ' || banner[index] || cursorCell || cell.foreground == cell.background) continue;
            inked[index] = true;
        }
    return inked;
}

// The connected pixels from (x, y) that `ink` accepts, marked in `taken`.
template <typename Ink>
Box traceShape(int x, int y, const Ink& ink, std::vector<bool>& taken, std::vector<std::array<int, 2>>& pixels) {
    Box box;
    pixels.clear();
    std::vector<std::array<int, 2>> stack{{x, y}};
    taken[static_cast<size_t>(y * width + x)] = true;
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        pixels.push_back({px, py});
        box.left = std::min(box.left, px);
        box.right = std::max(box.right, px);
        box.top = std::min(box.top, py);
        box.bottom = std::max(box.bottom, py);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = px + dx, ny = py + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                size_t index = static_cast<size_t>(ny * width + nx);
                if (taken[index] || !ink(nx, ny)) continue;
                taken[index] = true;
                stack.push_back({nx, ny});
            }
    }
    return box;
}

// True when the pixels form the outline of their bounding box.
bool isOutline(const Box& box, const std::vector<std::array<int, 2>>& pixels) {
    int boxWidth = box.right - box.left + 1, boxHeight = box.bottom - box.top + 1;
    if (boxWidth < 2 * cellWidth || boxHeight < cellHeight) return false;
    std::vector<bool> top(static_cast<size_t>(boxWidth)), bottom(top), left(static_cast<size_t>(boxHeight)),
        right(left);
    for (auto [x, y] : pixels) {
        bool nearTop = y - box.top < edgeBand, nearBottom = box.bottom - y < edgeBand;
        bool nearLeft = x - box.left < edgeBand, nearRight = box.right - x < edgeBand;
        if (!nearTop && !nearBottom && !nearLeft && !nearRight) return false;
        if (nearTop) top[static_cast<size_t>(x - box.left)] = true;
        if (nearBottom) bottom[static_cast<size_t>(x - box.left)] = true;
        if (nearLeft) left[static_cast<size_t>(y - box.top)] = true;
        if (nearRight) right[static_cast<size_t>(y - box.top)] = true;
    }
    auto covered = [](const std::vector<bool>& side) {
        return static_cast<double>(std::count(side.begin(), side.end(), true)) >=
               sideCoverage * static_cast<double>(side.size());
    };
    return covered(top) && covered(bottom) && covered(left) && covered(right);
}

bool closeInside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom && inner.left - outer.left <= doubleRuleGap &&
           outer.right - inner.right <= doubleRuleGap && inner.top - outer.top <= doubleRuleGap &&
           outer.bottom - inner.bottom <= doubleRuleGap;
}

void drawBox(const Box& box, const BoxCharacters& characters, const std::vector<bool>& inked, int columns,
             std::vector<RuleCell>& puts) {
    int left = box.left / cellWidth, right = box.right / cellWidth;
    int top = box.top / cellHeight, bottom = box.bottom / cellHeight;
    if (right <= left || bottom <= top) return;
    auto put = [&](int column, int row, uint8_t code) {
        size_t index = static_cast<size_t>(row * columns + column);
        if (inked[index]) puts.push_back({index, code});
    };
    for (int column = left + 1; column < right; ++column) {
        put(column, top, characters.horizontal);
        put(column, bottom, characters.horizontal);
    }
    for (int row = top + 1; row < bottom; ++row) {
        put(left, row, characters.vertical);
        put(right, row, characters.vertical);
    }
    put(left, top, characters.upperLeft);
    put(right, top, characters.upperRight);
    put(left, bottom, characters.lowerLeft);
    put(right, bottom, characters.lowerRight);
}

// The box characters of the outlines through the inked cells.
std::vector<RuleCell> findRuleFrames(const platform::Video& video, const SeenScreen& seen,
                                     const std::vector<bool>& inked) {
    std::vector<RuleCell> puts;
    if (std::find(inked.begin(), inked.end(), true) == inked.end()) return puts;

    auto ink = [&](int x, int y) {
        size_t cell = static_cast<size_t>((y / cellHeight) * seen.columns + x / cellWidth);
        return inked[cell] && (video.pixels[static_cast<size_t>(y * width + x)] & 15) != seen.cells[cell].background;
    };
    std::vector<bool> taken(static_cast<size_t>(width * height), false);
    std::vector<std::array<int, 2>> pixels;
    std::vector<Box> outlines;
    for (int row = 0; row < seen.rows; ++row)
        for (int column = 0; column < seen.columns; ++column) {
            if (!inked[static_cast<size_t>(row * seen.columns + column)]) continue;
            for (int y = row * cellHeight; y < (row + 1) * cellHeight; ++y)
                for (int x = column * cellWidth; x < (column + 1) * cellWidth; ++x) {
                    if (taken[static_cast<size_t>(y * width + x)] || !ink(x, y)) continue;
                    Box box = traceShape(x, y, ink, taken, pixels);
                    if (isOutline(box, pixels)) outlines.push_back(box);
                }
        }

    std::sort(outlines.begin(), outlines.end(), [](const Box& a, const Box& b) { return a.area() > b.area(); });
    std::vector<bool> inner(outlines.size(), false);
    for (size_t i = 0; i < outlines.size(); ++i) {
        if (inner[i]) continue;
        bool isDouble = false;
        for (size_t k = i + 1; k < outlines.size(); ++k)
            if (!inner[k] && closeInside(outlines[k], outlines[i])) {
                inner[k] = true;
                isDouble = true;
                break;
            }
        drawBox(outlines[i], isDouble ? doubleBox : singleBox, inked, seen.columns, puts);
    }
    return puts;
}

void put(const std::vector<RuleCell>& puts, SeenScreen& seen) {
    for (const RuleCell& cell : puts) seen.cells[cell.index].code = cell.code;
}

}  // namespace

void drawRuleFrames(const platform::Video& video, SeenScreen& seen) {
    if (video.mode != platform::graphicsMode) return;
    put(findRuleFrames(video, seen, blankInkedCells(video, seen)), seen);
}

// The outlines follow from the inked cells alone: their places, backgrounds and pixels. A frame
// that changed in other rows only (the clock, a field) gets the boxes found before.
void RuleFrameFinder::draw(const platform::Video& video, SeenScreen& seen) {
    if (video.mode != platform::graphicsMode) return;
    std::vector<bool> inked = blankInkedCells(video, seen);
    bool same = found && inked == lastInked;
    for (size_t index = 0; same && index < inked.size(); ++index)
        same = !inked[index] || !lastSeen.rowChanged(video, static_cast<int>(index) / seen.columns);
    if (!same) {
        found = findRuleFrames(video, seen, inked);
        lastInked = std::move(inked);
    }
    lastSeen.take(video);
    put(*found, seen);
}
