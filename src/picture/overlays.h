#pragma once

// The two overlays drawn over the finished picture: the frame of the window
// zoom and the rule with its text.

#include "picture/navigation.h"

#include <QString>

class QPainter;

namespace trovana {

struct PictureTools;

// What the picture tools show over the picture; the main window sets it
// from its tools before every paint.
struct Overlays {
    bool windowZoom = false;
    bool rule = false;
    RubberBand rubberBand;
    QString ruleText = QStringLiteral("Use mouse");
};

// The overlays of the tool in use, its band and the rule's text.
Overlays overlaysOf(const PictureTools& tools);

// The rectangle of the band in a 1-pixel white dash-dot pen, not filled.
void drawWindowFrame(QPainter& painter, const RubberBand& band);

// A 2-pixel aqua line from the band's first corner to its second, and the
// text at (10, 10) in black on an opaque white box. The painter's pen, fill
// and font are as before afterwards.
void drawRule(QPainter& painter, const RubberBand& band, const QString& text);

// Both overlays, each when its mode is on.
void drawOverlays(QPainter& painter, const Overlays& overlays);

}  // namespace trovana
