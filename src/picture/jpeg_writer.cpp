#include "picture/jpeg_writer.h"

#include <QIODevice>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

namespace trovana {

namespace {

constexpr std::size_t kBufferSize = 16384;

// The library reports a fatal error by calling error_exit, which must not
// return; it jumps back to compress() with the message kept.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The compressed bytes go to a Qt device through a buffer. A refused write
// is marked (deviceFailed) and ends the compression as a library error.
struct DeviceDestination {
    jpeg_destination_mgr base;
    QIODevice* device;
    bool deviceFailed;
    JOCTET buffer[kBufferSize];
};

void exitWithMessage(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

void startDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<DeviceDestination*>(cinfo->dest);
    dest->base.next_output_byte = dest->buffer;
    dest->base.free_in_buffer = kBufferSize;
}

bool writeOut(DeviceDestination* dest, std::size_t size)
{
    const auto n = static_cast<qint64>(size);
    if (dest->device->write(reinterpret_cast<const char*>(dest->buffer), n) == n)
        return true;
    dest->deviceFailed = true;
    return false;
}

boolean emptyDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<DeviceDestination*>(cinfo->dest);
    if (!writeOut(dest, kBufferSize))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->base.next_output_byte = dest->buffer;
    dest->base.free_in_buffer = kBufferSize;
    return TRUE;
}

void finishDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<DeviceDestination*>(cinfo->dest);
    const std::size_t left = kBufferSize - dest->base.free_in_buffer;
    if (left > 0 && !writeOut(dest, left))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// Only plain C objects live here, so the jump of an error skips nothing
// that needs destroying. Returns false after an error.
bool compress(const QImage& rgb, int quality, ErrorManager& errors, DeviceDestination& dest)
{
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = exitWithMessage;
    errors.base.output_message = ignoreMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    dest.base.init_destination = startDestination;
    dest.base.empty_output_buffer = emptyDestination;
    dest.base.term_destination = finishDestination;
    cinfo.dest = &dest.base;

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

std::optional<QString> writeProgressiveJpeg(const QImage& picture, int quality, QIODevice& out)
{
    if (picture.isNull())
        return QStringLiteral("The picture is empty.");
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    ErrorManager errors{};
    // The destination with its buffer is too large for the stack frame.
    auto dest = std::make_unique<DeviceDestination>();
    dest->device = &out;
    dest->deviceFailed = false;
    if (compress(rgb, std::clamp(quality, 1, 100), errors, *dest))
        return std::nullopt;
    if (dest->deviceFailed)
        return out.errorString();
    return QString::fromLocal8Bit(errors.message);
}

}  // namespace trovana
