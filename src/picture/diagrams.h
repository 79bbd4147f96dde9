#pragma once

// The two diagrams of the pair: the specific sliding of both flanks along
// the path of contact from A to E, and the blocking contour in the x1-x2
// plane. Each is laid out once as a scene of plain shapes in pixels, which
// a QPainter draws (the window, PNG) and which is written as SVG text as
// it stands, so that both show the same thing. The data behind them is
// written as CSV.

#include "model/pair_design.h"
#include "model/pair_results.h"
#include "pair/blocking_contour.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>
#include <string>

class QPainter;
class QImage;

namespace trovana {

struct DiagramLine {
    QVector<QPointF> points;
    QColor colour;
    double width = 1;
    bool dashed = false;
    bool closed = false;
};
struct DiagramRect {
    QRectF rect;
    QColor colour;
};
enum class TextAnchor { Start, Middle, End };
struct DiagramText {
    QPointF at;  // the base line's start, middle or end
    QString text;
    QColor colour;
    double size = 11;  // pixels
    TextAnchor anchor = TextAnchor::Start;
    bool vertical = false;  // turned a quarter to the left
    bool halo = false;      // drawn over a white outline, readable across lines
};
struct DiagramMarker {
    QPointF at;
    QColor colour;
    double radius = 4;
};

// A diagram as shapes drawn in this order: rectangles, lines, markers, texts.
struct DiagramScene {
    double width = 640;
    double height = 480;
    QRectF plot;  // the plot area [px]
    // The plot's data range: x to the right, y upward.
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    QVector<DiagramRect> rects;
    QVector<DiagramLine> lines;
    QVector<DiagramMarker> markers;
    QVector<DiagramText> texts;

    QPointF toPixel(double x, double y) const;
    // The data point under a pixel; nothing outside the plot area.
    std::optional<QPointF> toData(QPointF pixel) const;
};

// The specific sliding of the pair (results.path must be up to date):
// zeta1 and zeta2 over the distance from A [mm], the points A, B, C, D, E
// marked. A pair without a path of contact gets a scene that says so.
DiagramScene specificSlidingScene(const PairDesign& design, const PairResults& results, double width, double height);

// The blocking contour: the admissible region shaded (green: every limit
// kept; yellow: a warning's limit passed), every traced curve in its
// limit's colour with short ticks on the side where the limit is passed,
// its short name beside it where there is room and a key, the current pair
// marked.
DiagramScene blockingContourScene(const BlockingContour& contour, double width, double height);

void paintScene(QPainter& painter, const DiagramScene& scene);
QImage sceneImage(const DiagramScene& scene);
std::string sceneSvg(const DiagramScene& scene);

// CSV: for the specific sliding one row per point (distance from A [mm],
// zeta1, zeta2, an empty field where unbounded), then the points A to E;
// for the blocking contour one block per traced curve, headed by the
// limit's id and label and the side of the curve (as its rows run) where
// the limit is kept, rows x1,x2, blocks parted by an empty line.
std::string specificSlidingCsv(const PairDesign& design, const PairResults& results);
std::string blockingContourCsv(const BlockingContour& contour);

// The colour of a limit's curves, and the short name written beside them.
QColor limitColour(ContourLimit limit);
QString limitMark(ContourLimit limit);

}  // namespace trovana
