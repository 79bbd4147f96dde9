#pragma once

// Filling an area of the picture with a colour: the pixels of one colour
// that are connected to a seed pixel through their four side neighbours
// (not across corners), as the colouring mode fills a tooth body or a line.

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace trovana {

// Fills the 4-connected area of pixels of colour `target` around `seed`
// with `fill`, in a 32-bit image (other formats are converted to
// Format_RGB32 first). Colours are compared on their red, green and blue.
// Returns the number of pixels filled: 0 when the seed lies outside the
// image or is not of the target colour, or when `fill` is the target
// colour (nothing would change).
qsizetype floodFill(QImage& image, QPoint seed, QRgb target, QRgb fill);

}  // namespace trovana
