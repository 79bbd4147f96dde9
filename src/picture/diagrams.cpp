/*
 * Turns the computed results of a gear pair into diagrams and tables. A scene is built first as
 * plain lists of rectangles, lines, markers and texts already placed in pixels; one painter then
 * draws it to a window or an image, and one writer puts the same lists out as SVG, so both must
 * keep the same drawing order. The scene builders fix the plot rectangle and the data ranges
 * before they place anything, since every data point goes through the mapping that reads them. The
 * CSV writers skip the scene and work from the same curves and points as the diagrams.
 */
#include "picture/diagrams.h"

#include "model/markup.h"
#include "pair/sliding_along_path.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace trovana {

namespace {

// The pinion's blue and the wheel's red have the same values as the two undercut limits in
// limitColour, so a change here leaves the blocking contour out of step with the sliding diagram.
const QColor kAxis(60, 60, 60);
const QColor kGridLine(225, 225, 225);
const QColor kPinion(25, 80, 200);
const QColor kWheel(200, 40, 40);
const QColor kAdmissible(200, 238, 200);
const QColor kWarningRegion(250, 240, 190);
const QColor kText(20, 20, 20);

QString number(double v, int decimals)
{
    // The threshold is half of the last decimal shown, below which the text would read as zero:
    // with 2 decimals it is 0.005, so -0.004 becomes 0 and prints as "0.00", while -0.006 prints
    // as "-0.01".
    if (v == 0 || std::fabs(v) < 0.5 * std::pow(10.0, -decimals))
        v = 0;  // no "-0.00"
    return QString::number(v, 'f', decimals);
}

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks.
double tickStep(double span, int count)
{
    // Written as a negation so that a NaN span is caught along with zero and negative ones; log10
    // below needs a positive value.
    if (!(span > 0))
        return 1;
    // The raw step is rounded up to the next 1, 2 or 5 of its decade, so the ticks come out no
    // denser than asked. A span of 11 with 6 ticks gives raw 1.83 and power 1, hence a step of 2.
    // A raw step of 7 passes all three factors and ends at 10.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

// Gives the decimals that tell neighbouring ticks apart: a step of 0.2 has -log10 = 0.699 and
// needs 1, a step of 0.05 has 1.301 and needs 2, and steps of 1 or more need 0. The 1e-9 keeps a
// rounding error in the logarithm of an exact power of ten from adding a decimal.
int decimalsOf(double step) { return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6); }

// Axes, grid lines and tick labels of the plot.
void addAxes(DiagramScene& s, const QString& xTitle, const QString& yTitle)
{
    // The plot rectangle and all four range limits must be set by now. Ticks are whole multiples
    // of the step, not offsets from the edge: a range of -0.5 to 1.5 gives a step of 0.5 and k
    // from -1 to 3. The 1e-9 slack at both ends keeps a tick that falls on the edge but misses it
    // by rounding.
    const double xStep = tickStep(s.xMax - s.xMin, 8);
    const double yStep = tickStep(s.yMax - s.yMin, 8);
    // Bounded: at most some 20 ticks each way.
    for (int k = static_cast<int>(std::ceil(s.xMin / xStep - 1e-9)), n = 0; k * xStep <= s.xMax + 1e-9 && n < 40;
         ++k, ++n) {
        // Multiplied afresh from k instead of summed step by step, so errors do not build up and
        // the tick at zero is exactly zero.
        const double x = k * xStep;
        const QPointF bottom = s.toPixel(x, s.yMin);
        s.lines.push_back({{bottom, s.toPixel(x, s.yMax)}, kGridLine, 1});
        s.texts.push_back({bottom + QPointF(0, 15), number(x, decimalsOf(xStep)), kText, 10, TextAnchor::Middle});
    }
    for (int k = static_cast<int>(std::ceil(s.yMin / yStep - 1e-9)), n = 0; k * yStep <= s.yMax + 1e-9 && n < 40;
         ++k, ++n) {
        const double y = k * yStep;
        const QPointF left = s.toPixel(s.xMin, y);
        s.lines.push_back({{left, s.toPixel(s.xMax, y)}, kGridLine, 1});
        s.texts.push_back({left + QPointF(-5, 4), number(y, decimalsOf(yStep)), kText, 10, TextAnchor::End});
    }
    // The frame is added after the grid lines because lines are drawn in list order and it has to
    // cover the grid lines that fall on the edges.
    s.lines.push_back({{s.plot.topLeft(), s.plot.topRight(), s.plot.bottomRight(), s.plot.bottomLeft()}, kAxis, 1,
                       false, true});
    s.texts.push_back({QPointF(s.plot.center().x(), s.plot.bottom() + 34), xTitle, kText, 12, TextAnchor::Middle});
    s.texts.push_back({QPointF(s.plot.left() - 44, s.plot.center().y()), yTitle, kText, 12, TextAnchor::Middle, true});
}

// Splits a curve into the runs that lie within the plot's y range.
void addClippedCurve(DiagramScene& s, const std::vector<std::pair<double, std::optional<double>>>& curve,
                     const QColor& colour, double width)
{
    DiagramLine run{{}, colour, width};
    for (const auto& [x, y] : curve) {
        // A sample without a value, or one outside the range, ends the run. No point is
        // interpolated on the border, so the drawn curve stops at its last sample inside, and the
        // sampling density decides how close it comes to the edge.
        if (y && *y >= s.yMin && *y <= s.yMax) {
            run.points.push_back(s.toPixel(x, *y));
            continue;
        }
        // A run of one point has no length to draw and is dropped.
        if (run.points.size() > 1)
            s.lines.push_back(run);
        // The list took a copy, so clearing the points here leaves the stored line intact, while
        // colour and width carry over to the next run.
        run.points.clear();
    }
    if (run.points.size() > 1)
        s.lines.push_back(run);
}

// Serves both as the whole picture when there is nothing to plot and as the starting frame of the
// other scenes, which take over its clamped size, clear its texts and set their own plot
// rectangle.
DiagramScene emptyScene(double width, double height, const QString& title, const QString& why)
{
    DiagramScene s;
    // The lower bounds keep the plot rectangle positive: at 200 by 150 it is still 120 by 50 px.
    // The upper bounds limit the size of an image made from the scene.
    s.width = std::clamp(width, 200.0, 4000.0);
    s.height = std::clamp(height, 150.0, 4000.0);
    s.plot = QRectF(60, 40, s.width - 80, s.height - 100);
    s.texts.push_back({QPointF(s.width / 2, 22), title, kText, 14, TextAnchor::Middle});
    s.texts.push_back({QPointF(s.width / 2, s.height / 2), why, kText, 12, TextAnchor::Middle});
    return s;
}

// An absent value stands for sliding without a finite limit and is written in words, not as a
// number.
QString zetaText(const char* name, const std::optional<double>& v)
{
    return QString::fromUtf8(name) + QStringLiteral(" = ") + (v ? number(*v, 3) : QStringLiteral("unbounded"));
}

// The width of a text in Liberation Sans [px], a little generous: the scene
// is laid out without a window system (the command line writes SVG before
// any font is loaded), so its labels are placed by this estimate.
double textWidth(const QString& text, double size) { return 0.58 * size * static_cast<double>(text.size()); }

// The box a text takes [px].
QRectF textBox(const DiagramText& t)
{
    // The box follows the anchor as paintScene does, but from the estimated width. It reaches 0.8
    // of the text size above the baseline and 0.2 below, with a margin of 1 px there and 2 px at
    // the sides.
    const double w = textWidth(t.text, t.size);
    const double left = t.anchor == TextAnchor::Start ? t.at.x() : t.anchor == TextAnchor::Middle ? t.at.x() - w / 2
                                                                                                    : t.at.x() - w;
    return QRectF(left - 2, t.at.y() - 0.8 * t.size - 1, w + 4, t.size + 2);
}

// A polyline walked by its length [px].
class Walk {
public:
    // Keeps a reference to the points, so the list must outlive the walk and stay unchanged. m_at
    // holds the length from the start to each point; for (0,0), (10,0), (10,20) it is 0, 10, 30.
    explicit Walk(const QVector<QPointF>& points)
        : m_points(points)
    {
        m_at.reserve(points.size());
        double l = 0;
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i > 0)
                l += QLineF(points[i - 1], points[i]).length();
            m_at.push_back(l);
        }
    }
    double length() const { return m_at.empty() ? 0 : m_at.back(); }
    // The point at the length s and the index of the segment it lies on.
    std::pair<QPointF, qsizetype> at(double s) const
    {
        // Takes the first segment whose end reaches s. With lengths 0, 10, 30 and s = 15 that is
        // the second one, u = 5/20 = 0.25, and the result is a quarter of the way along it with
        // index 1. The last segment also takes lengths beyond the end, clamped to its end point,
        // and a segment of zero length gives its start instead of a division by zero.
        for (qsizetype i = 1; i < m_points.size(); ++i) {
            if (s <= m_at[i] || i + 1 == m_points.size()) {
                const double span = m_at[i] - m_at[i - 1];
                const double u = span > 0 ? std::clamp((s - m_at[i - 1]) / span, 0.0, 1.0) : 0.0;
                return {m_points[i - 1] + u * (m_points[i] - m_points[i - 1]), i - 1};
            }
        }
        // Reached with fewer than two points. Index 0 names no real segment then, so callers check
        // the number of points or the length first.
        return {m_points.isEmpty() ? QPointF() : m_points.front(), 0};
    }

