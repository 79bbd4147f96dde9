#include "pair/zone_of_contact.h"

#include "meshed_pair.h"
#include "model/gear_pair_state.h"
#include "pair/backlash.h"
#include "pair/gear_profiles.h"
#include "pair/starting_position.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

// The pair in the chosen position with its zone switched on, as the
// starting position dialog leaves it, and the main line placed.
GearPairState zonePair(const PairInputs& in, TeethPosition position, double faceWidth = 40)
{
    RecordingReporter r;
    GearPairState s = meshedPair(in, r);
    s.design.start.teethPosition = static_cast<int>(position);
    s.design.faceWidth = faceWidth;
    s.design.start.showZone = true;
    EXPECT_NO_FP_FAULT({
        startingPositionAngles(s.design, s.results, s.view, r);
        countContactLines(s.design, s.results, r);
        placeContactLine(s.design, s.results, s.view);
    });
    EXPECT_TRUE(r.messages.empty());
    return s;
}

Vec vec(ZonePoint p) { return {p.x, p.y}; }

// Where a line leaves the far edge, as the distance from A along the path.
double alongPath(const ZoneOfContact& zone, ZonePoint p)
{
    return dot(vec(p) - vec(zone.origin), vec(zone.along));
}

// The generated flanks of every tooth of the pinion, turned back by p.
std::vector<Polyline> allPinionFlanks(const GearPairState& s, const ToothProfile& profile, double p = 0)
{
    std::vector<Polyline> flanks;
    for (int k = 1; k <= static_cast<int>(s.design.gear(Gear::Pinion).z); ++k)
        flanks.push_back(pinionFlank(s, profile, k, p));
    return flanks;
}

std::vector<Polyline> allWheelFlanks(GearPairState s, const ToothProfile& profile, double w = 0)
{
    s.design.gear(Gear::Wheel).teethDrawn = static_cast<int>(std::fabs(s.design.gear(Gear::Wheel).z));
    return wheelFlanks(s, profile, w);
}

// The generated teeth of both gears of s.
void generateTeeth(GearPairState& s, ToothProfile& pinion, ToothProfile& wheel)
{
    RecordingReporter r;
    ASSERT_NO_FP_FAULT({
        generateToothProfile(s.design, s.results, Gear::Pinion, r, pinion);
        generateToothProfile(s.design, s.results, Gear::Wheel, r, wheel);
    });
}

std::vector<ContactLine> linesIn(const ZoneOfContact& zone, const ZoneBox& box)
{
    std::vector<ContactLine> lines;
    forEachContactLine(zone, box, [&](const ContactLine& l) { lines.push_back(l); });
    return lines;
}

// The default pair with b = 40 mm: the rectangle lies 2 mn beside the line
// of action from A to E, and of the seven lines one base pitch apart only
// those inside the zone are drawn, each at right angles to the path.
TEST(ZoneOfContact, DefaultPairInTheBasicPositions)
{
    struct Case {
        const char* name;
        TeethPosition position;
        std::vector<double> inside;  // [mm] from A
        std::vector<int> index;      // 0 the main line, -1 one pitch toward A
    };
    for (const Case& c : {Case{"basicPosition1", TeethPosition::BasicPosition1, {1.4392, 13.2477}, {-1, 0}},
                          Case{"basicPosition2", TeethPosition::BasicPosition2, {7.3434, 19.1519}, {0, 1}}}) {
        SCOPED_TRACE(c.name);
        const GearPairState s = zonePair({"default", 25, 47, 0, 0, 0}, c.position);
        EXPECT_EQ(s.results.path.contactLineCount, 3);
        const ZoneOfContact zone = zoneOfContact(s.design, s.results, s.view);
        EXPECT_NEAR(zone.length, 19.8112, 5e-5);

        const LineOfAction line = lineOfAction(s);
        const std::array<ZonePoint, 4> corners = zoneOutline(zone, wholeZone(zone));
        const Vec a = line.c - s.results.path.gApproach * line.t;
        const Vec e = line.c + s.results.path.gRecess * line.t;
        const double nearEdge = 2 * s.design.mn;
        const Vec expected[4] = {a + nearEdge * line.n, e + nearEdge * line.n, e + (nearEdge + 40) * line.n,
                                 a + (nearEdge + 40) * line.n};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9);
            EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9);
        }

        const std::vector<ContactLine> lines = linesIn(zone, wholeZone(zone));
        ASSERT_EQ(lines.size(), c.inside.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(alongPath(zone, lines[i].farEnd), c.inside[i], 5e-5);
            EXPECT_NEAR(alongPath(zone, lines[i].nearEnd), c.inside[i], 5e-5);
            const Vec across = vec(lines[i].farEnd) - vec(lines[i].nearEnd);
            EXPECT_NEAR(dot(across, line.t), 0, 1e-9);
            EXPECT_NEAR(dot(across, line.n), 40, 1e-9);
            EXPECT_EQ(lines[i].index, c.index[i]);
        }
    }
}

