#include "picture/flood_fill.h"

#include <vector>

namespace trovana {

namespace {

// A run of pixels x1..x2 of row y whose neighbours in row y + dy are still
// to be looked at.
struct Span {
    int x1;
    int x2;
    int y;
    int dy;
};

// The pixels of the image that the fill reaches: of the target colour
// (alpha ignored), turned to the fill colour as the fill goes.
class Area {
public:
    Area(QImage& image, QRgb target, QRgb fill)
        : m_bits(image.bits())
        , m_stride(image.bytesPerLine())
        , m_width(image.width())
        , m_height(image.height())
        , m_target(qRgb(qRed(target), qGreen(target), qBlue(target)))
        , m_fill(qRgb(qRed(fill), qGreen(fill), qBlue(fill)))
    {
    }

    bool inside(int x, int y) const
    {
        return x >= 0 && x < m_width && y >= 0 && y < m_height && (row(y)[x] | 0xff000000u) == m_target;
    }
    void set(int x, int y)
    {
        row(y)[x] = m_fill;
        ++m_filled;
    }
    qsizetype filled() const { return m_filled; }

private:
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(m_bits + qsizetype(y) * m_stride); }

    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    QRgb m_target;
    QRgb m_fill;
    qsizetype m_filled = 0;
};

}  // namespace

qsizetype floodFill(QImage& image, QPoint seed, QRgb target, QRgb fill)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if ((target & 0xffffffu) == (fill & 0xffffffu))
        return 0;
    Area area(image, target, fill);
    const int x = seed.x();
    const int y = seed.y();
    if (!area.inside(x, y))
        return 0;

    // Span filling after P. S. Heckbert, "A Seed Fill Algorithm" (Graphics
    // Gems, 1990), in its combined scan-and-fill form. A filled pixel is no
    // longer of the target colour, so every pixel is filled once, and every
    // span pushed holds at least one pixel just filled: no more than two
    // spans per pixel of the image plus the two seeds are ever pushed.
    const qsizetype bound = 2 + 2 * qsizetype(image.width()) * image.height();
    std::vector<Span> stack;
    stack.reserve(64);
    stack.push_back({x, x, y, 1});
    stack.push_back({x, x, y - 1, -1});
    qsizetype pushed = 2;
    auto push = [&](int x1, int x2, int row, int dy) {
        if (pushed >= bound)
            return;
        ++pushed;
        stack.push_back({x1, x2, row, dy});
    };
    while (!stack.empty()) {
        Span s = stack.back();
        stack.pop_back();
        int x1 = s.x1;
        int left = x1;
        if (area.inside(left, s.y)) {
            while (area.inside(left - 1, s.y)) {
                area.set(left - 1, s.y);
                --left;
            }
            if (left < x1)
                push(left, x1 - 1, s.y - s.dy, -s.dy);
        }
        while (x1 <= s.x2) {
            while (area.inside(x1, s.y)) {
                area.set(x1, s.y);
                ++x1;
            }
            if (x1 > left)
                push(left, x1 - 1, s.y + s.dy, s.dy);
            if (x1 - 1 > s.x2)
                push(s.x2 + 1, x1 - 1, s.y - s.dy, -s.dy);
            ++x1;
            while (x1 < s.x2 && !area.inside(x1, s.y))
                ++x1;
            left = x1;
        }
    }
    return area.filled();
}

}  // namespace trovana
