// The icon at the sizes where the banner's word, scaled down, can no longer be read: the same
// framed word, drawn pixel by pixel for the size.
#pragma once
#include <optional>

#include "packaging/iconPicture.h"

// The icon of `size` x `size` drawn in the banner's background and ink, or nothing when the
// size has no drawing of its own (it is scaled from the banner).
std::optional<Picture> drawSmallIcon(int size, Pixel background, Pixel ink);
