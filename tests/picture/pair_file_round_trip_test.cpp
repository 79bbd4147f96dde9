// Pairs that the windows accept, drawn at random and typed into them, saved
// as REXS files and opened again: the design comes back equal, and every
// outline export of the pair comes back byte for byte.

#include "cutter/shaper_cutter.h"
#include "forms/pair_file.h"
#include "forms/pair_inputs.h"
#include "model/number_format.h"
#include "pair/outline.h"
#include "pair/outline_files.h"
#include "picture/rexs_file.h"
#include "support/recording_reporter.h"

#include "pair/random_pairs.h"

#include <QTest>

#include <random>

using namespace trovana;
using namespace trovana::testing;

namespace {

// A coarser chord than the default keeps the many outlines quick; every
// point still comes from the pair's results.
constexpr double kTolerance = 0.01;

constexpr OutlineSelection kSelections[] = {OutlineSelection::Pinion, OutlineSelection::Wheel,
                                            OutlineSelection::BothInMesh, OutlineSelection::PinionTooth,
                                            OutlineSelection::WheelTooth};

// The export of a selection as the file holds it, or its refusal.
std::string exportText(const GearPairState& s, OutlineSelection selection)
{
    OutlineResult outline;
    const fp::Fault fault = fp::runGuarded(
        [&] { outline = buildOutline(s.design, s.results, s.view, selection, kTolerance); });
    if (fault != fp::Fault::None)
        return "fault " + std::string(fp::faultText(fault));
    if (!outline.ok())
        return "refused: " + outline.error;
    return dxfText(outline, pairDescription(s.design), "Trovana");
}

// One design typed into the windows: the inputs and their texts, in a
// designer's order.
struct Typed {
    std::vector<std::pair<PairInput, std::string>> inputs;
    std::string description;
};

PairInput field(Field f) { return {PairInputKind::Field, f, Gear::Pinion}; }
PairInput ofGear(PairInputKind kind, Gear g) { return {kind, Field::PinionTeeth, g}; }
PairInput of(PairInputKind kind) { return {kind, Field::PinionTeeth, Gear::Pinion}; }

class Designs {
public:
    explicit Designs(unsigned seed)
        : m_sampler(seed)
        , m_rng(seed)
    {
    }

    Typed draw()
    {
        const RandomPair pair = m_sampler.draw();
        const PairDesign& d = pair.state.design;
        Typed t;
        t.description = pair.description;
        auto add = [&](PairInput input, const std::string& text) { t.inputs.emplace_back(input, text); };
        auto number = [&](PairInput input, double v) { add(input, exactText(v)); };
        const bool internal = d.internal();
        number(field(Field::PinionTeeth), d.gear(Gear::Pinion).z);
        number(field(Field::WheelTeeth), d.gear(Gear::Wheel).z);
        number(field(Field::NormalModule), d.mn);
        number(field(Field::HelixAngle), d.betaDeg);
        number(field(Field::PressureAngle), d.alfanDeg);
        for (Gear g : kBothGears)
            number(field(gearField(GearInput::Addendum, g)), d.gear(g).ha);
        for (Gear g : kBothGears)
            number(field(gearField(GearInput::Clearance, g)), d.gear(g).c);
        for (Gear g : kBothGears)
            number(field(gearField(GearInput::Shift, g)), d.gear(g).x);
        for (Gear g : kBothGears) {
            if (g == Gear::Wheel && internal)
                continue;
            number(field(gearField(GearInput::RootRadius, g)), d.gear(g).rof);
            const RackTool& tool = d.gear(g).tool;
            if (tool.chamferOn) {
                number(ofGear(PairInputKind::Chamfer, g), tool.alfaKP0 * 180 / kPi);
                number(ofGear(PairInputKind::ChamferHeight, g), tool.hFfP0);
            }
            if (tool.protuberanceOn) {
                number(ofGear(PairInputKind::ProtuberanceHeight, g), tool.hFaP0);
                number(ofGear(PairInputKind::Protuberance, g), tool.prP0);
            }
        }
        if (internal) {
            number(of(PairInputKind::CutterTeeth), pair.z0);
            number(of(PairInputKind::CutterShift), pair.x0);
            if (pair.tip == CutterTip::FullyRounded)
                add(of(PairInputKind::CutterFullRounding), "on");
            else if (pair.tip == CutterTip::Rounded)
                m_roundedShare = pair.radiusShare;
        }
        if (chance(0.5))
            number(of(PairInputKind::FaceWidth), uniform(5, 120));
        if (chance(0.5))
            add(of(PairInputKind::Hand), chance(0.5) ? "right" : "left");
        if (chance(0.3))
            number(field(Field::PinionTipDiameter), d.gear(Gear::Pinion).da + uniform(-0.5, 0.2) * d.mn);
        if (chance(0.2))
            number(field(Field::RotationStep), uniform(0.1, 10));
        if (chance(0.2))
            number(field(Field::PinionTeethDrawn), std::round(uniform(0, 6)));
        if (chance(0.6)) {
            static const char* const methods[] = {"thinning", "extra-amc", "shift"};
            add(of(PairInputKind::BacklashMethod), methods[std::uniform_int_distribution<int>(0, 2)(m_rng)]);
            if (chance(0.5))
                add(of(PairInputKind::Thinning), chance(0.5) ? "pinion" : "wheel");
            if (chance(0.5))
                add(of(PairInputKind::Technology), "reground");
            number(field(Field::Backlash), uniform(0.01, 0.3) * d.mn);
        }
        if (chance(0.2))
            add(of(PairInputKind::AngleNotation), "dms");
        if (chance(0.2))
            add(of(PairInputKind::TeethPosition), chance(0.5) ? "start" : "end");
        return t;
    }

