#pragma once

// The two overlays drawn over the finished picture: the frame of the window
// zoom and the rule with its text.

#include <QString>

class QPainter;

namespace trovana {

// The rubber band in paint-box pixels: (left, top) is the corner where the
// mouse went down, (right, bottom) the one it has moved to; either may be
// the larger. (1, 1, 1, 1) after a mode is switched.
struct RubberBand {
    int left = 1;
    int top = 1;
    int right = 1;
    int bottom = 1;
};

// What the navigation shows over the picture.
struct Overlays {
    bool windowZoom = false;
    bool rule = false;
    RubberBand rubberBand;
    QString ruleText = QStringLiteral("Use mouse");
};

// The rectangle of the band in a 1-pixel white dash-dot pen, not filled.
void drawWindowFrame(QPainter& painter, const RubberBand& band);

// A 2-pixel aqua line from the band's first corner to its second, and the
// text at (10, 10) in black on an opaque white box. The painter's pen, fill
// and font are as before afterwards.
void drawRule(QPainter& painter, const RubberBand& band, const QString& text);

// Both overlays, each when its mode is on.
void drawOverlays(QPainter& painter, const Overlays& overlays);

}  // namespace trovana
