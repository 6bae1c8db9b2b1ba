// Recording what a screen shows: the description a screen hands the machine before it waits for
// a key, and the small conversions of its texts (code page 437) into described words.
#pragma once
#include <cstdint>
#include <string>

#include "platform/description.h"
#include "screen/screenState.h"

// A text as words: UTF-8, without blanks at its ends, each run of blanks made one.
std::string describedWords(const std::string& cp437Text);

// The text as shown, UTF-8, blanks kept.
std::string describedText(const std::string& cp437Text);

// A menu item from its drawn text: the label is the text up to its key hint (from `hintAt`, the
// whole text when npos), as words.
platform::DescribedItem describedItem(const std::string& key, const std::string& cp437Text, size_t hintAt,
                                      bool selected, uint8_t column, uint8_t row);

// An entry field whose value is drawn in `width` cells from fieldColumn + 1 (the nine the editor
// takes and the unit after them), its value as the cells show it.
platform::DescribedField describedField(const ScreenContext& ctx, const std::string& cp437Label, uint8_t fieldColumn,
                                        uint8_t row, uint8_t width, bool focused);

// The description becomes the one the machine shows with the frame, with the status message of
// the moment.
void publishDescription(ScreenContext& ctx, platform::ScreenDescription description);