TEST(ZoneOfContact, ContactPositionsPutTheMainLineOnTheEdgesAndThePitchPoint)
{
    struct Case {
        const char* name;
        TeethPosition position;
        double mainLine;  // [mm] from A, in units of the path: 0 at A, 1 at E
    };
    for (const PairInputs& pair : {PairInputs{"spur", 25, 47, 0, 0, 0}, PairInputs{"internal", 25, -47, 0, 0, 0}}) {
        for (const Case& c : {Case{"start", TeethPosition::StartingPoint, 0}, Case{"pitch", TeethPosition::PitchPoint, -1},
                              Case{"end", TeethPosition::EndPoint, 1}}) {
            SCOPED_TRACE(std::string(pair.name) + " " + c.name);
            const GearPairState s = zonePair(pair, c.position);
            const ZoneOfContact zone = zoneOfContact(s.design, s.results, s.view);
            const std::vector<ContactLine> lines = linesIn(zone, wholeZone(zone));
            const ContactLine* main = nullptr;
            for (const ContactLine& l : lines)
                if (l.index == 0)
                    main = &l;
            ASSERT_NE(main, nullptr);
            const LineOfAction line = lineOfAction(s);
            // The line continued across the path meets the line of action at
            // A, at the pitch point C or at E.
            const Vec foot = vec(main->nearEnd) - 2 * s.design.mn * line.n;
            const Vec expected = c.mainLine < 0 ? line.c : line.c + (c.mainLine * zone.length - s.results.path.gApproach) * line.t;
            EXPECT_NEAR(foot.x, expected.x, 1e-9);
            EXPECT_NEAR(foot.y, expected.y, 1e-9);
        }
    }
}

// In every position each contact line inside the zone stands where a
// pinion flank and a wheel flank touch on the path, measured on the
// generated outlines. (The main line itself may lie a pitch beyond A or E.)
TEST(ZoneOfContact, ContactLinesWhereTheTeethTouch)
{
    for (const PairInputs& pair :
         {PairInputs{"spur", 25, 47, 0, 0, 0}, PairInputs{"helical", 25, 47, 0.3, -0.1, 15},
          PairInputs{"undercut", 10, 47, 0, 0, 0}, PairInputs{"internal", 25, -47, 0, 0, 0},
          PairInputs{"internalShifted", 25, -60, -0.3, -0.5, 0}, PairInputs{"sameTeeth", 25, -25, 0.2, -0.5, 0}}) {
        for (int position = 0; position <= 4; ++position) {
            if (position == static_cast<int>(TeethPosition::PitchPoint) && pair.z1 == -pair.z2)
                continue;  // no pitch point to turn to
            SCOPED_TRACE(std::string(pair.name) + " position " + std::to_string(position));
            GearPairState s = zonePair(pair, static_cast<TeethPosition>(position));
            ToothProfile pinion;
            ToothProfile wheel;
            ASSERT_NO_FATAL_FAILURE(generateTeeth(s, pinion, wheel));
            const std::vector<Polyline> pinionFlanks = allPinionFlanks(s, pinion);
            const std::vector<Polyline> wheelFlanks = allWheelFlanks(s, wheel);
            const ZoneOfContact zone = zoneOfContact(s.design, s.results, s.view);
            int touching = 0;
            for (const ContactLine& l : linesIn(zone, wholeZone(zone))) {
                const double along = zone.mainOffset + l.index * zone.pitch;
                if (along < 0 || along > zone.length)
                    continue;
                const Vec contact = vec(zone.origin) + along * vec(zone.along);
                EXPECT_LT(distanceToAny(contact, pinionFlanks), 2e-4) << "line " << l.index;
                EXPECT_LT(distanceToAny(contact, wheelFlanks), 2e-4) << "line " << l.index;
                ++touching;
            }
            EXPECT_GE(touching, 1);
        }
    }
}

