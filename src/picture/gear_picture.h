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

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>

#include <optional>

#include <string>
#include <vector>

namespace trovana {

// The line the picture shows when the pair has teeth to draw but none of
// them lies in the picture (the view moved off, or a changed pair drawn in
// the view kept from the one before).
inline constexpr const char* kPairOutOfViewHint
    = "No tooth is in the picture: click the picture and press Home to see the pair again.";

struct GearPairState;
struct ViewState;

// The main window's picture: its styles and overlays, the colouring mode's
// frozen picture and fills, and the messages held back from the paint. It
// reads the pair's design and results, keeps the zone's contact line in the
// pair's view, and writes the results only through the tooth generators
// (see ToothGeneration).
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

    // In colouring mode the picture is frozen: the first paint keeps what
    // the bitmap shows, and every paint after it shows that picture, fills
    // included, with the overlays over it. The overlays are not part of the
    // frozen picture, so a rule or a window frame leaves no trace in it.
    // Leaving the mode drops the frozen picture and any fill waiting.
    void setColouringMode(bool on);
    bool colouringMode() const { return m_colouringMode; }

    // How a fill colours: its colour, and whether it fills only an area of
    // the background colour or the area of whatever colour it hits.
    // Set by the colouring window.
    enum class FillTarget { BackgroundOnly, ClickedColour };
    struct FillStyle {
        QColor colour{255, 255, 255};
        FillTarget target = FillTarget::BackgroundOnly;
    };
    void setFillStyle(const FillStyle& style) { m_fillStyle = style; }
    const FillStyle& fillStyle() const { return m_fillStyle; }

    // A fill at this paint-box pixel waits for the next paint in colouring
    // mode, which performs it once. A repaint request drops it.
    void requestFill(QPoint at) { m_pendingFill = at; }
    void clearPendingFill() { m_pendingFill.reset(); }
    bool fillPending() const { return m_pendingFill.has_value(); }

    // The paint handler: unless in colouring mode, the bitmap is filled with
    // the background colour and the pair composed into it (nothing while
    // inputError is 1); in colouring mode it shows the frozen picture after
    // the fill that waits. Then the overlays. Returns the fault that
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

    // Holds the messages and requests of one paint until it is over.
    class DeferringReporter : public Reporter {
    public:
        std::vector<Deferred> held;

    protected:
        void showMessage(Caption caption, std::string_view text) override;
        void handleRequest(const Request& request) override;
    };

    void deliver(std::vector<Deferred> held);
    // The frozen picture at the bitmap's size: taken from the bitmap at the
    // first paint of the mode; a bitmap of a new size keeps it at its top
    // left, on the background colour.
    void freeze(const QImage& bitmap);
    void performPendingFill();

    GearPairState& m_state;
    Reporter& m_reporter;
    Appearance m_appearance;
    Overlays m_overlays;
    ToothProfile& m_profile;
    ZoneOfContactPainter m_zoneOfContact;
    bool m_colouringMode = false;
    QImage m_frozen;
    FillStyle m_fillStyle;
    std::optional<QPoint> m_pendingFill;
    std::vector<Deferred> m_lastHeld;
    QObject m_context;  // lifetime of the delivery queued after a paint
};

}  // namespace trovana
