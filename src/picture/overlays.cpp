/*
 * Paints the active picture tool's feedback with a painter the caller supplies. overlaysOf copies
 * the tool state into a plain Overlays value, and drawOverlays later picks the drawing function
 * from its flags. Each drawing function saves and restores the painter, so their order leaves no
 * trace in its settings.
 */
#include "picture/overlays.h"

#include "picture/element_styles.h"
#include "picture/picture_tools.h"

#include <QFontMetrics>
#include <QPainter>

namespace trovana {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kAqua(0, 255, 255);
const QColor kBlack(0, 0, 0);
constexpr int kRuleTextPosition = 10;
constexpr int kRuleTextPoints = 12;

}  // namespace

void drawWindowFrame(QPainter& painter, const RubberBand& band)
{
    painter.save();
    painter.setPen(linePen(kWhite, LineType::DashDot, 1));
    painter.setBrush(Qt::NoBrush);
    // The corners run round the band in order, and drawPolygon closes the last side, so a band
    // dragged up or to the left needs no sorting.
    const QPoint corners[] = {{band.left, band.top}, {band.right, band.top}, {band.right, band.bottom},
                              {band.left, band.bottom}};
    painter.drawPolygon(corners, 4);
    painter.restore();
}

void drawRule(QPainter& painter, const RubberBand& band, const QString& text)
{
    painter.save();
    painter.setPen(QPen(kAqua, 2));
    painter.drawLine(band.left, band.top, band.right, band.bottom);

    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(kRuleTextPoints);
    painter.setFont(font);
    // Measured for the painter's own device, so the box matches the text at that device's
    // resolution.
    const QFontMetrics metrics(font, painter.device());
    const QRect box(kRuleTextPosition, kRuleTextPosition, metrics.horizontalAdvance(text), metrics.height());
    // The box is filled before the text is drawn, or it would cover it.
    painter.fillRect(box, kWhite);
    painter.setPen(kBlack);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

Overlays overlaysOf(const PictureTools& tools)
{
    // Both flags come from the one tool value, so at most one is true.
    return { tools.tool == PictureTool::WindowZoom, tools.tool == PictureTool::Rule, tools.band,
        QString::fromStdString(tools.ruleText) };
}

void drawOverlays(QPainter& painter, const Overlays& overlays)
{
    if (overlays.windowZoom)
        drawWindowFrame(painter, overlays.rubberBand);
    if (overlays.rule)
        drawRule(painter, overlays.rubberBand, overlays.ruleText);
}

}  // namespace trovana
