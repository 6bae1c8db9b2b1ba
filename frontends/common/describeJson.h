// The description of a screen as JSON: the keys docs/describe.md defines.
#pragma once
#include <string>

#include "platform/description.h"

std::string describeJson(const platform::ScreenDescription& description);
