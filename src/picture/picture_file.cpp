/*
 * Checks the path, then encodes the picture into a QSaveFile, directly or through the filter's
 * device, and commits it only if the encoder reports no failure.
 */
#include "picture/picture_file.h"

#include "picture/bmp16_writer.h"
#include "picture/jpeg_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace trovana {

std::optional<QString> savePictureFile(const QImage& picture, PictureFormat format, int quality, const QString& path,
                                       const OutputFilter& filter)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(info.absolutePath()));
    if (info.isDir())
        return QStringLiteral("%1 is a folder.").arg(QDir::toNativeSeparators(info.absoluteFilePath()));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    std::unique_ptr<QIODevice> filtered = filter ? filter(file) : nullptr;
    QIODevice& out = filtered ? *filtered : file;

    const std::optional<QString> failure = format == PictureFormat::Jpeg ? writeProgressiveJpeg(picture, quality, out)
                                                                         : writeBmp16(picture, out);
    // Destroyed before the commit, while the file is still open, because the device may refer to
    // the file and may write its last bytes on destruction.
    filtered.reset();
    if (failure) {
        // Discards the temporary file, so the target name keeps its old content.
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

}  // namespace trovana
