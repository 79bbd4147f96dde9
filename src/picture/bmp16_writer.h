#pragma once

// The picture as a 16-colour Windows bitmap: 4 bits per pixel, the palette
// of the 16 standard colours, every pixel reduced to the nearest of them.

#include <QImage>
#include <QString>

#include <optional>

class QIODevice;

namespace trovana {

// The picture with every pixel replaced by the nearest standard colour, as
// an 8-bit indexed image whose colour table is the 16 standard colours.
QImage reduceToStandardColours(const QImage& picture);

// Writes the picture to `out` as a BMP file with 4 bits per pixel (file
// header, info header, the 16 palette entries, the rows bottom up, each
// padded to 4 bytes). Returns the reason when the device refuses a write,
// none when all is written.
std::optional<QString> writeBmp16(const QImage& picture, QIODevice& out);

}  // namespace trovana
