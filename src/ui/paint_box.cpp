/*
 * Composes the picture into an off-screen image as large as the widget, then copies it to the
 * screen whole. Painting and export share renderPicture, so both get a freshly composed picture.
 */
#include "ui/paint_box.h"

#include <QPainter>

namespace trovana {

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PaintBox1");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt erases nothing, so paintEvent must cover the widget completely.
    setAttribute(Qt::WA_NoSystemBackground);
}

void PaintBox::newBitmap()
{
    m_bitmap = QImage(size(), QImage::Format_RGB32);
    // Text on the picture is sized in points at the screen's resolution.
    constexpr double kInchesPerMetre = 1 / 0.0254;
    // At 96 dpi this is 96 / 0.0254, rounded to 3780.
    m_bitmap.setDotsPerMeterX(qRound(logicalDpiX() * kInchesPerMetre));
    m_bitmap.setDotsPerMeterY(qRound(logicalDpiY() * kInchesPerMetre));
}

const QImage& PaintBox::renderPicture()
{
    if (m_bitmap.size() != size())
        newBitmap();
    if (m_composer)
        m_composer(m_bitmap);
    return m_bitmap;
}

void PaintBox::paintEvent(QPaintEvent*)
{
    renderPicture();
    QPainter painter(this);
    painter.drawImage(0, 0, m_bitmap);
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    newBitmap();
}

}  // namespace trovana
