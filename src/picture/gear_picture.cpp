/*
 * Composes the gear pair into the bitmap at each paint, or in colouring mode shows a kept copy of
 * the picture that clicks fill with colour. The copy is taken from what the bitmap holds when the
 * mode's first paint begins, so it is made and filled before anything is drawn over it; overlays
 * go on last in both modes. Messages met on the way collect in a reporter local to the paint and
 * reach the real one later, from the event loop, unless they repeat those of the paint before.
 */
#include "picture/gear_picture.h"

#include "model/gear_pair_state.h"

#include "picture/canvas.h"
#include "picture/flood_fill.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace trovana {

// Decides, through the vector comparison in deliver(), whether a paint met the same messages as
// the last one; a difference in a field left out here would not get a message shown again.
bool GearPicture::Deferred::operator==(const Deferred& other) const
{
    return isRequest == other.isRequest && caption == other.caption && request.kind == other.request.kind &&
           request.gear == other.request.gear && request.text == other.request.text && text == other.text;
}

void GearPicture::DeferringReporter::showMessage(Caption caption, std::string_view text)
{
    held.push_back({false, caption, Request{}, std::string(text)});
}

void GearPicture::DeferringReporter::handleRequest(const Request& request)
{
    held.push_back({true, Caption::Error, request, std::string()});
}

namespace {

// The hint in one line at the top left, in black or white, whichever stands
// out from the background.
void drawOutOfViewHint(QPainter& painter, const QColor& background)
{
    constexpr int kMargin = 6;
    painter.save();
    painter.setPen(background.lightness() < 128 ? Qt::white : Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString text = QString::fromLatin1(kPairOutOfViewHint);
    // On the background, over any line that runs under it.
    painter.fillRect(QRect(kMargin - 2, kMargin - 1, metrics.horizontalAdvance(text) + 4, metrics.height() + 2),
        background);
    painter.drawText(kMargin, kMargin + metrics.ascent(), text);
    painter.restore();
}

}  // namespace

GearPicture::GearPicture(GearPairState& state, ToothProfile& profile, Reporter& reporter)
    : m_state(state)
    , m_reporter(reporter)
    , m_profile(profile)
{
}

fp::Fault GearPicture::paint(QImage& bitmap, const ViewState& view, int inputError)
{
    // Called inside a guarded action (an export), the drawing's own faults
    // belong to the picture: with the outer guard paused the composition's
    // own guards catch them.
    const fp::GuardPaused paused;

    DeferringReporter reporter;
    fp::Fault fault = fp::Fault::None;
    if (m_colouringMode) {
        // Must precede the fill, which works on m_frozen and needs it at the bitmap's present
        // size.
        freeze(bitmap);
        performPendingFill();
    }
    {
        QPainter painter(&bitmap);
        if (m_colouringMode) {
            painter.drawImage(0, 0, m_frozen);
        } else {
            painter.fillRect(bitmap.rect(), m_appearance.backgroundColour);
            Canvas canvas{painter, m_appearance, view};
            ToothGeneration generation(m_state, reporter, m_profile);
            fault = composePicture(
                canvas, m_state.design, m_state.results, m_state.view, generation, inputError, m_zoneOfContact);
            // Goes to the holding reporter, so a fault too is shown after the paint and counts in
            // the comparison with the last one.
            fp::reportFault(reporter, fault);
            const bool teethToDraw = m_state.design.gear(Gear::Pinion).teethDrawn > 0
                || m_state.design.gear(Gear::Wheel).teethDrawn > 0;
            if (fault == fp::Fault::None && inputError != 1 && teethToDraw && canvas.teethShown == 0)
                drawOutOfViewHint(painter, m_appearance.backgroundColour);
        }
        drawOverlays(painter, m_overlays);
    }
    deliver(std::move(reporter.held));
    return fault;
}

void GearPicture::setColouringMode(bool on)
{
    m_colouringMode = on;
    // A null image is what makes the next freeze() take a new copy.
    m_frozen = QImage();
    m_pendingFill.reset();
}

void GearPicture::freeze(const QImage& bitmap)
{
    if (m_frozen.isNull()) {
        m_frozen = bitmap.convertToFormat(QImage::Format_RGB32);
        return;
    }
    if (m_frozen.size() == bitmap.size())
        return;
    QImage resized(bitmap.size(), QImage::Format_RGB32);
    resized.fill(m_appearance.backgroundColour);
    // Shrinking crops for good: going from 800 to 400 pixels wide and back leaves the right half
    // in the background colour.
    QPainter(&resized).drawImage(0, 0, m_frozen);
    m_frozen = resized;
}

void GearPicture::performPendingFill()
{
    if (!m_pendingFill)
        return;
    const QPoint at = *m_pendingFill;
    // Performed once: a repaint without a new click (another window moved
    // away) must not fill again, perhaps in a colour chosen since.
    m_pendingFill.reset();
    if (!m_frozen.rect().contains(at))
        return;
    // With BackgroundOnly, a click on any other colour fills nothing, since the seed then differs
    // from the target.
    const QRgb target = m_fillStyle.target == FillTarget::BackgroundOnly ? m_appearance.backgroundColour.rgb()
                                                                          : m_frozen.pixel(at);
    floodFill(m_frozen, at, target, m_fillStyle.colour.rgb());
}

void GearPicture::deliver(std::vector<Deferred> held)
{
    if (held == m_lastHeld)
        return;
    // Kept even when empty: paints meeting A, A, nothing, A deliver A at the first and the last.
    m_lastHeld = held;
    if (held.empty())
        return;
    // m_context is destroyed with this object, which cancels a call still queued, so the captured
    // this stays valid.
    QTimer::singleShot(0, &m_context, [this, held = std::move(held)] {
        for (const Deferred& d : held) {
            if (d.isRequest)
                m_reporter.request(d.request);
            else
                m_reporter.message(d.caption, d.text);
        }
    });
}

}  // namespace trovana
