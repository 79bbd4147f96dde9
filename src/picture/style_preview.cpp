/*
 * Draws sample lines across small images: one per element in that element's own pen, or one per
 * line type in a given colour.
 */
#include "picture/style_preview.h"

#include "picture/element_styles.h"

#include <QImage>
#include <QPainter>

namespace trovana {

void drawStylePreview(QImage& image, const Appearance& appearance)
{
    image.fill(appearance.backgroundColour);
    QPainter painter(&image);
    // Rows count from 1, as previewLineY() expects: row 1 lies at y = 12 and row 2 at 64.
    for (int row = 1; row <= kElementCount; ++row) {
        setElementPen(painter, appearance, row);
        const int y = previewLineY(row);
        painter.drawLine(0, y, image.width() - 1, y);
    }
}

void drawLineTypeSamples(QImage& image, const QColor& background, const QColor& colour)
{
    image.fill(background);
    QPainter painter(&image);
    const struct {
        LineType type;
        int y;
    } samples[] = {
        {LineType::Solid, kSolidSampleY},
        {LineType::Dash, kDashSampleY},
        {LineType::Dot, kDotSampleY},
        {LineType::DashDot, kDashDotSampleY},
    };
    for (const auto& sample : samples) {
        // The width is fixed at 1, so the samples differ only in their pattern.
        painter.setPen(linePen(colour, sample.type, 1));
        painter.drawLine(0, sample.y, image.width() - 1, sample.y);
    }
}

}  // namespace trovana
