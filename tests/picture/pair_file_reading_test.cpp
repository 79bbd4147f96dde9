// Files written by hand in the shapes other programs write: the pair they
// describe comes out of them, and a broken file is refused with one
// message that names the component, the attribute and the value.

#include "forms/pair_file.h"
#include "model/number_format.h"
#include "picture/rexs_file.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <string>

using namespace trovana;

namespace {

// Two stages as another program writes them: units "", "none" or none for
// the unitless attributes, the helix angles with opposite signs, values
// only on some flanks, the tools through manufacturing steps without an
// order, a minimum and a maximum backlash.
const std::string kTwoStages = R"({"model": {"version": "1.4", "applicationId": "Other gear program",
 "applicationVersion": "3.2", "date": "2026-05-01T08:30:00+02:00",
 "relations": [
  {"id": 1, "type": "stage", "refs": [{"id": 10, "role": "stage"}, {"id": 11, "role": "gear_1"}, {"id": 12, "role": "gear_2"}]},
  {"id": 2, "type": "flank", "refs": [{"id": 11, "role": "gear"}, {"id": 13, "role": "left"}, {"id": 14, "role": "right"}]},
  {"id": 3, "type": "flank", "refs": [{"id": 12, "role": "gear"}, {"id": 15, "role": "left"}, {"id": 16, "role": "right"}]},
  {"id": 4, "type": "manufacturing_step", "refs": [{"id": 13, "role": "workpiece"}, {"id": 17, "role": "tool"}]},
  {"id": 5, "type": "manufacturing_step", "refs": [{"id": 15, "role": "workpiece"}, {"id": 18, "role": "tool"}]},
  {"id": 6, "type": "stage", "refs": [{"id": 20, "role": "stage"}, {"id": 21, "role": "gear_1"}, {"id": 22, "role": "gear_2"}]},
  {"id": 7, "type": "manufacturing_step", "refs": [{"id": 23, "role": "workpiece"}, {"id": 24, "role": "tool"}]},
  {"id": 8, "type": "flank", "refs": [{"id": 22, "role": "gear"}, {"id": 23, "role": "left"}]}
 ],
 "components": [
  {"id": 10, "type": "cylindrical_stage", "name": "First stage", "attributes": [
     {"id": "center_distance", "unit": "mm", "floating_point": 100.5},
     {"id": "common_face_width", "unit": "mm", "floating_point": 30},
     {"id": "minimum_normal_backlash", "unit": "mm", "floating_point": 0.08},
     {"id": "maximum_normal_backlash", "unit": "mm", "floating_point": 0.15}]},
  {"id": 11, "type": "cylindrical_gear", "name": "Pinion", "attributes": [
     {"id": "number_of_teeth", "unit": "", "integer": 19},
     {"id": "normal_module", "unit": "mm", "floating_point": 3},
     {"id": "helix_angle_reference_diameter", "unit": "deg", "floating_point": 12.5},
     {"id": "tip_diameter", "unit": "mm", "floating_point": 65.8}]},
  {"id": 12, "type": "cylindrical_gear", "name": "Wheel", "attributes": [
     {"id": "number_of_teeth", "integer": 46},
     {"id": "normal_module", "unit": "mm", "floating_point": 3.0},
     {"id": "helix_angle_reference_diameter", "unit": "deg", "floating_point": -12.5}]},
  {"id": 13, "type": "cylindrical_gear_flank", "name": "", "attributes": [
     {"id": "normal_pressure_angle", "unit": "deg", "floating_point": 20},
     {"id": "addendum_modification_coefficient", "unit": "none", "floating_point": 0.3},
     {"id": "addendum_coefficient_basic_profile", "unit": "none", "floating_point": 1.1}]},
  {"id": 14, "type": "cylindrical_gear_flank", "name": "", "attributes": [
     {"id": "normal_pressure_angle", "unit": "deg", "floating_point": 20},
     {"id": "addendum_modification_coefficient", "floating_point": 0.3}]},
  {"id": 15, "type": "cylindrical_gear_flank", "name": "", "attributes": [
     {"id": "addendum_modification_coefficient", "unit": "", "floating_point": -0.1}]},
  {"id": 16, "type": "cylindrical_gear_flank", "name": "", "attributes": []},
  {"id": 17, "type": "rack_shaped_tool", "name": "Hob", "attributes": [
     {"id": "addendum_coefficient_reference_profile", "unit": "none", "floating_point": 1.4},
     {"id": "tip_radius_factor", "unit": "none", "floating_point": 0.3},
     {"id": "some_coating", "unit": "none", "string": "TiN"}]},
  {"id": 18, "type": "rack_shaped_tool", "name": "Hob 2", "attributes": [
     {"id": "tip_radius", "unit": "mm", "floating_point": 0.6},
     {"id": "chamfer_angle", "unit": "deg", "floating_point": 50},
     {"id": "protuberance_amount", "unit": "mm", "floating_point": 0.04}]},
  {"id": 20, "type": "cylindrical_stage", "name": "Second stage", "attributes": []},
  {"id": 21, "type": "cylindrical_gear", "name": "Sun", "attributes": [
     {"id": "number_of_teeth", "integer": 17}, {"id": "normal_module", "unit": "mm", "floating_point": 2.5},
     {"id": "helix_angle_reference_diameter", "unit": "rad", "floating_point": -0.2}]},
  {"id": 22, "type": "ring_gear", "name": "Ring", "attributes": [
     {"id": "number_of_teeth", "integer": 71}, {"id": "normal_module", "unit": "mm", "floating_point": 2.5},
     {"id": "helix_angle_reference_diameter", "unit": "rad", "floating_point": -0.2},
     {"id": "tip_diameter", "unit": "mm", "floating_point": -175}]},
  {"id": 23, "type": "cylindrical_gear_flank", "name": "", "attributes": [
     {"id": "normal_pressure_angle", "unit": "\u00b0", "floating_point": 22.5}]},
  {"id": 24, "type": "cutter_wheel_tool", "name": "Shaper", "attributes": [
     {"id": "number_of_teeth", "unit": "none", "integer": 30},
     {"id": "addendum_modification_coefficient", "unit": "none", "floating_point": 0.1},
     {"id": "tip_radius_factor", "unit": "none", "floating_point": 0.2}]}
 ]}})";

