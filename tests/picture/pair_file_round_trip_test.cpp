// Pairs that the windows accept, drawn at random and typed into them, saved
// as REXS files and opened again: the design comes back equal, and every
// outline export of the pair comes back byte for byte.

#include "forms/pair_file.h"
#include "model/number_format.h"
#include "pair/outline.h"
#include "pair/outline_files.h"
#include "picture/rexs_file.h"
#include "support/typed_pairs.h"

#include <QTest>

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
