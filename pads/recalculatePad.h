// The one operation that applies a pad entry and recomputes and redraws everything derived from it.
#pragma once

void recalculatePad();
