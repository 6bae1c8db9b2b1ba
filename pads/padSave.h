// Saving the pad design on screen as a numbered text file.
#pragma once
#include "entry/textFileWriter.h"
#include "pads/padData.h"

FileStatus savePadDesign(PadContext& ctx);
