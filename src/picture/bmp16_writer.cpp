/*
 * Reduces a picture to the standard colours and writes it as a BMP. writeBmp16 first calls
 * reduceToStandardColours, whose 8-bit indices then go out packed two to a byte. The header is
 * built byte by byte in memory and written before the rows, so its sizes are computed from the
 * width and height beforehand. A failed write ends the work at once and leaves in the device what
 * was already written.
 */
#include "picture/bmp16_writer.h"

#include "forms/appearance_styles.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace trovana {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPaletteSize = 4 * kStandardColourCount;

// Low byte first, as BMP requires, whatever the byte order of the machine.
void putU16(std::vector<uchar>& bytes, std::uint16_t v)
{
    bytes.push_back(uchar(v & 0xff));
    bytes.push_back(uchar(v >> 8));
}

void putU32(std::vector<uchar>& bytes, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uchar((v >> shift) & 0xff));
}

// Nearest standard colour of a pixel; pictures run in long stretches of
// one colour, so the last answer is kept.
class NearestColour {
public:
    int operator()(QRgb pixel)
    {
        // Forcing the alpha byte to ff means no pixel can equal the initial m_last of 0, so the
        // first one, even black, is looked up.
        pixel |= 0xff000000u;
        if (pixel != m_last) {
            m_last = pixel;
            m_index = nearestStandardColour({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
        return m_index;
    }

private:
    QRgb m_last = 0;
    int m_index = 0;
};

}  // namespace

QImage reduceToStandardColours(const QImage& picture)
{
    // RGB32 stores one QRgb per pixel, which the cast of the scan line below relies on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage reduced(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const Rgb& c : standardColours())
        table.push_back(qRgb(c.red, c.green, c.blue));
    // Pixels hold the index from nearestStandardColour, so the table must keep the order of
    // standardColours().
    reduced.setColorTable(table);
    reduced.setDotsPerMeterX(picture.dotsPerMeterX());
    reduced.setDotsPerMeterY(picture.dotsPerMeterY());
    NearestColour nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = reduced.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            to[x] = uchar(nearest(from[x]));
    }
    return reduced;
}

std::optional<QString> writeBmp16(const QImage& picture, QIODevice& out)
{
    const QImage reduced = reduceToStandardColours(picture);
    const int width = reduced.width();
    const int height = reduced.height();
    // Two pixels to a byte, each row padded to a whole number of 32-bit words.
    const std::uint32_t rowBytes = ((std::uint32_t(width) * 4 + 31) / 32) * 4;
    // For a width of 9, 36 bits round up to 2 words, so rowBytes is 8; 3 such rows make 24 bytes.
    const std::uint32_t imageBytes = rowBytes * std::uint32_t(height);
    const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;

    std::vector<uchar> header;
    header.reserve(dataOffset);
    header.push_back('B');
    header.push_back('M');
    putU32(header, dataOffset + imageBytes);
    putU32(header, 0);  // reserved
    putU32(header, dataOffset);
    putU32(header, kInfoHeaderSize);
    putU32(header, std::uint32_t(width));
    putU32(header, std::uint32_t(height));  // positive: rows bottom up
    putU16(header, 1);                      // planes
    putU16(header, 4);                      // bits per pixel
    putU32(header, 0);                      // no compression
    putU32(header, imageBytes);
    // A negative resolution would turn into a huge unsigned number, so it is written as 0.
    putU32(header, std::uint32_t(std::max(0, reduced.dotsPerMeterX())));
    putU32(header, std::uint32_t(std::max(0, reduced.dotsPerMeterY())));
    putU32(header, kStandardColourCount);  // colours used
    putU32(header, kStandardColourCount);  // colours important
    for (const Rgb& c : standardColours()) {
        header.push_back(uchar(c.blue));
        header.push_back(uchar(c.green));
        header.push_back(uchar(c.red));
        header.push_back(0);
    }

    auto write = [&out](const uchar* data, qint64 size) -> std::optional<QString> {
        if (out.write(reinterpret_cast<const char*>(data), size) != size)
            return out.errorString();
        return std::nullopt;
    };
    if (auto failure = write(header.data(), qint64(header.size())))
        return failure;
    std::vector<uchar> row(rowBytes);
    for (int y = height - 1; y >= 0; --y) {
        // The pixels are ORed in, so the row before must be cleared; this also keeps the padding
        // zero.
        std::fill(row.begin(), row.end(), uchar(0));
        const uchar* indices = reduced.constScanLine(y);
        // The left pixel takes the high four bits: indices 3 and 10 give 0x3A.
        for (int x = 0; x < width; ++x)
            row[std::size_t(x / 2)] |= x % 2 == 0 ? uchar(indices[x] << 4) : indices[x];
        if (auto failure = write(row.data(), qint64(row.size())))
            return failure;
    }
    return std::nullopt;
}

}  // namespace trovana
