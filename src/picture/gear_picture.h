#pragma once

// The picture of the main window's paint box: every paint recomposes the
// whole picture into the off-screen bitmap (background, the pair, the
// overlays); the paint box then copies it to the screen in one step.
//
// Messages and floating-point faults met while composing are never shown
// from inside the paint: they are handed to the reporter from the event
// loop just after it. A paint that meets exactly the messages of the paint
// before shows none of them, so a fault that every repaint meets again is
// reported once, not in an endless row of boxes.

#include "model/reporter.h"
#include "model/tooth_points.h"
#include "picture/composition.h"
#include "picture/element_styles.h"
#include "picture/overlays.h"

#include <QObject>

#include <string>
#include <vector>

class QImage;

namespace trovana {

struct GearPairState;
struct ViewState;

class GearPicture {
public:
    // `profile` holds the point sets of the gear generated last; messages
    // met while composing go to `reporter` after the paint.
    GearPicture(GearPairState& state, ToothProfile& profile, Reporter& reporter);

    // The styles of the elements, edited by the appearance window.
    Appearance& appearance() { return m_appearance; }
    const Appearance& appearance() const { return m_appearance; }

    // The window-zoom frame and the rule, set by the navigation.
    Overlays& overlays() { return m_overlays; }

    void setZoneOfContact(ZoneOfContactPainter painter) { m_zoneOfContact = std::move(painter); }

    // In colouring mode a paint keeps what the bitmap shows, fills included,
    // and only draws the overlays over it.
    void setColouringMode(bool on) { m_colouringMode = on; }
    bool colouringMode() const { return m_colouringMode; }

    // The paint handler: unless in colouring mode, the bitmap is filled with
    // the background colour and the pair composed into it (nothing while
    // inputError is 1); then the overlays. Returns the fault that
    // stopped the composition, if any.
    fp::Fault paint(QImage& bitmap, const ViewState& view, int inputError);

private:
    // A message or request held back until the paint is over.
    struct Deferred {
        bool isRequest = false;
        Caption caption = Caption::Error;
        Request request{};
        std::string text;
        bool operator==(const Deferred& other) const;
    };

    class DeferringReporter : public Reporter {
    public:
        std::vector<Deferred> held;

    protected:
        void showMessage(Caption caption, std::string_view text) override;
        void handleRequest(const Request& request) override;
    };

    void deliver(std::vector<Deferred> held);

    GearPairState& m_state;
    Reporter& m_reporter;
    Appearance m_appearance;
    Overlays m_overlays;
    ToothProfile& m_profile;
    ZoneOfContactPainter m_zoneOfContact;
    bool m_colouringMode = false;
    std::vector<Deferred> m_lastHeld;
    QObject m_context;  // lifetime of the delivery queued after a paint
};

}  // namespace trovana