// The first stage in the XML form, as the XML form of REXS holds it: the
// values as element texts, their types known from the database.
const std::string kXmlStage = R"(<?xml version="1.0" encoding="UTF-8"?>
<model applicationId="Other gear program" applicationVersion="3.2" date="2026-05-01T08:30:00+02:00" version="1.4">
  <relations>
    <relation id="1" type="stage"><ref hint="cylindrical_stage" id="10" role="stage"/>
      <ref hint="cylindrical_gear" id="11" role="gear_1"/><ref hint="cylindrical_gear" id="12" role="gear_2"/></relation>
    <relation id="2" type="flank"><ref id="11" role="gear"/><ref id="13" role="left"/><ref id="14" role="right"/></relation>
    <relation id="3" type="flank"><ref id="12" role="gear"/><ref id="15" role="left"/><ref id="16" role="right"/></relation>
    <relation id="4" order="1" type="manufacturing_step"><ref id="13" role="workpiece"/><ref id="17" role="tool"/></relation>
    <relation id="5" order="1" type="manufacturing_step"><ref id="15" role="workpiece"/><ref id="18" role="tool"/></relation>
  </relations>
  <components>
    <component id="10" name="First stage" type="cylindrical_stage">
      <attribute id="common_face_width" unit="mm">30</attribute>
      <attribute id="minimum_normal_backlash" unit="mm">0.08</attribute>
      <attribute id="maximum_normal_backlash" unit="mm">0.15</attribute>
      <attribute id="operating_center_distance_table" unit="mm"><array><c>1</c><c>2</c></array></attribute>
    </component>
    <component id="11" name="Pinion" type="cylindrical_gear">
      <attribute id="number_of_teeth" unit="none">19</attribute>
      <attribute id="normal_module" unit="mm">3</attribute>
      <attribute id="helix_angle_reference_diameter" unit="deg">12.5</attribute>
      <attribute id="tip_diameter" unit="mm">65.8</attribute>
    </component>
    <component id="12" name="Wheel" type="cylindrical_gear">
      <attribute id="number_of_teeth">46</attribute>
      <attribute id="normal_module" unit="mm">3.0</attribute>
      <attribute id="helix_angle_reference_diameter" unit="deg">-12.5</attribute>
    </component>
    <component id="13" name="" type="cylindrical_gear_flank">
      <attribute id="normal_pressure_angle" unit="deg">20</attribute>
      <attribute id="addendum_modification_coefficient" unit="none">0.3</attribute>
      <attribute id="addendum_coefficient_basic_profile" unit="none">1.1</attribute>
    </component>
    <component id="14" name="" type="cylindrical_gear_flank">
      <attribute id="addendum_modification_coefficient" unit="">0.3</attribute>
    </component>
    <component id="15" name="" type="cylindrical_gear_flank">
      <attribute id="addendum_modification_coefficient">-0.1</attribute>
    </component>
    <component id="16" name="" type="cylindrical_gear_flank"/>
    <component id="17" name="Hob" type="rack_shaped_tool">
      <attribute id="addendum_coefficient_reference_profile" unit="none">1.4</attribute>
      <attribute id="tip_radius_factor" unit="none">0.3</attribute>
    </component>
    <component id="18" name="Hob 2" type="rack_shaped_tool">
      <attribute id="tip_radius" unit="mm">0.6</attribute>
      <attribute id="chamfer_angle" unit="deg">50</attribute>
      <attribute id="protuberance_amount" unit="mm">0.04</attribute>
    </component>
  </components>