// A pinion tip typed below the working pitch circle ends the contact before
// the pitch point (gRecess < 0): half a tooth from C the main line of the
// basic positions lies beyond E. Whole base pitches back bring it onto the
// path, and the lines beside it cover the zone: the spur pair (25/47, tip
// 99 mm, path 8.7732 mm) shows its line 1.4392 mm from A, where the teeth
// touch, not none. On the helical pair (15 deg, tip 103 mm, b = 150 mm, four
// lines on each side) the lines before A on the far edge run into the zone
// across the face width, toward E for a right-handed pinion and toward A
// for a left-handed one. Every line drawn stands where a pinion flank and a
// wheel flank touch in its section.
TEST(ZoneOfContact, EndOfContactBeforeThePitchPointBringsTheMainLineBackOntoThePath)
{
    struct Case {
        const char* name;
        PairInputs pair;
        TeethPosition position;
        HelixHand hand;
        double faceWidth;
        double mainLine;          // [mm] from A on the far edge
        std::vector<int> inside;  // the lines drawn, 0 the main line
    };
    const PairInputs spur{"spur", 25, 47, 0, 0, 0, 99};
    const PairInputs helical{"helical", 25, 47, 0, 0, 15, 103};
    constexpr HelixHand right = HelixHand::Right;
    constexpr HelixHand left = HelixHand::Left;
    for (const Case& c : {
             Case{"spur1", spur, TeethPosition::BasicPosition1, right, 40, 13.2477 - 11.8085, {0}},
             Case{"spur2", spur, TeethPosition::BasicPosition2, right, 40, 7.3434, {0}},
             Case{"helical1", helical, TeethPosition::BasicPosition1, right, 150, 0.9623, {-3, -2, -1, 0}},
             Case{"helical2", helical, TeethPosition::BasicPosition2, right, 150, 7.0494, {-3, -2, -1, 0}},
             Case{"helicalLeft1", helical, TeethPosition::BasicPosition1, left, 150, 0.9623, {0, 1, 2, 3}},
             Case{"helicalLeft2", helical, TeethPosition::BasicPosition2, left, 150, 7.0494, {0, 1, 2, 3}},
         }) {
        SCOPED_TRACE(c.name);
        GearPairState s = zonePair(c.pair, c.position, c.faceWidth);
        s.design.pinionHand = c.hand;
        ASSERT_LT(s.results.path.gRecess, 0);
        ToothProfile pinion;
        ToothProfile wheel;
        ASSERT_NO_FATAL_FAILURE(generateTeeth(s, pinion, wheel));
        const ZoneOfContact zone = zoneOfContact(s.design, s.results, s.view);
        ASSERT_GT(zone.length, 0);
        EXPECT_NEAR(zone.mainOffset, c.mainLine, 2e-4);
        const std::vector<ContactLine> lines = linesIn(zone, wholeZone(zone));
        std::vector<int> drawn;
        const double hand = c.hand == HelixHand::Right ? 1 : -1;
        for (const ContactLine& l : lines) {
            drawn.push_back(l.index);
            for (const ZonePoint p : {l.farEnd, l.nearEnd}) {
                // d from the far edge the helix has carried the contact
                // d tan betab toward E (toward A for a left hand): the teeth
                // of that section stand as the pair turned through that
                // length of the path.
                const double d = zone.nearEdge + zone.width - dot(vec(p) - vec(zone.origin), vec(zone.across));
                GearPairState section = s;
                section.view.pinionPosition -= hand * d * std::tan(s.results.pair.betab) / s.results.pair.pbt;
                const Vec contact = vec(zone.origin) + alongPath(zone, p) * vec(zone.along);
                EXPECT_LT(distanceToAny(contact, allPinionFlanks(section, pinion)), 2e-4) << "line " << l.index;
                EXPECT_LT(distanceToAny(contact, allWheelFlanks(section, wheel)), 2e-4) << "line " << l.index;
            }
        }
        EXPECT_EQ(drawn, c.inside);
    }
}

struct BacklashCase {
    const char* name;
    TeethPosition position;
    ThinnedGear thinned;
    // The offsets of the teeth in the picture that close the backlash:
    // the pinion turned back by p J1, the wheel forward by w J2.
    double p, w;
};

class ZoneBacklash : public ::testing::TestWithParam<BacklashCase> {};

