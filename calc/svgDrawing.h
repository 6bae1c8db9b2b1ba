// An SVG 1.1 drawing built element by element: every text is XML-escaped, every number plain.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calc {

std::string xmlEscaped(std::string_view text);

enum class Anchor : unsigned char { start, middle, end };

// The room a text takes: from its baseline a generous ascent and descent of its font's size, and
// each character at a generous average width of the sans-serif faces renderers take for it
// (wider for a bold one), so that boxes apart on the page are apart in any of them.
struct TextBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};
constexpr double textFontSize = 13, titleFontSize = 16;
constexpr double ascentEm = 0.8, descentEm = 0.25, characterEm = 0.65, boldCharacterEm = 0.72;
TextBox textBox(double x, double y, std::string_view content, std::string_view kind, Anchor anchor);
// Closer than `across` side by side and `down` one above the other.
bool overlap(const TextBox& a, const TextBox& b, double across, double down);

class SvgDrawing {
public:
    // `kind` is the element's class, which the style sheet of the document draws it by.
    void line(double x1, double y1, double x2, double y2, const char* kind = "wire");
    void rect(double x, double y, double width, double height, const char* kind);
    void dot(double x, double y);
    void text(double x, double y, std::string_view content, const char* kind, Anchor anchor = Anchor::start);
    void polyline(const std::vector<std::pair<double, double>>& points, const char* id, const char* kind);
    // The whole document, `width` by `height` pixels, titled.
    std::string document(double width, double height, std::string_view title) const;
    // The boxes of the texts drawn so far, in the order drawn.
    const std::vector<TextBox>& textBoxes() const { return boxes; }

private:
    std::string body;
    std::vector<TextBox> boxes;
};

}  // namespace calc