</model>
)";

// Takes a text all the way to a pair: parse it, then build the pair of the stage with the given
// index. The index counts from 0, so 0 is what the stage list calls "Stage 1".
PairOpening opened(const std::string& text, std::size_t stage = 0)
{
    const RexsFileReading read = parseRexs(text);
    // A text that fails to parse yields no pair, and the parser's message goes where pairFromModel
    // puts its own refusals. The tests can therefore compare one string, whichever step refused
    // the file.
    if (!read.model)
        return {std::nullopt, read.error, {}, false};
    return pairFromModel(*read.model, stage);
}

// Changes the first occurrence of a piece of text in a copy of the file, so the shared constants
// stay as they are for the other tests. Where a value occurs more than once, the search text must
// hold enough of its surroundings to hit the right one first.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // A search text that is not found ends the whole run. Without this, an edit to the sample text
    // could leave a row testing the unbroken file, and the failure would point to the wrong place.
    if (at == std::string::npos)
        qFatal("the file has no \"%s\"", from.c_str());
    return text.replace(at, from.size(), to);
}

// Radians per degree, for the trigonometric functions and for values held in radians: 12.5 degrees
// times this is about 0.2182.
constexpr double kDegree = kPi / 180;

}  // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data fills the table for
// the slot of the same name. Because the class with Q_OBJECT stands in a .cpp file, the generated
// .moc has to be included after it, at the end.
class PairFileReadingTest : public QObject {
    Q_OBJECT

private slots:
    void stagesAreListed()
    {
        // The parsed model is a temporary that is gone after this statement, so nothing used from
        // the list afterwards may refer into it.
        const RexsStageList list = cylindricalStages(*parseRexs(kTwoStages).model);
        QVERIFY(list.refusal.empty());
        QCOMPARE(list.stages.size(), std::size_t(2));
        // The teeth come from the gears that the stage relation names as gear_1 and gear_2, and
        // the module is printed as 3 although the wheel writes 3.0.
        QCOMPARE(list.stages[0].description, std::string("Stage 1: First stage (cylindrical_stage 10), z1 = 19, z2 = 46, mn = 3 mm"));
        QCOMPARE(list.stages[1].description,
                 std::string("Stage 2: Second stage (cylindrical_stage 20), z1 = 17, z2 = 71 (ring gear), mn = 2.5 mm"));
        // The second gear is a ring_gear component, and that marks the stage as internal. Its
        // tooth count is listed as the positive 71 of the file; the minus sign appears once the
        // pair is built.
        QVERIFY(list.stages[1].internal);
    }

