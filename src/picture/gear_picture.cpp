#include "picture/gear_picture.h"

#include "picture/canvas.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

namespace trovana {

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
    {
        QPainter painter(&bitmap);
        if (!m_colouringMode) {
            painter.fillRect(bitmap.rect(), m_appearance.backgroundColour);
            Canvas canvas{painter, m_appearance, view};
            fault = composePicture(canvas, m_state, m_profile, inputError, reporter, m_zoneOfContact);
            fp::reportFault(reporter, fault);
        }
        drawOverlays(painter, m_overlays);
    }
    deliver(std::move(reporter.held));
    return fault;
}

void GearPicture::deliver(std::vector<Deferred> held)
{
    if (held == m_lastHeld)
        return;
    m_lastHeld = held;
    if (held.empty())
        return;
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
