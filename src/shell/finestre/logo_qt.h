#pragma once

#include "shell/logo.h"

#include <QImage>

// The letterhead's logo picture for the screen: the picture the letterhead
// carries, decoded (a null image when it has none or it cannot be decoded).
// The last pictures decoded are kept, so the previews that show the same
// letterhead again do not decode it again.
QImage immagineLogo(const FiguraLogo& figura);
