#include "ui/paint_box.h"

#include <QPainter>

namespace trovana {

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PaintBox1");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

const QImage& PaintBox::renderPicture()
{
    if (m_bitmap.size() != size())
        m_bitmap = QImage(size(), QImage::Format_RGB32);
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
    m_bitmap = QImage(size(), QImage::Format_RGB32);
}

}  // namespace trovana