private:
    const QVector<QPointF>& m_points;
    std::vector<double> m_at;
};

// Whether a curve's name is written in the plot already.
bool limitNamed(const DiagramScene& s, const QString& mark)
{
    // The outline tells names inside the plot from the title, axis and key texts, which have none.
    // The comparison is by text, so the marks of different limits must differ.
    for (const DiagramText& t : s.texts)
        if (t.halo && t.text == mark)
            return true;
    return false;
}

// Whether a polyline passes through a box (tried every 2 px along it).
bool crosses(const QVector<QPointF>& line, const QRectF& box)
{
    for (qsizetype i = 1; i < line.size(); ++i) {
        // The quick test spares far segments the sampling. Its padding of 1 px matters for
        // horizontal and vertical segments, whose bounding rectangle has no area and would
        // otherwise count as meeting nothing.
        const QPointF a = line[i - 1], b = line[i];
        if (!box.intersects(QRectF(a, b).normalized().adjusted(-1, -1, 1, 1)))
            continue;
        // At least one step, so both ends of a very short segment are tried. Above 4000 px the cap
        // of 2000 steps makes the spacing wider than 2 px.
        const int steps = std::clamp(static_cast<int>(QLineF(a, b).length() / 2), 1, 2000);
        for (int k = 0; k <= steps; ++k)
            if (box.contains(a + (static_cast<double>(k) / steps) * (b - a)))
                return true;
    }
    return false;
}

}  // namespace

// Linear in both directions, with y reversed because pixels count downward. Nothing is clamped, so
// a value outside the range lands outside the plot, and both ranges must have a width other than
// zero.
QPointF DiagramScene::toPixel(double x, double y) const
{
    const double u = (x - xMin) / (xMax - xMin);
    const double v = (y - yMin) / (yMax - yMin);
    return {plot.left() + u * plot.width(), plot.bottom() - v * plot.height()};
}

// The inverse of toPixel, for turning a place in the picture back into plot values. A pixel in the
// margins or the key gives no value, and the size tests guard the two divisions.
std::optional<QPointF> DiagramScene::toData(QPointF pixel) const
{
    if (!plot.contains(pixel) || !(plot.width() > 0) || !(plot.height() > 0))
        return std::nullopt;
    const double u = (pixel.x() - plot.left()) / plot.width();
    const double v = (plot.bottom() - pixel.y()) / plot.height();
    return QPointF(xMin + u * (xMax - xMin), yMin + v * (yMax - yMin));
}