    // The share of the full rounding a rounded cutter tip takes, once the
    // cutter is in place; none for the other tips.
    std::optional<double> takeRoundedShare()
    {
        const std::optional<double> share = m_roundedShare;
        m_roundedShare.reset();
        return share;
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

    PairSampler m_sampler;
    std::mt19937 m_rng;
    std::optional<double> m_roundedShare;
};

// A reporter that keeps nothing: refusals are seen through the session.
class Silent : public Reporter {
protected:
    void showMessage(Caption, std::string_view) override {}
    void handleRequest(const Request&) override {}
};

// The pair of the typed inputs, or none when the windows refuse one.
std::optional<GearPairState> typedPair(const Typed& t, std::optional<double> roundedShare)
{
    Silent silent;
    PairInputSession session(silent);
    for (const auto& [input, text] : t.inputs) {
        if (!session.apply(input, text))
            return std::nullopt;
        // A rounded cutter tip, as a share of the full rounding of the cutter
        // now in place.
        if (input.kind == PairInputKind::CutterShift && roundedShare) {
            GearPairState trial = session.state();
            if (fp::runGuarded([&] { computeFullRounding(trial.design, trial.results, silent); }) != fp::Fault::None)
                return std::nullopt;
            if (!session.apply(of(PairInputKind::CutterTipRadius), exactText(*roundedShare * trial.design.cutter.rhoA0)))
                return std::nullopt;
        }
    }
    if (session.lastInputRefused())
        return std::nullopt;
    return session.state();
}

}  // namespace

class PairFileRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void savedAndOpenedGivesTheSameDesignAndOutlines_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("json") << static_cast<int>(RexsForm::Json);
        QTest::newRow("xml") << static_cast<int>(RexsForm::Xml);
    }

    void savedAndOpenedGivesTheSameDesignAndOutlines()
    {
        QFETCH(int, form);
        const unsigned seed = form == static_cast<int>(RexsForm::Json) ? 26 : 2026;
        const int wanted = form == static_cast<int>(RexsForm::Json) ? 240 : 60;
        Designs designs(seed);
        int taken = 0;
        int external = 0, internal = 0;
        int methods[3] = {0, 0, 0};
        for (int attempt = 0; attempt < 6 * wanted && taken < wanted; ++attempt) {
            const Typed t = designs.draw();
            const std::optional<GearPairState> original = typedPair(t, designs.takeRoundedShare());
            if (!original)
                continue;
            ++taken;
            ++(original->design.internal() ? internal : external);
            ++methods[static_cast<int>(original->design.backlash.method)];
            const std::string what = t.description + " | jn " + exactText(original->design.backlash.jn) + " method "
                + std::to_string(static_cast<int>(original->design.backlash.method));

            std::string why;
            const std::optional<RexsModel> model = pairModelToSave(*original, "2027-01-04T10:00:00+00:00", why);
            QVERIFY2(model, (what + ": " + why).c_str());
            const std::string text = rexsText(*model, static_cast<RexsForm>(form));
            const RexsFileReading read = parseRexs(text);
            QVERIFY2(read.model, (what + ": " + read.error).c_str());
            const PairOpening opened = pairFromModel(*read.model, 0);
            QVERIFY2(opened.pair, (what + ": " + opened.refusal).c_str());
            QVERIFY2(opened.ownFile, (what).c_str());
            QVERIFY2(opened.pair->design == original->design, (what).c_str());
            for (OutlineSelection selection : kSelections) {
                // The pair's turn by the keys is no part of the design.
                GearPairState reopened = *opened.pair;
                if (selection == OutlineSelection::BothInMesh)
                    reopened.view = original->view;
                QVERIFY2(exportText(reopened, selection) == exportText(*original, selection),
                         (what + " selection " + std::to_string(static_cast<int>(selection))).c_str());
            }
        }
        QVERIFY2(taken == wanted, ("only " + std::to_string(taken) + " designs were accepted").c_str());
        // The draw covers both kinds of pair and every backlash method.
        QVERIFY(external > 0 && internal > 0);
        QVERIFY(methods[0] > 0 && methods[1] > 0 && methods[2] > 0);
    }
};

QTEST_GUILESS_MAIN(PairFileRoundTripTest)
#include "pair_file_round_trip_test.moc"
