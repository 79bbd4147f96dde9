#pragma once

// The picture as a progressive JPEG file, compressed by the JPEG library.

#include <QImage>
#include <QString>

#include <optional>

class QIODevice;

namespace trovana {

// Compresses the picture at `quality` (1 smallest file, 100 best; held to
// that range) in progressive mode and writes it to `out`. Returns the
// reason when the library or the device fails, none when all is written.
std::optional<QString> writeProgressiveJpeg(const QImage& picture, int quality, QIODevice& out);

}  // namespace trovana