// A limit's curve, its ticks and its key line take this colour unchanged and its name in the plot
// takes it darkened, so a limit added to the enumeration needs a colour distinct from the others
// here.
QColor limitColour(ContourLimit limit)
{
    switch (limit) {
    case ContourLimit::PinionUndercut: return {25, 80, 200};
    case ContourLimit::WheelUndercut: return {200, 40, 40};
    case ContourLimit::PinionRootInterference: return {0, 150, 200};
    case ContourLimit::WheelRootInterference: return {230, 110, 0};
    case ContourLimit::PinionPointedTip: return {90, 0, 160};
    case ContourLimit::WheelPointedTip: return {150, 0, 90};
    case ContourLimit::PinionThinTip: return {150, 110, 220};
    case ContourLimit::WheelThinTip: return {220, 110, 170};
    case ContourLimit::ContactRatioOne: return {0, 110, 0};
    case ContourLimit::ContactRatioLow: return {90, 170, 60};
    case ContourLimit::CriticalSum: return {0, 0, 0};
    case ContourLimit::WheelTipInsideBase: return {120, 80, 20};
    case ContourLimit::CutterCriticalSum: return {100, 100, 100};
    case ContourLimit::WheelTipThroughT1: return {200, 150, 0};
    case ContourLimit::TipInterference: return {230, 0, 180};
    }
    return {0, 0, 0};
}

// The short names written beside the curves; the key spells the limits out with the labels of
// contourLimitInfo. limitNamed finds a name already placed by this text, so two limits must not
// share one.
QString limitMark(ContourLimit limit)
{
    switch (limit) {
    case ContourLimit::PinionUndercut: return QStringLiteral("x1min");
    case ContourLimit::WheelUndercut: return QStringLiteral("x2min");
    case ContourLimit::PinionRootInterference: return QStringLiteral("root 1");
    case ContourLimit::WheelRootInterference: return QStringLiteral("root 2");
    case ContourLimit::PinionPointedTip: return QStringLiteral("san1 = 0");
    case ContourLimit::WheelPointedTip: return QStringLiteral("san2 = 0");
    case ContourLimit::PinionThinTip: return QStringLiteral("san1 = 0.2");
    case ContourLimit::WheelThinTip: return QStringLiteral("san2 = 0.2");
    case ContourLimit::ContactRatioOne: return QStringLiteral("εα = 1");
    case ContourLimit::ContactRatioLow: return QStringLiteral("εα = 1.1");
    case ContourLimit::CriticalSum: return QStringLiteral("xlim");
    case ContourLimit::WheelTipInsideBase: return QStringLiteral("da2 = db2");
    case ContourLimit::CutterCriticalSum: return QStringLiteral("x0lim");
    case ContourLimit::WheelTipThroughT1: return QStringLiteral("T1");
    case ContourLimit::TipInterference: return QStringLiteral("Gs = 0");
    }
    return {};
}

DiagramScene specificSlidingScene(const PairDesign& design, const PairResults& results, double width, double height)
{
    const QString title = QStringLiteral("Specific sliding along the path of contact");
    // Empty when the pair has no path of contact; what follows, down to the flank ends, reads its
    // points.
    const std::optional<ContactPathPoints> points = contactPathPoints(design, results);
    if (!points)
        return emptyScene(width, height, title, QStringLiteral("This pair has no path of contact to show."));
    DiagramScene s = emptyScene(width, height, title, QString());
    s.texts.clear();
    s.texts.push_back({QPointF(s.width / 2, 22), title, kText, 14, TextAnchor::Middle});
    // A pair without the points B and D says so on a line of its own under
    // the key.
    const bool noteWithoutBD = !points->singleContactPointsInOrder();
    // Of the 148 px taken off the height, 56 lie above the plot and 92 below. The axis title
    // stands 34 px under the plot and the key lines at 56 and 74. The note would stand at 92, on
    // the picture's edge, hence the extra 18 px when it is written.
    s.plot = QRectF(70, 56, s.width - 90, s.height - 148 - (noteWithoutBD ? 18 : 0));

    constexpr int kSamples = 241;
    const std::vector<SlidingAtPoint> curve = specificSlidingCurve(*points, kSamples);
    // Starts at 0 so that the zero line is inside the range even when no sample is negative.
    // Samples without a value are passed over, as they have no number to scale by.
    double least = 0;
    for (const SlidingAtPoint& p : curve)
        for (Gear g : kBothGears)
            if (p.zeta[g])
                least = std::min(least, *p.zeta[g]);
    // Near a base circle the sliding falls without bound: the plot stops at -10.
    constexpr double kLowest = -10;
    const double lower = std::max(least, kLowest);
    // The bottom is rounded down to a whole tick. A lowest value of -3.2 gives a span of 4.2, a
    // step of 1 and a bottom of -4. The 1e-9 sends a value that lies exactly on a tick down to the
    // next one: for 0 the step is 0.2 and the bottom -0.2, so the zero line stays clear of the
    // frame.
    const double yStep = tickStep(1 - lower, 6);
    s.yMin = std::floor(lower / yStep - 1e-9) * yStep;
    s.yMax = 1;
    s.xMin = 0;
    // The points are measured from T1 along the line of action, but the axis starts at A, so
    // points->a is subtracted wherever a point or sample is placed.
    s.xMax = points->e - points->a;
    addAxes(s, QStringLiteral("distance from A along the line of action [mm]"), QStringLiteral("specific sliding ζ"));
    s.lines.push_back({{s.toPixel(s.xMin, 0), s.toPixel(s.xMax, 0)}, kAxis, 1, true});

    struct Named {
        const char* name;
        double at;
    };
    std::vector<Named> marks{{"A", points->a}, {"C", points->c}, {"E", points->e}};
    if (points->singleContactPointsInOrder()) {
        marks.push_back({"B", points->b});
        marks.push_back({"D", points->d});
    }
    // C has no fixed place among the others, and the label rule below compares each mark with its
    // left neighbour, so the marks have to run from left to right.
    std::sort(marks.begin(), marks.end(), [](const Named& a, const Named& b) { return a.at < b.at; });
    // Far to the left, so the first label stays on the lower line. Labels at 100, 110 and 120 px
    // then go low, high, low: the third is within 14 px of the second, but that one is already
    // raised, and the first is 20 px away.
    double lastLabel = -1e9;
    bool raised = false;
    for (const Named& m : marks) {
        // Leaves out a mark that lies off the path of contact; the tolerance keeps A and E
        // themselves.
        if (!(m.at >= points->a - 1e-9 && m.at <= points->e + 1e-9))
            continue;
        const double x = m.at - points->a;
        const QPointF top = s.toPixel(x, s.yMax);
        s.lines.push_back({{s.toPixel(x, s.yMin), top}, kAxis, 1, true});
        // A label close to the one before goes up a line.
        raised = top.x() - lastLabel < 14 && !raised;
        lastLabel = top.x();
        s.texts.push_back({top + QPointF(0, raised ? -17 : -4), QString::fromUtf8(m.name), kText, 12,
                           TextAnchor::Middle});
    }
    for (Gear g : kBothGears) {
        std::vector<std::pair<double, std::optional<double>>> values;
        values.reserve(curve.size());
        for (const SlidingAtPoint& p : curve)
            values.emplace_back(p.fromT1 - points->a, p.zeta[g]);
        addClippedCurve(s, values, g == Gear::Pinion ? kPinion : kWheel, 2);
    }
    // The two gears meet the path from opposite ends: at A the pinion's root touches the wheel's
    // tip, at E the pinion's tip touches the wheel's root. The two key lines therefore name A and
    // E the other way round.
    const FlankEndSliding ends = specificSlidingAtFlankEnds(*points);
    const double keyY = s.plot.bottom() + 56;
    s.lines.push_back({{QPointF(s.plot.left(), keyY - 4), QPointF(s.plot.left() + 24, keyY - 4)}, kPinion, 2});
    s.texts.push_back({QPointF(s.plot.left() + 30, keyY),
                       QStringLiteral("pinion: ") + zetaText("ζ1 at A (root)", ends.atActiveRoot[Gear::Pinion])
                           + QStringLiteral(", ") + zetaText("at E (tip)", ends.atActiveTip[Gear::Pinion]),
                       kText, 11});
    s.lines.push_back({{QPointF(s.plot.left(), keyY + 14), QPointF(s.plot.left() + 24, keyY + 14)}, kWheel, 2});
    s.texts.push_back({QPointF(s.plot.left() + 30, keyY + 18),
                       QStringLiteral("wheel: ") + zetaText("ζ2 at E (root)", ends.atActiveRoot[Gear::Wheel])
                           + QStringLiteral(", ") + zetaText("at A (tip)", ends.atActiveTip[Gear::Wheel]),
                       kText, 11});
    if (least < kLowest)
        s.texts.push_back({QPointF(s.plot.right(), keyY + 18), QStringLiteral("values below -10 not drawn"), kText, 10,
                           TextAnchor::End});
    if (noteWithoutBD)
        s.texts.push_back({QPointF(s.plot.left(), keyY + 36),
                           QStringLiteral("contact ratio outside 1 to 2: no points B and D"), kText, 10});
    return s;
}