    // The first stage, in both forms of the file: every value the file
    // gives, in the program's conventions; what it lacks takes the default
    // and is listed once.
    void externalStageGivesThePairItDescribes_data()
    {
        // Both rows go through the same expectations, so a value added to the test must be present
        // in both texts, or absent from both if a default is expected.
        QTest::addColumn<QString>("text");
        QTest::newRow("json") << QString::fromStdString(kTwoStages);
        QTest::newRow("xml") << QString::fromStdString(kXmlStage);
    }
    void externalStageGivesThePairItDescribes()
    {
        QFETCH(QString, text);
        const PairOpening o = opened(text.toStdString());
        // On failure this prints the refusal and leaves the function, so the pair is dereferenced
        // below only when there is one.
        QVERIFY2(o.pair, o.refusal.c_str());
        QVERIFY(!o.ownFile);
        const PairDesign& d = o.pair->design;
        const GearDesign& pinion = d.gear(Gear::Pinion);
        const GearDesign& wheel = d.gear(Gear::Wheel);
        QCOMPARE(d.kind, GearKind::External);
        QCOMPARE(pinion.z, 19.0);
        QCOMPARE(wheel.z, 46.0);
        QCOMPARE(d.mn, 3.0);
        // +12.5 on the pinion, -12.5 on the wheel: a right-handed pinion.
        QCOMPARE(d.betaDeg, 12.5);
        // The angle is kept in degrees and in radians, and both must agree. QCOMPARE compares
        // doubles with a relative tolerance of about 1e-12, so rounding in the conversion does no
        // harm.
        QCOMPARE(d.beta, 12.5 * kDegree);
        QCOMPARE(d.pinionHand, HelixHand::Right);
        // One flank is enough to give the pressure angle: in the XML text flank 13 alone has it,
        // and the flanks without it raise no contradiction.
        QCOMPARE(d.alfanDeg, 20.0);
        // Flanks 13 and 14 both give 0.3 and agree. The wheel's -0.1 stands on flank 15 alone,
        // flank 16 being empty.
        QCOMPARE(pinion.x, 0.3);
        QCOMPARE(wheel.x, -0.1);
        // The pinion's 1.1 is the basic profile addendum of flank 13. The wheel's flanks have
        // none, so the wheel takes the default 1, which the remarks list as h*aP2.
        QCOMPARE(pinion.ha, 1.1);
        QCOMPARE(wheel.ha, 1.0);
        // Under the wheel's tip the pinion's hob cuts 1.4 - 1 deep; under the
        // pinion's tip the default, the wheel's hob giving no addendum.
        QCOMPARE(wheel.c, 1.4 - 1.0);
        QCOMPARE(pinion.c, 0.25);
        QCOMPARE(pinion.rof, 0.3);
        // The wheel's hob gives its tip radius in mm, the pinion's hob as a factor of the module.
        // The design holds the factor, so 0.6 mm at module 3 mm becomes 0.2, while the pinion's
        // 0.3 is taken as it stands.
        QCOMPARE(wheel.rof, 0.6 / 3);
        // Chamfer and protuberance are switched on by what the tool gives. Hob 17 has neither a
        // chamfer angle nor a protuberance amount, so both stay off, and no default heights are
        // listed for the pinion's tool.
        QVERIFY(!pinion.tool.chamferOn && !pinion.tool.protuberanceOn);
        QVERIFY(wheel.tool.chamferOn);
        QCOMPARE(wheel.tool.alfaKP0Deg, 50.0);
        QVERIFY(wheel.tool.protuberanceOn);
        // Unlike the tip radius, the protuberance amount stays in mm: 0.04 is expected here, not
        // 0.04 / 3.
        QCOMPARE(wheel.tool.prP0, 0.04);
        QCOMPARE(d.faceWidth, 30.0);
        QCOMPARE(d.backlash.jn, 0.08);
        QCOMPARE(pinion.da, 65.8);
        // The flag tells a tip diameter read from the file from one the program worked out. The
        // wheel has none in the file, so its da is calculated and appears among the remarks.
        QVERIFY(pinion.daGiven);
        QVERIFY(!wheel.daGiven);
        // The whole text is compared, so the order of the lines counts too. The diameter da2 is
        // formatted from the design itself, which checks that it is reported, not that its value
        // is right. The centre distance stands in the JSON text alone, yet both forms must give
        // the same remarks.
        QCOMPARE(o.remarks,
                 std::string("The file does not give these values; the program takes:\n"
                             "  addendum coefficient h*aP2 = 1\n"
                             "  tip clearance coefficient c*P1 = 0.25\n"
                             "  the wheel's tool: chamfer height h*FfP0 = 0.75\n"
                             "  the wheel's tool: protuberance height h*FaP0 = 0.75\n"
                             "  tip diameter da2 = ")
                     + formatFixed(wheel.da, 0, 3)
                     + " mm from the tip clearance\n"
                       "The minimum normal backlash 0.08 mm is taken, not the maximum 0.15 mm.");
    }