// With a direct backlash the main line stands where the thinned flanks
// touch: the generated, thinned pinion flank and a wheel flank both cross
// the line of action at the main line.
TEST_P(ZoneBacklash, MainLineWhereTheThinnedTeethTouch)
{
    const BacklashCase& c = GetParam();
    for (const PairInputs& pair : {PairInputs{"spur", 25, 47, 0, 0, 0}, PairInputs{"helical", 25, 47, 0, 0, 15},
                                   PairInputs{"sameTeethHelical", 25, -25, 0.2, -0.5, 15}}) {
        SCOPED_TRACE(pair.name);
        RecordingReporter r;
        GearPairState s = meshedPair(pair, r);
        s.design.backlash.jn = 0.2;
        s.design.backlash.method = BacklashMethod::Direct;
        s.design.backlash.thinned = c.thinned;
        s.design.start.teethPosition = static_cast<int>(c.position);
        ToothProfile pinion;
        ToothProfile wheel;
        ASSERT_NO_FP_FAULT({
            startingPositionAngles(s.design, s.results, s.view, r);
            placeContactLine(s.design, s.results, s.view);
            s.results.backlash.backlashAngle = thinningAngles(s.design, s.results.gears);
            generateToothProfile(s.design, s.results, Gear::Pinion, r, pinion);
            generateToothProfile(s.design, s.results, Gear::Wheel, r, wheel);
        });
        const double k = std::cos(s.design.alfan) * std::cos(s.design.beta);
        const double j1 = s.design.backlash.jn / (k * s.results.gear(Gear::Pinion).d / 2);
        // The picture turns an internal wheel the other way.
        const double j2 = (s.design.kind == GearKind::Internal ? -1 : 1) * s.design.backlash.jn / (k * s.results.gear(Gear::Wheel).d / 2);
        const ZoneOfContact zone = zoneOfContact(s.design, s.results, s.view);
        // The line one base pitch on where the main line lies beyond A or E.
        double along = s.view.contactLineOffset;
        along -= std::floor(along / zone.pitch) * zone.pitch;
        const Vec contact = vec(zone.origin) + along * vec(zone.along);
        EXPECT_LT(distanceToAny(contact, allPinionFlanks(s, pinion, c.p * j1)), 2e-4);
        EXPECT_LT(distanceToAny(contact, allWheelFlanks(s, wheel, c.w * j2)), 2e-4);

        // Against the zero-backlash line: the flank of a gear thinned by
        // jn/2 in the normal section moves jn / (2 cos betab) along the
        // transverse path.
        GearPairState plain = s;
        plain.design.backlash.jn = 0;
        placeContactLine(plain.design, plain.results, plain.view);
        const double moved = s.view.contactLineOffset - plain.view.contactLineOffset;
        const double halfNormal = s.design.backlash.jn / (2 * std::cos(s.results.pair.betab));
        double expected = 0;
        const bool both = c.thinned == ThinnedGear::Both;
        if (c.position == TeethPosition::BasicPosition1)
            expected = both ? -halfNormal / 2 : c.thinned == ThinnedGear::Pinion ? -halfNormal : 0;
        else
            expected = both ? halfNormal / 2 : c.thinned == ThinnedGear::Wheel ? halfNormal : 0;
        EXPECT_NEAR(moved, expected, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, ZoneBacklash,
    ::testing::Values(BacklashCase { "basic1Both", TeethPosition::BasicPosition1, ThinnedGear::Both, 0, 0.5 },
        BacklashCase { "basic1Pinion", TeethPosition::BasicPosition1, ThinnedGear::Pinion, 0, 0.5 },
        BacklashCase { "basic1Wheel", TeethPosition::BasicPosition1, ThinnedGear::Wheel, 0, 0.5 },
        BacklashCase { "basic2Both", TeethPosition::BasicPosition2, ThinnedGear::Both, 0.5, 0 },
        BacklashCase { "basic2Pinion", TeethPosition::BasicPosition2, ThinnedGear::Pinion, 0.5, 0 },
        BacklashCase { "basic2Wheel", TeethPosition::BasicPosition2, ThinnedGear::Wheel, 0.5, 0 }),
    [](const ::testing::TestParamInfo<BacklashCase>& info) { return info.param.name; });

// R turns the pinion clockwise by omega = 1 deg: the contact moves pbt z1/360
// = 0.8200 mm toward E per press and jumps back by one base pitch once it
// passes E; L moves it toward A and forward by one pitch when it comes
// closer than 0.001 pbt to A.
TEST(ZoneOfContact, TurnsMoveTheMainLineByOneStepAndWrap)
{
    GearPairState s = zonePair({"default", 25, 47, 0, 0, 0}, TeethPosition::BasicPosition1);
    const double path = s.results.path.gApproach + s.results.path.gRecess;
    const auto press = [&](bool left) {
        s.view.turnedLeft = left;
        s.view.turnedSinceStart = true;
        s.view.zoneStepPending = true;
        const double before = s.view.contactLineOffset;
        placeContactLine(s.design, s.results, s.view);
        EXPECT_FALSE(s.view.zoneStepPending);
        return s.view.contactLineOffset - before;
    };
    int wraps = 0;
    for (int i = 0; i < 40; ++i) {
        const double moved = press(false);
        if (std::fabs(moved - 0.8200) > 5e-5) {
            EXPECT_NEAR(moved, 0.8200 - s.results.pair.pbt, 5e-5);
            ++wraps;
        }
        EXPECT_LE(s.view.contactLineOffset, path);
    }
    EXPECT_GE(wraps, 2);
    wraps = 0;
    for (int i = 0; i < 40; ++i) {
        const double moved = press(true);
        if (std::fabs(moved + 0.8200) > 5e-5) {
            EXPECT_NEAR(moved, s.results.pair.pbt - 0.8200, 5e-5);
            ++wraps;
        }
        EXPECT_GE(s.view.contactLineOffset, 0.001 * s.results.pair.pbt);
    }
    EXPECT_GE(wraps, 2);

    // A paint with no turn since the last one leaves the line alone; several
    // turns before one paint move it by one step only.
    const double kept = s.view.contactLineOffset;
    placeContactLine(s.design, s.results, s.view);
    EXPECT_EQ(s.view.contactLineOffset, kept);

    // Back in the starting position the line is placed afresh.
    s.view.turnedSinceStart = false;
    placeContactLine(s.design, s.results, s.view);
    EXPECT_NEAR(s.view.contactLineOffset, 13.2477, 5e-5);
}

// A rotation step of a whole number of pitches brings the teeth back where
// they were, and the lines with them.
TEST(ZoneOfContact, StepOfWholePitchesKeepsTheLines)
{
    GearPairState s = zonePair({"default", 25, 47, 0, 0, 0}, TeethPosition::BasicPosition1);
    const double start = s.view.contactLineOffset;
    s.design.drawing.omegaPitches = 2;  // omega = 28.8 deg
    s.view.turnedLeft = false;
    s.view.turnedSinceStart = true;
    s.view.zoneStepPending = true;
    placeContactLine(s.design, s.results, s.view);
    const double pbt = s.results.pair.pbt;
    const double moved = std::remainder(s.view.contactLineOffset - start, pbt);
    EXPECT_NEAR(moved, 0, 1e-9);
    EXPECT_GE(s.view.contactLineOffset, 0);
    EXPECT_LE(s.view.contactLineOffset, s.results.path.gApproach + s.results.path.gRecess);
}

// Helical pair: each line runs from the far edge toward E for a right-handed
// pinion, toward A for a left-handed one, b tan betab along the path over
// the face width.
TEST(ZoneOfContact, HelicalLinesFollowThePinionsHand)
{
    for (const HelixHand hand : {HelixHand::Right, HelixHand::Left}) {
        SCOPED_TRACE(hand == HelixHand::Right ? "right" : "left");
        GearPairState s = zonePair({"helical", 25, 47, 0, 0, 15}, TeethPosition::StartingPoint, 30);
        s.design.pinionHand = hand;
        const ZoneOfContact zone = zoneOfContact(s.design, s.results, s.view);
        const double lead = 30 * std::tan(s.results.pair.betab);
        const double sign = hand == HelixHand::Right ? 1 : -1;
        const std::vector<ContactLine> lines = linesIn(zone, wholeZone(zone));
        ASSERT_FALSE(lines.empty());
        for (const ContactLine& l : lines) {
            const double along = alongPath(zone, l.nearEnd) - alongPath(zone, l.farEnd);
            const double across = dot(vec(l.farEnd) - vec(l.nearEnd), vec(zone.across));
            EXPECT_NEAR(along / across, sign * std::tan(s.results.pair.betab), 1e-9);
            // Each end inside the zone.
            for (const ZonePoint p : {l.farEnd, l.nearEnd}) {
                EXPECT_GE(alongPath(zone, p), -1e-9);
                EXPECT_LE(alongPath(zone, p), zone.length + 1e-9);
            }
        }
        // The main line starts on the far edge at A; for a right-handed
        // pinion it reaches the near edge whole, b tan betab toward E.
        if (hand == HelixHand::Right) {
            const ContactLine& main = *std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.index == 0; });
            EXPECT_NEAR(alongPath(zone, main.farEnd), 0, 1e-9);
            EXPECT_NEAR(alongPath(zone, main.nearEnd), lead, 1e-9);
        }
    }
}