DiagramScene blockingContourScene(const BlockingContour& contour, double width, double height)
{
    DiagramScene s = emptyScene(width, height, QStringLiteral("Blocking contour"), QString());
    s.texts.clear();
    s.texts.push_back({QPointF(s.width / 2, 22),
                       QStringLiteral("Blocking contour (") + (contour.internal ? QStringLiteral("internal pair")
                                                                                : QStringLiteral("external pair"))
                           + QStringLiteral(")"),
                       kText, 14, TextAnchor::Middle});
    constexpr double kKeyWidth = 190;
    // A plot as large as the window allows beside the key, no more than a
    // third longer one way than the other.
    const double across = std::max(60.0, s.width - kKeyWidth - 80);
    // The floors of 60 px keep the plot from vanishing in a small window: at the least width of
    // 200 the key alone leaves -70 px across.
    const double up = std::max(60.0, s.height - 100);
    // A scene of 1200 by 600 has 930 px across and 500 up, so the width is cut to 4/3 of 500,
    // about 667 px. At a width of 900 the 630 px across are within that and stay.
    s.plot = QRectF(66, 40, std::min(across, 4.0 / 3 * up), std::min(up, 4.0 / 3 * across));
    const ContourDomain& d = contour.domain;
    s.xMin = d.x1Min;
    s.xMax = d.x1Max;
    s.yMin = d.x2Min;
    s.yMax = d.x2Max;

    // The shading: each grid cell in 8 x 8 parts, each part's verdict from the
    // margins interpolated between the cell's corners (those of pairs that
    // mesh), the critical sums exactly.
    const ContourGrid& grid = contour.grid;
    const int n = grid.count;
    constexpr int kParts = 8;
    // Two nodes a side are the least that form a cell, and n - 1 divides below. A grid whose
    // sample count does not match gives no shading, while the axes, curves and key are still
    // drawn.
    if (n >= 2 && static_cast<int>(grid.samples.size()) == n * n) {
        const double cellX = (d.x1Max - d.x1Min) / (n - 1);
        const double cellY = (d.x2Max - d.x2Min) / (n - 1);
        // Three cell diagonals, in units of x1 and x2: cells of 0.1 by 0.1 give 0.42. Within this
        // distance the side of a traced curve overrides the interpolated margin.
        const double nearCurve = 3 * std::hypot(cellX, cellY);
        for (int j = 0; j + 1 < n; ++j) {
            for (int pj = 0; pj < kParts; ++pj) {
                // Parts are judged at their centres, so the first lies at 1/16 of the cell. Each
                // row of parts across the whole plot is handled as one strip, in which neighbours
                // with the same verdict merge into one rectangle.
                const double v = (pj + 0.5) / kParts;
                const double x2 = d.x2Min + (j + v) * cellY;
                int runStart = -1;
                ContourVerdict runVerdict = ContourVerdict::Fails;
                // Adds the strip's current run, from runStart up to but not including endIndex.
                // Failing runs add nothing and stay white like the background. With cells 0.1
                // wide, parts 3 to 10 closed at index 11 reach from 0.0375 to 0.1375 past the left
                // edge.
                const auto closeRun = [&](int endIndex) {
                    if (runStart < 0 || runVerdict == ContourVerdict::Fails)
                        return;
                    const double xa = d.x1Min + runStart * cellX / kParts;
                    const double xb = d.x1Min + endIndex * cellX / kParts;
                    const double ya = d.x2Min + (j * kParts + pj) * cellY / kParts;
                    const double yb = ya + cellY / kParts;
                    s.rects.push_back({QRectF(s.toPixel(xa, yb), s.toPixel(xb, ya)),
                                       runVerdict == ContourVerdict::Ok ? kAdmissible : kWarningRegion});
                };
                for (int i = 0; i + 1 < n; ++i) {
                    for (int pi = 0; pi < kParts; ++pi) {
                        const double u = (pi + 0.5) / kParts;
                        const double x1 = d.x1Min + (i + u) * cellX;
                        // The order of the corners has to match that of the weights below: left
                        // and right at the lower edge, then left and right at the upper one.
                        const std::array<const ContourSample*, 4> corners{&grid.sample(i, j), &grid.sample(i + 1, j),
                                                                           &grid.sample(i, j + 1),
                                                                           &grid.sample(i + 1, j + 1)};
                        const std::array<double, 4> weights{(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
                        ContourSample part;
                        double validWeight = 0;
                        for (int c = 0; c < 4; ++c)
                            if (corners[c]->valid)
                                validWeight += weights[c];
                        // A part's centre lies strictly inside the cell, so all four weights are
                        // positive and a single valid corner is enough to make the part valid.
                        part.valid = validWeight > 0;
                        for (std::size_t k = 0; k < kContourLimitCount && part.valid; ++k) {
                            // Corners without this margin are left out and the rest reweighted.
                            // Margins of 0.4 and -0.2 with weights 0.3 and 0.1 give 0.10 / 0.4 =
                            // 0.25. With no such corner the margin stays unset.
                            double sum = 0, w = 0;
                            for (int c = 0; c < 4; ++c)
                                if (corners[c]->valid && corners[c]->margins[k]) {
                                    sum += weights[c] * *corners[c]->margins[k];
                                    w += weights[c];
                                }
                            if (w > 0)
                                part.margins[k] = sum / w;
                        }
                        // Near a traced curve its side says, as the cell's
                        // corners cannot.
                        for (std::size_t k = 0; k < kContourLimitCount && part.valid; ++k) {
                            // Comes after the interpolation in order to replace it. The result has
                            // a sign but no distance, so 1 and -1 stand for kept and passed;
                            // without an answer the interpolated margin remains.
                            const std::optional<bool> kept = keptBesideCurves(
                                contour, static_cast<ContourLimit>(k), {x1, x2}, nearCurve);
                            if (kept)
                                part.margins[k] = *kept ? 1.0 : -1.0;
                        }
                        // Set last, so the exact value wins over both the interpolation and the
                        // traced curves. The sign turns with the kind of pair: with xlim = -0.5
                        // and x1 + x2 = 0.2 the margin is 0.7 for an external pair and -0.7 for an
                        // internal one.
                        if (contour.xlim)
                            part.margins[static_cast<std::size_t>(ContourLimit::CriticalSum)]
                                = contour.internal ? *contour.xlim - (x1 + x2) : x1 + x2 - *contour.xlim;
                        if (contour.cutterX2Limit)
                            part.margins[static_cast<std::size_t>(ContourLimit::CutterCriticalSum)]
                                = *contour.cutterX2Limit - x2;
                        const ContourVerdict verdict = contourVerdict(part);
                        // Counts parts across the whole strip: part 3 of cell 2 has index 19. The
                        // run must be closed before its start and verdict are replaced, because
                        // closeRun reads both.
                        const int index = i * kParts + pi;
                        if (runStart < 0 || verdict != runVerdict) {
                            closeRun(index);
                            runStart = index;
                            runVerdict = verdict;
                        }
                    }
                }
                // No change of verdict ends the last run, so it is closed at the right edge of the
                // grid.
                closeRun((n - 1) * kParts);
            }
        }
    }
    addAxes(s, QStringLiteral("x1 (pinion)"), QStringLiteral("x2 (wheel)"));

    // The curves, each with short ticks on the side where its limit is
    // passed, its name beside it where there is room, and the key of the
    // limits shown.
    std::array<bool, kContourLimitCount> shown{};
    // Runs parallel to drawnCurves: the same index means the same curve, here in pixels and there
    // in x1 and x2. The points match one to one, so a segment found by walking the pixels also
    // names the segment in the plane.
    std::vector<std::pair<ContourLimit, QVector<QPointF>>> drawn;
    std::vector<const ContourCurve*> drawnCurves;
    const double toPixelX = s.plot.width() / (s.xMax - s.xMin);
    const double toPixelY = s.plot.height() / (s.yMax - s.yMin);
    // The unit vector [px] from a segment of a curve to the side where its
    // limit is passed.
    const auto passedSide = [&](const ContourCurve& c, std::size_t segment) {
        const ContourPoint& a = c.points[segment];
        const ContourPoint& b = c.points[segment + 1];
        // The left normal of a step (dx1, dx2) is (-dx2, dx1), and the second part changes sign
        // again because pixels count downward. A curve running to the right with its kept side on
        // the left gives (0, +1) in pixels, which points down, to the passed side. Two equal
        // points give a null vector, which callers must expect.
        const double side = c.keptOnLeft ? -1 : 1;
        const QPointF toward(-side * (b.x2 - a.x2) * toPixelX, -side * (b.x1 - a.x1) * toPixelY);
        const double length = std::hypot(toward.x(), toward.y());
        return length > 0 ? QPointF(toward / length) : QPointF();
    };
    for (const ContourCurve& c : contour.curves) {
        DiagramLine line{{}, limitColour(c.limit), 2, contourLimitInfo(c.limit).beyond == ContourVerdict::Warning,
                         false};
        for (const ContourPoint& p : c.points)
            line.points.push_back(s.toPixel(p.x1, p.x2));
        // A curve with fewer than two points is skipped before it is marked as shown, so it gets
        // no key entry, and passedSide can rely on having a segment.
        if (line.points.size() < 2)
            continue;
        s.lines.push_back(line);
        shown[static_cast<std::size_t>(c.limit)] = true;
        drawn.emplace_back(c.limit, line.points);
        drawnCurves.push_back(&c);
        // The ticks: the normal of the segment in the plane, to the side
        // passed, carried into pixels by the plot's scales.
        constexpr double kTickSpacing = 18;  // px
        constexpr double kTickLength = 4;    // px
        const Walk walk(line.points);
        // Ticks sit in the middle of equal stretches: 100 px give five, at 9, 27, 45, 63 and 81
        // px. The cap of 400 covers the first 7200 px of a curve.
        const int ticks = std::min(static_cast<int>(walk.length() / kTickSpacing), 400);
        const QRectF inside = s.plot.adjusted(1, 1, -1, -1);
        for (int k = 0; k < ticks; ++k) {
            const auto [at, segment] = walk.at((k + 0.5) * kTickSpacing);
            const QPointF toward = passedSide(c, static_cast<std::size_t>(segment));
            if (toward.isNull())
                continue;
            const QPointF end = at + kTickLength * toward;
            if (inside.contains(at) && inside.contains(end))
                s.lines.push_back({{at, end}, limitColour(c.limit), 1.2});
        }
    }
    const auto curvesThrough = [&](const QRectF& box) {
        int n = 0;
        for (const auto& [limit, points] : drawn)
            n += crosses(points, box) ? 1 : 0;
        return n;
    };
    // Boxes already given away. The order of filling sets the priority: first the current pair's
    // mark, then its coordinates, then the names in the order of the curves, each avoiding those
    // before it.
    std::vector<QRectF> taken;
    const auto free = [&](const QRectF& box) {
        if (!s.plot.adjusted(2, 2, -2, -2).contains(box))
            return false;
        for (const QRectF& t : taken)
            if (t.intersects(box))
                return false;
        return true;
    };

    // The current pair's mark and its coordinates, at the one of six places
    // that the fewest curves run through.
    const QPointF here = s.toPixel(contour.current.x1, contour.current.x2);
    // Outside the domain the point would fall beyond the plot, so neither the mark nor its
    // coordinates are drawn.
    if (d.contains(contour.current)) {
        s.markers.push_back({here, QColor(0, 0, 0), 5});
        taken.push_back(QRectF(here - QPointF(6, 6), QSizeF(12, 12)));
        const QString coordinates = QStringLiteral("(") + number(contour.current.x1, 4) + QStringLiteral(", ")
            + number(contour.current.x2, 4) + QStringLiteral(")");
        const std::array<DiagramText, 6> places{{
            {here + QPointF(8, -6), coordinates, kText, 11, TextAnchor::Start, false, true},
            {here + QPointF(8, 16), coordinates, kText, 11, TextAnchor::Start, false, true},
            {here + QPointF(-8, -6), coordinates, kText, 11, TextAnchor::End, false, true},
            {here + QPointF(-8, 16), coordinates, kText, 11, TextAnchor::End, false, true},
            {here + QPointF(0, 22), coordinates, kText, 11, TextAnchor::Middle, false, true},
            {here + QPointF(0, -10), coordinates, kText, 11, TextAnchor::Middle, false, true},
        }};
        // The free place that the fewest curves run through.
        const DiagramText* chosen = &places[0];
        // The first place stays chosen when none of the six is free, so the coordinates are
        // written in any case. The strict comparison below lets an earlier place win a tie, which
        // makes the order of the list a preference.
        int fewest = std::numeric_limits<int>::max();
        for (const DiagramText& t : places) {
            if (!free(textBox(t)))
                continue;
            const int through = curvesThrough(textBox(t));
            if (through < fewest) {
                fewest = through;
                chosen = &t;
            }
        }
        s.texts.push_back(*chosen);
        taken.push_back(textBox(*chosen));
    }

    // Each curve's name beside it on the side kept (the ticks are on the
    // other), in its colour over a white outline: at the first of some
    // places along it where the name meets no other name and, if it can, no
    // other curve.
    for (std::size_t c = 0; c < drawn.size(); ++c) {
        const auto& [limit, points] = drawn[c];
        const Walk walk(points);
        const QString mark = limitMark(limit);
        const double w = textWidth(mark, 10);
        // A curve shorter than its name gets none and is left to the key. "xlim" is estimated at 4
        // x 5.8 = 23.2 px, so its curve must be at least 33.2 px long.
        if (walk.length() < w + 10)
            continue;
        // Holds the first free place until one turns up that no other curve crosses, which then
        // replaces it and ends the search. A clean place is used even when the same mark stands
        // elsewhere, so separate branches of one limit can each carry their name.
        std::optional<DiagramText> best;
        bool clean = false;
        for (const double f : {0.5, 0.3, 0.7, 0.15, 0.85, 0.4, 0.6, 0.08, 0.92}) {
            const auto [at, segment] = walk.at(f * walk.length());
            const QPointF kept = -1 * passedSide(*drawnCurves[c], static_cast<std::size_t>(segment));
            // Far enough along the normal that the name's box clears the line.
            const double away = 3 + std::abs(kept.x()) * (w / 2 + 2) + std::abs(kept.y()) * 7;
            // For "xlim" beside a vertical curve the distance is 3 + 11.6 + 2 = 16.6 px; half the
            // box is 13.6 px wide, which leaves 3 px free. The 3.5 px lower the baseline so that
            // the letters, not their foot, are centred on the point.
            const DiagramText t{at + away * kept + QPointF(0, 3.5), mark, limitColour(limit).darker(130), 10,
                                TextAnchor::Middle, false, true};
            const QRectF box = textBox(t);
            if (!free(box))
                continue;
            bool crossing = false;
            // Compared by index, not by limit, so another branch of the same limit counts as a
            // foreign curve too.
            for (std::size_t o = 0; o < drawn.size() && !crossing; ++o)
                crossing = o != c && crosses(drawn[o].second, box);
            if (!crossing) {
                best = t;
                clean = true;
                break;
            }
            if (!best)
                best = t;
        }
        // A name across another curve reads as that one's: only where there
        // is no other place, and not on a curve of a limit named already.
        if (!best || (!clean && limitNamed(s, mark)))
            continue;
        s.texts.push_back(*best);
        taken.push_back(textBox(*best));
    }

    double keyY = s.plot.top() + 8;
    const double keyX = s.plot.right() + 16;
    // Going through the limits instead of the curves lists a limit once however many branches it
    // has, and keeps the order of the enumeration.
    for (std::size_t k = 0; k < kContourLimitCount; ++k) {
        if (!shown[k])
            continue;
        const auto limit = static_cast<ContourLimit>(k);
        const ContourLimitInfo& info = contourLimitInfo(limit);
        s.lines.push_back({{QPointF(keyX, keyY - 4), QPointF(keyX + 24, keyY - 4)}, limitColour(limit), 2,
                           info.beyond == ContourVerdict::Warning});
        s.texts.push_back({QPointF(keyX + 30, keyY), QString::fromUtf8(info.label.data(), info.label.size()), kText,
                           11});
        keyY += 18;
    }
    keyY += 8;
    // The ticks' meaning, drawn as on a curve.
    s.lines.push_back({{QPointF(keyX, keyY - 7), QPointF(keyX + 24, keyY - 7)}, kAxis, 2});
    for (double tx : {keyX + 5, keyX + 12, keyX + 19})
        s.lines.push_back({{QPointF(tx, keyY - 7), QPointF(tx, keyY - 2)}, kAxis, 1.2});
    s.texts.push_back({QPointF(keyX + 30, keyY), QStringLiteral("ticks on the side passed"), kText, 11});
    keyY += 18;
    s.rects.push_back({QRectF(keyX, keyY - 10, 24, 10), kAdmissible});
    s.texts.push_back({QPointF(keyX + 30, keyY), QStringLiteral("every limit kept"), kText, 11});
    keyY += 18;
    s.rects.push_back({QRectF(keyX, keyY - 10, 24, 10), kWarningRegion});
    s.texts.push_back({QPointF(keyX + 30, keyY), QStringLiteral("a warning's limit passed"), kText, 11});
    keyY += 26;

    // Taken from the current pair's own sample, not from the shading, so it is written even when
    // the pair lies outside the plotted domain.
    const ContourVerdict verdict = contourVerdict(contour.currentSample);
    s.texts.push_back({QPointF(keyX, keyY),
                       QStringLiteral("this pair: ")
                           + (verdict == ContourVerdict::Ok        ? QStringLiteral("every limit kept")
                                  : verdict == ContourVerdict::Warning ? QStringLiteral("warning")
                                                                      : QStringLiteral("fails")),
                       kText, 11});
    s.texts.push_back({QPointF(keyX, keyY + 18), QStringLiteral("click to set x1, x2"), kText, 10});
    return s;
}

void paintScene(QPainter& painter, const DiagramScene& scene)
{
    // Render hints, pen, brush and font are all changed below; the matching restore hands the
    // painter back as it came.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(0, 0, scene.width, scene.height), Qt::white);
    // The shading's rectangles meet edge to edge: smoothed, each edge would
    // show as a faint line.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DiagramRect& r : scene.rects)
        painter.fillRect(r.rect, r.colour);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const DiagramLine& l : scene.lines) {
        QPen pen(l.colour, l.width);
        if (l.dashed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (l.closed)
            painter.drawPolygon(l.points.data(), static_cast<int>(l.points.size()));
        else
            painter.drawPolyline(l.points.data(), static_cast<int>(l.points.size()));
    }
    // Markers come after the lines so that their white filling covers the curves beneath, and
    // texts come last so that nothing is drawn over them.
    for (const DiagramMarker& m : scene.markers) {
        painter.setPen(QPen(m.colour, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(m.at, m.radius, m.radius);
    }
    for (const DiagramText& t : scene.texts) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(static_cast<int>(std::lround(t.size)));
        painter.setFont(font);
        painter.setPen(t.colour);
        // Measured with the real font, unlike the estimate used for the layout, so a text can come
        // out somewhat narrower or wider than the box kept free for it.
        const double w = painter.fontMetrics().horizontalAdvance(t.text);
        const double shift = t.anchor == TextAnchor::Start ? 0 : t.anchor == TextAnchor::Middle ? -w / 2 : -w;
        if (t.vertical) {
            // Moving the origin to the text's place before turning makes the text run upward
            // through that place, and the anchor's shift then acts along the text.
            painter.save();
            painter.translate(t.at);
            painter.rotate(-90);
            painter.drawText(QPointF(shift, 0), t.text);
            painter.restore();
        } else if (t.halo) {
            // The white outline is stroked first and the letters filled over it. In the other
            // order the 4 px stroke, 2 px of it inside the letters, would eat into their shape.
            QPainterPath path;
            path.addText(t.at + QPointF(shift, 0), font, t.text);
            painter.strokePath(path, QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(path, t.colour);
        } else {
            painter.drawText(t.at + QPointF(shift, 0), t.text);
        }
    }
    painter.restore();
}

QImage sceneImage(const DiagramScene& scene)
{
    // Built from the scene's own size at one image pixel per scene unit; the clamping in
    // emptyScene keeps scenes from the builders within 4000 by 4000.
    QImage image(static_cast<int>(std::lround(scene.width)), static_cast<int>(std::lround(scene.height)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintScene(painter, scene);
    return image;
}

namespace {

// A value that is not finite is written as 0.00, since "nan" or "inf" is no number in SVG and
// could spoil the element it stands in.
std::string svgNumber(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(v) ? v : 0.0);
    return buffer;
}

std::string svgColour(const QColor& c) { return c.name(QColor::HexRgb).toStdString(); }

std::string escaped(const QString& text) { return markupEscaped(text.toStdString()); }

}  // namespace

std::string sceneSvg(const DiagramScene& scene)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << svgNumber(scene.width) << "\" height=\""
        << svgNumber(scene.height) << "\" viewBox=\"0 0 " << svgNumber(scene.width) << ' ' << svgNumber(scene.height)
        << "\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // Rectangles, lines, markers and texts follow in the order paintScene uses, because SVG also
    // paints later elements over earlier ones.
    for (const DiagramRect& r : scene.rects)
        out << "<rect x=\"" << svgNumber(r.rect.left()) << "\" y=\"" << svgNumber(r.rect.top()) << "\" width=\""
            << svgNumber(r.rect.width()) << "\" height=\"" << svgNumber(r.rect.height()) << "\" fill=\""
            << svgColour(r.colour) << "\"/>\n";
    for (const DiagramLine& l : scene.lines) {
        out << '<' << (l.closed ? "polygon" : "polyline") << " fill=\"none\" stroke=\"" << svgColour(l.colour)
            << "\" stroke-width=\"" << svgNumber(l.width) << '"';
        if (l.dashed)
            out << " stroke-dasharray=\"6,4\"";
        out << " points=\"";
        for (const QPointF& p : l.points)
            out << svgNumber(p.x()) << ',' << svgNumber(p.y()) << ' ';
        out << "\"/>\n";
    }
    for (const DiagramMarker& m : scene.markers)
        out << "<circle cx=\"" << svgNumber(m.at.x()) << "\" cy=\"" << svgNumber(m.at.y()) << "\" r=\""
            << svgNumber(m.radius) << "\" fill=\"#ffffff\" stroke=\"" << svgColour(m.colour)
            << "\" stroke-width=\"2\"/>\n";
    for (const DiagramText& t : scene.texts) {
        // The alignment is left to the viewer, which knows the width in the font it really uses,
        // so no shift is computed here.
        const char* anchor = t.anchor == TextAnchor::Start ? "start" : t.anchor == TextAnchor::Middle ? "middle" : "end";
        out << "<text x=\"" << svgNumber(t.at.x()) << "\" y=\"" << svgNumber(t.at.y())
            << "\" font-family=\"Liberation Sans, sans-serif\" font-size=\"" << svgNumber(t.size) << "\" fill=\""
            << svgColour(t.colour) << "\" text-anchor=\"" << anchor << '"';
        // SVG normally paints the stroke over the fill; paint-order reverses that, so the outline
        // lies behind the letters as in paintScene.
        if (t.halo)
            out << " stroke=\"#ffffff\" stroke-width=\"4\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
        // Turning about the text's own position does what the translation and rotation do in
        // paintScene.
        if (t.vertical)
            out << " transform=\"rotate(-90 " << svgNumber(t.at.x()) << ' ' << svgNumber(t.at.y()) << ")\"";
        out << '>' << escaped(t.text) << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}

namespace {

std::string csvNumber(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return buffer;
}

// An absent value becomes an empty field, so the row keeps its number of columns and cannot be
// read as zero.
std::string csvOptional(const std::optional<double>& v) { return v ? csvNumber(*v) : std::string(); }

}  // namespace

std::string specificSlidingCsv(const PairDesign& design, const PairResults& results)
{
    std::ostringstream out;
    const std::optional<ContactPathPoints> points = contactPathPoints(design, results);
    // The answer is still a readable file with one remark line, not an empty string.
    if (!points) {
        out << "# no path of contact\n";
        return out.str();
    }
    out << "# specific sliding along the path of contact; distance from A along the line of action [mm]\n";
    out << "distance_from_A,zeta1,zeta2\n";
    // Sampled at 201 points against the diagram's 241, so the rows are not the very points of the
    // drawn curve. No value is cut off here, while the diagram clips to its range.
    for (const SlidingAtPoint& p : specificSlidingCurve(*points, 201))
        out << csvNumber(p.fromT1 - points->a) << ',' << csvOptional(p.zeta[Gear::Pinion]) << ','
            << csvOptional(p.zeta[Gear::Wheel]) << '\n';
    // The blank line separates a second table with columns of its own. Its rows go by name, not by
    // distance as the marks in the diagram do, and B and D are left out when they are not in
    // order.
    out << "\npoint,distance_from_A\n";
    out << "A," << csvNumber(0) << "\n";
    if (points->singleContactPointsInOrder())
        out << "B," << csvNumber(points->b - points->a) << "\n";
    out << "C," << csvNumber(points->c - points->a) << "\n";
    if (points->singleContactPointsInOrder())
        out << "D," << csvNumber(points->d - points->a) << "\n";
    out << "E," << csvNumber(points->e - points->a) << "\n";
    return out.str();
}

std::string blockingContourCsv(const BlockingContour& contour)
{
    std::ostringstream out;
    out << "# blocking contour in the x1-x2 plane; current pair x1 = " << csvNumber(contour.current.x1)
        << ", x2 = " << csvNumber(contour.current.x2) << '\n';
    bool first = true;
    for (const ContourCurve& c : contour.curves) {
        // The blank line goes between curves and not before the first, so each curve forms a block
        // of its own with its remark and column heads.
        if (!first)
            out << '\n';
        first = false;
        const ContourLimitInfo& info = contourLimitInfo(c.limit);
        // The side holds only for the order in which the points are written, so reversing the rows
        // would turn left into right.
        out << "# " << info.id << ": " << info.label << "; kept on the " << (c.keptOnLeft ? "left" : "right")
            << " of the curve as its rows run (x1 to the right, x2 upward)\n";
        out << "x1,x2\n";
        for (const ContourPoint& p : c.points)
            out << csvNumber(p.x1) << ',' << csvNumber(p.x2) << '\n';
    }
    return out.str();
}

}  // namespace trovana