    // The signs turned: a left-handed pinion.
    void oppositeSignsTheOtherWayGiveALeftHand()
    {
        // The first match is the pinion's angle, since the wheel's has a minus sign after the
        // colon and does not fit the search text.
        std::string text = replaced(kTwoStages, "\"floating_point\": 12.5", "\"floating_point\": -12.5");
        // After the first replacement the pinion also reads -12.5 and comes first. The search text
        // therefore runs on to the start of component 13, which follows the wheel and not the
        // pinion; the spaces and the line break must match the sample exactly.
        text = replaced(text, "\"floating_point\": -12.5}]},\n  {\"id\": 13", "\"floating_point\": 12.5}]},\n  {\"id\": 13");
        const PairOpening o = opened(text);
        QVERIFY2(o.pair, o.refusal.c_str());
        // The angle stays positive when the signs are turned; the direction is carried by the hand
        // alone.
        QCOMPARE(o.pair->design.betaDeg, 12.5);
        QCOMPARE(o.pair->design.pinionHand, HelixHand::Left);
    }

    // The second stage: a ring gear with its shaper cutter, angles in rad
    // and in degrees written as a sign, a negative tip diameter as some
    // writers give it.
    void ringGearStageGivesTheInternalPair()
    {
        // Index 1 picks the second stage. Its flank relation stands after the manufacturing step
        // that uses the same flank, so the result must not depend on the order of the relations.
        const PairOpening o = opened(kTwoStages, 1);
        QVERIFY2(o.pair, o.refusal.c_str());
        const PairDesign& d = o.pair->design;
        QCOMPARE(d.kind, GearKind::Internal);
        QCOMPARE(d.gear(Gear::Pinion).z, 17.0);
        // An internal wheel has a negative tooth count in the design: the file's 71 becomes -71.
        // The tip diameter checked below is negative as well.
        QCOMPARE(d.gear(Gear::Wheel).z, -71.0);
        QCOMPARE(d.mn, 2.5);
        // The file gives -0.2 rad, and the design holds its size in degrees, about 11.459.
        QVERIFY(std::abs(d.betaDeg - 0.2 * 180 / kPi) < 1e-12);
        // Both gears of an internal pair have the hand of their sign: left.
        QCOMPARE(d.pinionHand, HelixHand::Left);
        QCOMPARE(d.alfanDeg, 22.5);
        QCOMPARE(d.cutter.z0, 30.0);
        QCOMPARE(d.cutter.x0, 0.1);
        QCOMPARE(d.cutter.rhoA0, 0.2);
        // The tip radius factor of the shaper cutter is expected in two places, in the cutter and
        // as the root fillet value of the wheel it cuts.
        QCOMPARE(d.gear(Gear::Wheel).rof, 0.2);
        QCOMPARE(d.gear(Gear::Wheel).da, -175.0);
        QVERIFY(d.gear(Gear::Wheel).daGiven);
    }