// A window on a part of the zone keeps the zone's look there, and a face
// width far beyond the window visits only the lines that can show.
TEST(ZoneOfContact, WindowCutsTheZoneAndItsLines)
{
    GearPairState s = zonePair({"helical", 25, 47, 0, 0, 15}, TeethPosition::BasicPosition1, 1e9);
    const ZoneOfContact zone = zoneOfContact(s.design, s.results, s.view);
    const PictureWindow window{-100, 100, -50, 150};
    const ZoneBox box = zoneWithin(zone, window);
    ASSERT_FALSE(box.empty());
    EXPECT_LT(box.acrossTo, 1e4);
    int count = 0;
    forEachContactLine(zone, box, [&](const ContactLine& l) {
        ++count;
        for (const ZonePoint p : {l.farEnd, l.nearEnd}) {
            const Vec q = vec(p) - vec(zone.origin);
            EXPECT_GE(dot(q, vec(zone.along)), box.alongFrom - 1e-6);
            EXPECT_LE(dot(q, vec(zone.along)), box.alongTo + 1e-6);
            EXPECT_GE(dot(q, vec(zone.across)), box.acrossFrom - 1e-6);
            EXPECT_LE(dot(q, vec(zone.across)), box.acrossTo + 1e-6);
        }
    });
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 100);
    EXPECT_GT(s.results.path.contactLineCount, 1000000);

    // A window beside the zone holds nothing of it.
    EXPECT_TRUE(zoneWithin(zone, PictureWindow{-1000, -900, -1000, -900}).empty());
}

