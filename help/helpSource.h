// The stored lines and section headings from which the help text is assembled at start-up.
// They are written with the characters they show; assembly turns them into code page 437.
#pragma once
#include <array>
#include <string_view>

constexpr int helpSourceLineCount = 231;
constexpr int helpHeadingCount = 21;
constexpr int helpHeadingLength = 26;

extern const std::array<std::string_view, helpSourceLineCount> helpSourceLines;
extern const std::array<std::string_view, helpHeadingCount> helpHeadings;
