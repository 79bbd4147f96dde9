#pragma once

// Saving the picture to a file without ever leaving a broken one: it is
// written to a temporary file in the same folder, which takes the file's
// name only when everything is written. A failure leaves an existing file
// as it was and no new file.

#include "forms/picture_saving.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace trovana {

// What the encoder writes into, given the opened temporary file: the file
// itself when none is given. Lets a test put a device between them (one
// that fails after some bytes, say).
using OutputFilter = std::function<std::unique_ptr<QIODevice>(QIODevice& file)>;

// Writes the picture to `path` as a progressive JPEG of `quality` or as a
// 16-colour BMP. Returns the reason of a failure (the folder does not
// exist, the file cannot be created, a write or the encoder failed), none
// when the file is written.
std::optional<QString> savePictureFile(const QImage& picture, PictureFormat format, int quality, const QString& path,
                                       const OutputFilter& filter = {});

}  // namespace trovana
