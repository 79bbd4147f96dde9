/*
 * Builds a 20 by 20 pixel cursor of two crossed white lines on a transparent ground.
 */
#include "ui/cross_cursor.h"

#include <QPainter>
#include <QPixmap>

namespace trovana {

QCursor crossHairCursor()
{
    constexpr int kSize = 20;
    constexpr int kCentre = kSize / 2;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(kCentre, 0, kCentre, kSize - 1);
    painter.drawLine(0, kCentre, kSize - 1, kCentre);
    painter.end();
    // The hot spot (10, 10) is the pixel where the lines cross.
    return QCursor(pixmap, kCentre, kCentre);
}

}  // namespace trovana
