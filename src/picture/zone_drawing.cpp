/*
 * Places the main contact line, cuts the zone of contact to the part near the picture, and paints
 * its outline and contact lines. The geometry runs first, in millimetres, under the floating-point
 * guard and on a copy of the pair view. Painting starts once that has succeeded, so a fault leaves
 * neither a half-drawn zone nor a moved line. The painter's pen and brush are not restored at the
 * end.
 */
#include "picture/zone_drawing.h"

#include "model/gear_pair_state.h"
#include "pair/zone_of_contact.h"
#include "picture/canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <array>

namespace trovana {

namespace {

// [px] Beyond the picture by more than the widest pen: a zone cut there
// looks in the picture as the whole zone does.
constexpr double kWindowMargin = 8;

constexpr int kContactLineWidth = 3;

PictureWindow pictureWindow(const Canvas& canvas)
{
    // Inverts toPixel for the device's edges; y is flipped, so the bottom edge gives the smallest
    // y. With scale 50, origin (400, 300) and a device of 800 x 600 the margin is 0.16 mm, and the
    // window is -8.16 to 8.16 in x and -6.16 to 6.16 in y.
    const ViewState& view = canvas.view;
    const QPaintDevice* device = canvas.painter.device();
    const double margin = kWindowMargin / view.scale;
    return {-view.originX / view.scale - margin, (device->width() - view.originX) / view.scale + margin,
            (view.originY - device->height()) / view.scale - margin, view.originY / view.scale + margin};
}

QPoint pixel(const ViewState& view, ZonePoint p) { return toPixel(view, p.x, p.y); }

}  // namespace

fp::Fault drawZoneOfContact(Canvas& canvas, const PairDesign& design, const PairResults& results, PairView& pairView)
{
    ZoneOfContact zone;
    ZoneBox box;
    // The line is placed on a copy of the view, which is kept when no fault
    // came.
    PairView placed = pairView;
    const fp::Fault fault = fp::runGuarded([&] {
        placeContactLine(design, results, placed);
        zone = zoneOfContact(design, results, placed);
        box = zoneWithin(zone, pictureWindow(canvas));
    });
    if (fault != fp::Fault::None)
        return fault;
    // Stored before the test for an empty box, so the line keeps its new place even when nothing
    // of the zone is in the picture.
    pairView = placed;
    if (box.empty())
        return fault;

    QPainter& painter = canvas.painter;
    const ViewState& view = canvas.view;
    const std::array<ZonePoint, 4> outline = zoneOutline(zone, box);
    const std::array<QPoint, 4> corners{pixel(view, outline[0]), pixel(view, outline[1]), pixel(view, outline[2]),
                                        pixel(view, outline[3])};
    painter.setBrush(Qt::NoBrush);
    QPen pen = painter.pen();
    pen.setColor(canvas.appearance.zoneColour);
    painter.setPen(pen);
    painter.drawPolygon(corners.data(), static_cast<int>(corners.size()));

    // Without the clip the ends of the 3-pixel pen would spill over the slanting edges. It
    // replaces any clip set before, and clipping is simply switched off afterwards.
    painter.setClipRegion(QRegion(QPolygon(QList<QPoint>(corners.begin(), corners.end())), Qt::WindingFill));
    painter.setPen(linePen(canvas.appearance.zoneColour, LineType::Solid, kContactLineWidth));
    forEachContactLine(zone, box,
                       [&](const ContactLine& line) { painter.drawLine(pixel(view, line.farEnd), pixel(view, line.nearEnd)); });
    painter.setClipping(false);
    return fp::Fault::None;
}

}  // namespace trovana
