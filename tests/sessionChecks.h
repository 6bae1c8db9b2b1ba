// What every sound session leaves behind, on screen and on disc: no number that reads as NaN or
// infinity, no negative resistance, impedance, power or voltage, no run-time error screen, and
// save and export files of their exact form. Shared by the fuzzer and the replay tests.
#pragma once
#include <string>

#include "frontends/common/screenText.h"
#include "platform/video.h"

// Each returns an empty text when all is well, else what is wrong.
std::string lineFault(const std::string& cp437Line);
std::string screenFault(const SeenScreen& seen);
// The same check on the frame itself, read back quickly: 30 rows of 80 code page 437 codes,
// glyphs matched against the ROM font on the cell's own background (large letters and the
// cursor cell are not told apart, which the checks do not need). The entry field that the
// cursor stands in is left out: what it shows may be typed text, which is no value yet.
std::string screenFault(const platform::Video& video);
std::string quickScreenCodes(const platform::Video& video);
std::string padSaveFault(const std::string& name, const std::string& content);
std::string helpExportFault(const std::string& content);

// Checks every pad save (PAD*.*) and help export in the current directory; with `remove` set it
// deletes them afterwards, so that the next session starts from an empty directory.
std::string directoryFault(bool remove);
