#pragma once

#include <QImage>

#include "ocr/core/dib_image.h"

namespace pg {

// The picture as the engine's 8-bit grey, level = (5 red + 9 green + 2 blue) / 16 rounded down, after flattening it
// onto white. Grey pixels keep their levels, as the weights add up to 16. Empty for a null picture. Any thread.
ocr::DibImage greyPixelsOf(const QImage& image);

}  // namespace pg
