// An SVG 1.1 drawing built element by element: every text is XML-escaped, every number plain.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calc {

std::string xmlEscaped(std::string_view text);

enum class Anchor : unsigned char { start, middle, end };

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

private:
    std::string body;
};

}  // namespace calc
