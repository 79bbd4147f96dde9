#pragma once

// The picture of a rack tool in the tool dialog: the tool's tooth to scale,
// with its neighbours, the datum line, and the dimensions of what the
// dialog's fields set: h*aP0 and rho*aP0 always, h*FfP0 and alphaKP0 with
// the chamfering edge, h*FaP0 and pr with the protuberance. A protuberance
// is a few hundredths of a module, so it is shown once more in a detail,
// magnified.

#include "flank/tool_sketch.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

class QPainter;

namespace trovana {

// The size of each picture of the tool dialog.
inline constexpr QSize kToolPictureSize{273, 230};

// The colours of a tool sketch; the tool dialog and the help take the defaults.
struct ToolSketchColours {
    QColor background{255, 255, 255};
    QColor body{214, 224, 236};
    QColor outline{20, 40, 90};
    QColor datum{90, 90, 90};
    QColor dimension{170, 30, 30};
};

// Where the sketch's module units land in the picture.
struct ToolSketchLayout {
    double scale = 1;  // pixels per module
    QPointF origin;    // the centre line of the tooth on the datum line
    // The detail of the protuberance and its magnification over `scale`.
    QRectF detail;
    double detailMagnification = 1;

    QPointF pixel(SketchPoint p) const { return origin + QPointF(p.u * scale, p.h * scale); }
    // Where the peak of the protuberance is in the detail, and a point of
    // the sketch there.
    QPointF detailPixel(const ToolSketch& sketch, SketchPoint p) const;
};

ToolSketchLayout layoutToolSketch(const ToolSketch& sketch, QSize size);

void paintToolSketch(QPainter& painter, const ToolSketch& sketch, QSize size,
                     const ToolSketchColours& colours = {});

QImage toolSketchImage(const ToolSketch& sketch, QSize size = kToolPictureSize,
                       const ToolSketchColours& colours = {});

}  // namespace trovana
