// Saving the pad design on screen as a numbered text file.
#pragma once
#include "entry/textFileWriter.h"

FileStatus savePadDesign();
