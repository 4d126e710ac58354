#pragma once

#include <QFlags>
#include <QImage>

#include "ocr/controller/context_model.h"

class QPainter;

// Draws a recognised page over its picture, for inspection. Any thread may draw into an image.
namespace pg {

enum class ContextLayer { Blocks = 1, Lines = 2, Cells = 4, TextBoxes = 8, Text = 16 };
Q_DECLARE_FLAGS(ContextLayers, ContextLayer)
Q_DECLARE_OPERATORS_FOR_FLAGS(ContextLayers)

// The page is scaled to fill the rectangle.
void drawContext(const ContextModel& page, QPainter& painter, const QRectF& rect, ContextLayers mask);

// A copy of the picture with the page drawn over it; null for a null picture.
QImage drawContextImage(const ContextModel& page, const QImage& image, ContextLayers mask);

}  // namespace pg