// Lines closer than any picture's pixels: a pitch a billionth of the box
// gives a billion lines in it, of which every stride-th is given, evenly
// spaced across the box, at most 4096 of them; a main line far out along
// the path, where adding one to a line's number changes nothing, ends as
// well.
TEST(ZoneOfContact, LinesOfOnePaintAreBounded)
{
    ZoneOfContact zone;
    zone.along = {1, 0};
    zone.across = {0, 1};
    zone.length = 100;
    zone.width = 40;
    zone.pitch = 100e-9;
    zone.sideLines = 2000000000;
    const ZoneBox box = wholeZone(zone);
    const std::vector<ContactLine> lines = linesIn(zone, box);
    ASSERT_GT(lines.size(), 4000u);
    EXPECT_LE(lines.size(), 4097u);
    EXPECT_LT(lines.front().farEnd.x, 0.1);
    EXPECT_GT(lines.back().farEnd.x, 99.9);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i].farEnd.x - lines[i - 1].farEnd.x, lines[1].farEnd.x - lines[0].farEnd.x, 1e-6);

    zone.pitch = 1;
    zone.mainOffset = -1e17;
    EXPECT_LE(linesIn(zone, box).size(), 4097u);
}

// The wheel with as many teeth as the pinion: the zone stands upright right
// of the vertical path X = -rb1, from the height of A to that of E.
TEST(ZoneOfContact, VerticalPathOfTheSameTeethPair)
{
    for (const TeethPosition position : {TeethPosition::StartingPoint, TeethPosition::EndPoint}) {
        const GearPairState s = zonePair({"sameTeeth", 25, -25, 0.2, -0.5, 0}, position);
        const ZoneOfContact zone = zoneOfContact(s.design, s.results, s.view);
        const double rb1 = s.results.gear(Gear::Pinion).db / 2;
        const double yA = rb1 / std::tan(std::fabs(s.results.path.alfaA));
        const double yE = rb1 / std::tan(std::fabs(s.results.path.alfaE));
        const std::array<ZonePoint, 4> c = zoneOutline(zone, wholeZone(zone));
        EXPECT_NEAR(c[0].x, 2 * s.design.mn - rb1, 1e-9);
        EXPECT_NEAR(c[0].y, yA, 1e-9);
        EXPECT_NEAR(c[1].y, yE, 1e-9);
        EXPECT_NEAR(c[2].x, 2 * s.design.mn - rb1 + 40, 1e-9);
        const std::vector<ContactLine> lines = linesIn(zone, wholeZone(zone));
        const auto main = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.index == 0; });
        ASSERT_NE(main, lines.end());
        EXPECT_NEAR(main->farEnd.y, position == TeethPosition::StartingPoint ? yA : yE, 1e-9);
        EXPECT_NEAR(main->nearEnd.x, 2 * s.design.mn - rb1, 1e-9);
    }
}

}  // namespace