    // A well-formed file without a cylindrical stage must be refused with a message that lists the
    // stage types it does have.
    void wormStageOfTheExampleIsRefused()
    {
        QFile example(QStringLiteral(TROVANA_SOURCE_DIR "/../shared/rexs/example-worm-stage.rexsj"));
        // The example lies outside the source directory and may not be there; the test is then
        // reported as skipped, not as failed.
        if (!example.exists())
            QSKIP("../shared/rexs (the example of another program's file) is absent");
        QVERIFY(example.open(QIODevice::ReadOnly));
        const PairOpening o = opened(example.readAll().toStdString());
        QVERIFY(!o.pair);
        QCOMPARE(o.refusal, std::string("The file holds no cylindrical stage (cylindrical_stage), so there is no gear "
                                        "pair in it the program can read (its stages: worm_stage)."));
    }

    // Each broken file gives its one message, naming what is wrong where.
    void brokenFilesAreRefusedWithOneMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Turns the strings into QString, the type of both columns; QFETCH must ask for the same
        // type that addColumn declared.
        const auto row = [](const char* name, const std::string& text, const std::string& message) {
            QTest::newRow(name) << QString::fromStdString(text) << QString::fromStdString(message);
        };
        // The object is still open where the text ends, at its 29th character.
        row("notJson", "{\"model\": {\"version\": \"1.4\",", "The file is not JSON: unterminated object near character 28.");
        // The middle of the message is worded as Qt's XML reader words it, as the JSON row above
        // has the wording of Qt's JSON parser. A change of those texts in Qt would show up in
        // these two rows.
        row("notXml", "<model version=\"1.4\"><components></model>",
            "The file is not XML: Opening and ending tag mismatch. (line 1).");
        row("noModel", "{\"gears\": []}", "The file is no REXS model: it has no \"model\" object.");
        row("noComponents", "{\"model\": {\"version\": \"1.4\"}}",
            "The file is no REXS model: its model has no list of components and relations.");
        row("wrongVersion", replaced(kTwoStages, "\"version\": \"1.4\"", "\"version\": \"1.3\""),
            "The file is REXS version \"1.3\": the program reads version 1.4.");
        // df1 = z1 mn / cos beta - 2 (h*aP0 - x1) mn, the hob cutting 1.4 deep.
        const double df1 = 19 * 3 / std::cos(12.5 * kDegree) - 2 * (1.4 - 0.3) * 3;
        // With these numbers df1 = 58.384 - 6.6 = 51.784 mm, so a tip diameter of 50 mm falls
        // inside the root circle.
        row("tipBelowRoot", replaced(kTwoStages, "\"floating_point\": 65.8", "\"floating_point\": 50"),
            "Pinion (cylindrical_gear 11), attribute tip_diameter = 50 mm: the tip lies inside the root circle of "
                + formatFixed(df1, 0, 3) + " mm that the pair's tool cuts.");
        // Both gears get the negative module. With one of them changed, the two would disagree,
        // which is the case of the row modulesDiffer.
        row("negativeModule", replaced(replaced(kTwoStages, "\"floating_point\": 3}", "\"floating_point\": -3}"),
                                       "\"floating_point\": 3.0}", "\"floating_point\": -3.0}"),
            "Pinion (cylindrical_gear 11), attribute normal_module = -3 mm: Invalid input of normal module mn.");
        row("missingTeeth", replaced(kTwoStages, "{\"id\": \"number_of_teeth\", \"integer\": 46},", ""),
            "Wheel (cylindrical_gear 12) has no number_of_teeth: the pair cannot be built without it.");
        row("fractionalTeeth", replaced(kTwoStages, "\"integer\": 46", "\"floating_point\": 46.5"),
            "Wheel (cylindrical_gear 12), attribute number_of_teeth = 46.5: it must be a whole number (REXS gives it "
            "as integer).");
        // The pinion writes its module as 3 and the wheel as 3.0, so this search text reaches the
        // wheel alone. Making the two spellings equal in the sample would break this row and
        // negativeModule.
        row("modulesDiffer", replaced(kTwoStages, "\"floating_point\": 3.0}", "\"floating_point\": 3.5}"),
            "Wheel (cylindrical_gear 12), attribute normal_module = 3.5 mm: it differs from Pinion "
            "(cylindrical_gear 11), attribute normal_module = 3 mm (the normal module of the pair is one value).");
        // Flank 14 gives the coefficient without a unit, and flank 13 has "none" in between, so
        // the search text fits flank 14 only.
        row("flanksDiffer", replaced(kTwoStages, "{\"id\": \"addendum_modification_coefficient\", \"floating_point\": 0.3}",
                                     "{\"id\": \"addendum_modification_coefficient\", \"floating_point\": 0.35}"),
            "cylindrical_gear_flank 14, attribute addendum_modification_coefficient = 0.35: it differs from "
            "cylindrical_gear_flank 13, attribute addendum_modification_coefficient = 0.3 (the addendum modification "
            "of a gear of the pair is one value).");
        row("sameHands", replaced(kTwoStages, "\"floating_point\": -12.5", "\"floating_point\": 12.5"),
            "Wheel (cylindrical_gear 12), attribute helix_angle_reference_diameter = 12.5 deg: the gears of an "
            "external pair must have opposite hands (helix angles of opposite signs).");
        // 3 cm is the same length as 30 mm, but a length in another unit is refused, not
        // converted.
        row("wrongUnit", replaced(kTwoStages, "\"unit\": \"mm\", \"floating_point\": 30", "\"unit\": \"cm\", \"floating_point\": 3"),
            "First stage (cylindrical_stage 10), attribute common_face_width: the unit \"cm\" where REXS gives mm.");
        // The critical sum makes inv alfawt 0: -(z1 + z2) inv alfat / (2 tan alfan).
        const double alfat = std::atan(std::tan(20 * kDegree) / std::cos(12.5 * kDegree));
        // For this pair xlim is about -1.425. The row below makes the sum 0.3 - 9 = -8.7, far
        // under it.
        const double xlim = -(19 + 46) * (std::tan(alfat) - alfat) / (2 * std::tan(20 * kDegree));
        row("shiftBeyondCritical",
            replaced(kTwoStages, "\"unit\": \"\", \"floating_point\": -0.1", "\"unit\": \"\", \"floating_point\": -9"),
            "cylindrical_gear_flank 15, attribute addendum_modification_coefficient = -9: Sum of Addendum "
            "Modification Coefficients x1+x2 is less than critical (xlim = " + formatFixed(xlim, 8, 5)
                + ") - negative pressure angle.");
        // Renaming the type leaves the component of stage 10 in the file but takes away the
        // relation that ties the gears to it.
        row("noGears", replaced(kTwoStages, "{\"id\": 1, \"type\": \"stage\"", "{\"id\": 1, \"type\": \"stages\""),
            "First stage (cylindrical_stage 10) has no gears: no stage relation names it.");
    }
    void brokenFilesAreRefusedWithOneMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The rows are opened at stage 0, so a new row has to break the first stage or the file as
        // a whole; damage confined to the second stage may go unnoticed here.
        const PairOpening o = opened(text.toStdString());
        QVERIFY(!o.pair);
        QCOMPARE(QString::fromStdString(o.refusal), message);
    }
};

// The guiless main sets up a QCoreApplication, so the tests run on a machine without a display.
QTEST_GUILESS_MAIN(PairFileReadingTest)
#include "pair_file_reading_test.moc"
