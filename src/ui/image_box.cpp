/*
 * Has the owner's function draw into an image as large as the widget, then copies that image to
 * the screen.
 */
#include "ui/image_box.h"

#include <QPainter>

namespace trovana {

ImageBox::ImageBox(Drawing drawing, QWidget* parent)
    : QWidget(parent)
    , m_drawing(std::move(drawing))
{
    // Qt need not clear the background first, since the image covers the whole widget; this avoids
    // flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& ImageBox::render()
{
    if (m_image.size() != size())
        m_image = QImage(size(), QImage::Format_RGB32);
    m_drawing(m_image);
    return m_image;
}

void ImageBox::paintEvent(QPaintEvent*)
{
    render();
    QPainter(this).drawImage(0, 0, m_image);
}

}  // namespace trovana
