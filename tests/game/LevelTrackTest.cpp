/*
 * Feeds small JSON levels to parseLevel and checks what it builds from track segments: road
 * pieces, rails, triggers, props, arrows, driving lines and scenery zones, or the error text for
 * bad input. Most tests go through trackLevel, which lays the given segments from (0, 100, 0)
 * along +Z on a road 12 m wide and puts a finish after them. Expected positions can therefore be
 * worked out by hand from lengths, angles and radii. To the right of the starting direction is +X,
 * and a positive angle turns that way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/loaders/LevelFile.h"

using namespace skyramp::content;

namespace {

// A career level made of one track that starts at (0, 100, 0) heading +Z with the given
// segments, ending in a finish.
LevelFile trackLevel(const std::string& segments, const std::string& extra = "") {
    // The extra text goes in front of "tracks", so it must bring its own comma at the end. The
    // segments may be several, separated by commas; the finish comes after the last, so with one
    // segment under test the finish is segment 2.
    const std::string text = R"({"timeLimit": 60, )" + extra +
                             R"( "tracks": [{"start": [0, 100, 0], "width": 12,
        "segments": [)" + segments +
                             R"(, {"type": "finish"}]}]})";
    LevelLoad load = parseLevel(text, "level1.json");
    // EXPECT is used because ASSERT works only in functions that return void. A level that fails
    // to parse is reported here with its error, and an empty one is returned.
    EXPECT_TRUE(load.level) << load.error;
    return load.level ? *load.level : LevelFile{};
}

size_t count(const std::vector<LevelVolume>& v, const std::string& tag) {
    return size_t(std::count_if(v.begin(), v.end(), [&](const LevelVolume& t) { return t.tag == tag; }));
}

// Where the finish segment begins: the end of the segments under test.
glm::vec3 finishStart(const LevelFile& l) {
    // The arch shows that a finish was built at all; the position itself is taken from its road.
    auto it = std::find_if(l.pieces.begin(), l.pieces.end(),
                           [](const LevelPiece& p) { return p.name.find("ArchLeft") != std::string::npos; });
    EXPECT_NE(it, l.pieces.end());
    // The finish is laid last, so the last drivable ribbon in the list is its road, and the first
    // point of that road is where the segments before it ended. For a 60 m straight this gives (0,
    // 100, 60).
    const LevelPiece& road = *std::find_if(l.pieces.rbegin(), l.pieces.rend(), [](const LevelPiece& p) {
        return p.shape == LevelPiece::Shape::Ribbon && p.drivable;
    });
    return road.path.front();
}

struct Case {
    const char* segment;
    glm::vec3 end; // where the next segment starts
};

} // namespace

TEST(LevelTrack, EachSegmentEndsWhereItsShapeSays) {
    // A right curve of 90 degrees and radius 40 turns about (40, 100, 0) and so ends 40 m to the
    // side and 40 m on. A full spiral turn comes back over its start, raised by its climb. A loop
    // lets the car out 12 m to the right of its entry and no further on. A ramp ends higher by its
    // height, a gap lower by its drop.
    const Case cases[] = {
        {R"({"type": "straight", "length": 60})", {0, 100, 60}},
        {R"({"type": "straight", "length": 40, "climb": 6})", {0, 106, 40}},
        {R"({"type": "curve", "angle": 90, "radius": 40})", {40, 100, 40}},
        {R"({"type": "curve", "angle": -90, "radius": 40, "bank": 10})", {-40, 100, 40}},
        {R"({"type": "spiral", "turns": 1, "radius": 30, "climb": 12})", {0, 112, 0}},
        {R"({"type": "ramp", "length": 20, "height": 4})", {0, 104, 20}},
        {R"({"type": "gap", "length": 25, "drop": 5})", {0, 95, 25}},
        {R"({"type": "loop", "radius": 14})", {12, 100, 0}},
        {R"({"type": "beam", "length": 50})", {0, 100, 50}},
        {R"({"type": "halfpipe", "length": 70, "height": 5})", {0, 100, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        const LevelFile l = trackLevel(c.segment);
        const glm::vec3 end = finishStart(l);
        EXPECT_NEAR(end.x, c.end.x, 0.05f);
        EXPECT_NEAR(end.y, c.end.y, 0.05f);
        EXPECT_NEAR(end.z, c.end.z, 0.05f);
        EXPECT_EQ(count(l.triggers, "Finish"), 1u);
        ASSERT_EQ(l.failZones.size(), 1u) << "one fail zone under the whole track";
        // The left side is the top face of the zone: its centre plus half its height. It must lie
        // more than 10 m under the lower of the two track ends. For the gap with a drop of 5 the
        // end is at 95, so the top has to be below 85.
        EXPECT_LT(l.failZones[0].pose.position.y + l.failZones[0].size.y * 0.5f,
                  std::min(end.y, 100.0f) - 10.0f);
        EXPECT_GT(l.drivingLine.size(), 4u);
        EXPECT_NEAR(l.drivingLine.front().y, 101.0f, 0.01f) << "the line runs a metre over the road";
    }
}

TEST(LevelTrack, SegmentsMakeTheirTriggersRailsAndPieces) {
    struct Made {
        const char* segment;
        std::vector<std::pair<const char*, size_t>> tags; // trigger tag, how many
        size_t rails;                                     // rail ribbons
        size_t drivable;                                  // drivable ribbons besides the finish
    };
    // Straights and curves have two rails unless told otherwise, while a beam has none even when
    // asked. A halfpipe's road is five drivable strips, and a loop adds no drivable ribbon. Slow
    // motion over a gap ends with End_stunt unless slowMotionEnd names another tag. Each tag in
    // enter and leave becomes a trigger of its own.
    const Made cases[] = {
        {R"({"type": "straight", "length": 60})", {}, 2, 1},
        {R"({"type": "straight", "length": 60, "rails": false})", {}, 0, 1},
        {R"({"type": "straight", "length": 60, "rails": true})", {}, 2, 1},
        {R"({"type": "curve", "angle": 60, "radius": 40})", {}, 2, 1},
        {R"({"type": "beam", "length": 60, "rails": true})", {}, 0, 1},
        {R"({"type": "halfpipe", "length": 60})", {}, 0, 5},
        {R"({"type": "loop"})", {{"LoopStart", 1}, {"circle", 2}, {"LoopEnd", 1}}, 0, 0},
        {R"({"type": "gap", "length": 20, "slowMotion": "stunton"})",
         {{"stunton", 1}, {"End_stunt", 1}},
         0,
         0},
        {R"({"type": "gap", "length": 20, "slowMotion": "start_stunt", "slowMotionEnd": "stuntoff"})",
         {{"start_stunt", 1}, {"stuntoff", 1}},
         0,
         0},
        {R"({"type": "straight", "length": 60, "nitro": true})", {{"nos", 1}}, 2, 1},
        {R"({"type": "straight", "length": 60, "enter": ["grip", "qv"], "leave": ["lose"]})",
         {{"grip", 1}, {"qv", 1}, {"lose", 1}},
         2,
         1},
        {R"({"type": "straight", "length": 60, "save": true})", {{"SavePoint", 1}}, 2, 1},
    };
    for (const Made& c : cases) {
        SCOPED_TRACE(c.segment);
        const LevelFile l = trackLevel(c.segment);
        // A case with an empty tag list checks the rails and the roads alone.
        for (auto [tag, n] : c.tags)
            EXPECT_EQ(count(l.triggers, tag), n) << tag;
        // Segments are numbered from 1 in piece names, so Seg2 is the finish after the one under
        // test. Its rails are left out of the count.
        const auto rails = std::count_if(l.pieces.begin(), l.pieces.end(), [](const LevelPiece& p) {
            return p.name.find("Rail") != std::string::npos && p.name.find("Finish") == std::string::npos &&
                   p.name.find("Seg2") == std::string::npos;
        });
        EXPECT_EQ(size_t(rails), c.rails);
        const auto drivable = std::count_if(l.pieces.begin(), l.pieces.end(), [](const LevelPiece& p) {
            return p.shape == LevelPiece::Shape::Ribbon && p.drivable;
        });
        // The extra one is the road of the finish.
        EXPECT_EQ(size_t(drivable), c.drivable + 1);
    }
}

TEST(LevelTrack, ASavePointFacesAlongTheRoadSoARevivePointsTheCarOnwards) {
    // The curve ends at (40, 100, 40) heading +X, which is a yaw of 90 degrees. The save point
    // must take on that heading and not the one the track started with.
    const LevelFile l = trackLevel(
        R"({"type": "curve", "angle": 90, "radius": 40}, {"type": "straight", "length": 60, "save": true})");
    // The prop's tag is Savepoint, while the trigger of the same feature is tagged SavePoint; the
    // two differ in case and are not interchangeable.
    auto beacon =
        std::find_if(l.props.begin(), l.props.end(), [](const LevelProp& p) { return p.tag == "Savepoint"; });
    ASSERT_NE(beacon, l.props.end());
    EXPECT_NEAR(beacon->pose.euler.y, 90.0f, 0.01f);
    EXPECT_NEAR(beacon->pose.position.x, 46.0f, 0.05f) << "6 m into the straight that heads along +X";
    EXPECT_NEAR(beacon->pose.position.z, 40.0f, 0.05f);
}

TEST(LevelTrack, ItemsStandAlongTheSegmentAndPedestriansFaceTheRoad) {
    // A position along the segment is given as a fraction of its length, and spacing in metres:
    // 0.2 of 100 m is z = 20, and three items 10 m apart stand at 20, 30 and 40. An offset is in
    // metres to the side, with negative values to the left.
    const LevelFile l = trackLevel(R"({"type": "straight", "length": 100, "items": [
        {"tag": "goldscoreprops", "at": 0.2, "count": 3, "spacing": 10},
        {"tag": "StickMan", "name": "2", "at": 0.5, "offset": 6},
        {"tag": "billboard", "at": 0.9, "offset": -12}]})");
    std::vector<float> gold;
    for (const LevelProp& p : l.props)
        if (p.tag == "goldscoreprops")
            gold.push_back(p.pose.position.z);
    EXPECT_EQ(gold, (std::vector<float>{20.0f, 30.0f, 40.0f}));
    auto man =
        std::find_if(l.props.begin(), l.props.end(), [](const LevelProp& p) { return p.tag == "StickMan"; });
    ASSERT_NE(man, l.props.end());
    EXPECT_EQ(man->name, "2");
    EXPECT_NEAR(man->pose.position.x, 6.0f, 1e-4f);
    EXPECT_NEAR(man->pose.euler.y, -90.0f, 1e-4f) << "on the right it turns left, to the road";
    // A billboard is listed in the level's billboards, and its offset of -12 puts it left of the
    // road.
    ASSERT_EQ(l.billboards.size(), 1u);
    EXPECT_NEAR(l.billboards[0].pose.position.x, -12.0f, 1e-4f);
}

// A loop, a beam or a jump is announced by arrows over the last 30 m of the road before it; a
// plain straight after a straight is not.
TEST(LevelTrack, ArrowsLeadUpToEveryLoopBeamAndJump) {
    struct Ahead {
        const char* next;
        bool arrows;
    };
    const Ahead cases[] = {{R"({"type": "loop"})", true},
                           {R"({"type": "beam", "length": 40})", true},
                           {R"({"type": "ramp", "length": 20, "height": 3})", true},
                           {R"({"type": "gap", "length": 20})", true},
                           {R"({"type": "straight", "length": 40})", false}};
    for (const Ahead& c : cases) {
        SCOPED_TRACE(c.next);
        // The straight in front is 60 m long, so the feature begins at z = 60 and its arrows may
        // stand from z = 30 up to it.
        const LevelFile l = trackLevel(std::string(R"({"type": "straight", "length": 60}, )") + c.next);
        // The chain carries the name of the segment it leads to, not of the road it stands on.
        auto chain = std::find_if(l.arrows.begin(), l.arrows.end(), [](const LevelArrows& a) {
            return a.name.find("Seg2ApproachArrows") != std::string::npos;
        });
        // Compares both ways: missing arrows and unwanted ones fail alike. Where none are expected
        // there is no chain to look at, hence the continue.
        ASSERT_EQ(chain != l.arrows.end(), c.arrows);
        if (!c.arrows)
            continue;
        ASSERT_GE(chain->points.size(), 3u);
        for (const glm::vec3& p : chain->points) {
            EXPECT_GE(p.z, 60.0f - 30.0f - 0.01f) << "on the approach";
            EXPECT_LT(p.z, 60.0f) << "before the feature";
            EXPECT_NEAR(p.x, 0.0f, 1e-4f);
        }
    }
}

// A road that narrows to a plank is funnelled in by two rails from its edges to the plank's lip.
TEST(LevelTrack, ARoadNarrowingToAPlankIsFunnelledIn) {
    const LevelFile l =
        trackLevel(R"({"type": "straight", "length": 60}, {"type": "beam", "length": 40, "width": 6})");
    std::vector<const LevelPiece*> funnel;
    for (const LevelPiece& p : l.pieces)
        if (p.name.find("Funnel") != std::string::npos)
            funnel.push_back(&p);
    // One rail for each side. The absolute values below let one check serve both.
    ASSERT_EQ(funnel.size(), 2u);
    for (const LevelPiece* p : funnel) {
        EXPECT_TRUE(p->rail);
        // Half of the 12 m road is 6 m, and the rail starts 0.2 m outside that. At the far end
        // half of the 6 m plank is 3 m, and the rail stops 0.25 m outside it.
        EXPECT_NEAR(std::abs(p->path.front().x), 6.2f, 0.01f) << "from the road's edge";
        EXPECT_NEAR(std::abs(p->path.back().x), 3.25f, 0.01f) << "to the plank's lip";
        EXPECT_NEAR(p->path.back().z, 60.0f, 0.01f) << "where the plank begins";
    }
}

TEST(LevelTrack, TheTrackGivesTheStartTheFigureAndTheEndWhenTheFileLeavesThemOut) {
    const LevelFile l = trackLevel(R"({"type": "straight", "length": 60})");
    // The start is placed 8 m along the track and 1.2 m above the road at 100.
    EXPECT_NEAR(l.start.position.z, 8.0f, 1e-4f);
    EXPECT_NEAR(l.start.position.y, 101.2f, 1e-4f);
    EXPECT_NEAR(l.end.position.z, 100.0f, 1e-3f) << "the end of the 40 m finish segment";
    EXPECT_LT(l.idleStart.position.x, 0.0f) << "the figure stands to the left of the car";
    // A start given in the file wins over the one worked out from the track: z is 20 here and not
    // 8.
    const LevelFile given =
        trackLevel(R"({"type": "straight", "length": 60})", R"("start": {"position": [0, 101, 20]},)");
    EXPECT_NEAR(given.start.position.z, 20.0f, 1e-4f);
}

TEST(LevelTrack, BadSegmentsAreNamed) {
    // Each pair is the segment text and a part of the error it must give. Segments are counted
    // from 0 in these messages, unlike the piece names, which count from 1. The spiral of two
    // turns climbs 10 m in all, which is 5 m a turn and under the 8 m it needs. The length in the
    // track message is 20000 m of straight plus a full circle of radius 2000, about 12566 m.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "corkscrew"})", "segments[0].type: unknown segment 'corkscrew'"},
        {R"({"type": "curve", "radius": 30})", "a curve needs an angle"},
        {R"({"type": "straight", "length": -5})", "lengths, radius and width must be above 0"},
        {R"({"type": "gap", "slowMotion": "slow"})", "segments[0].slowMotion: expected"},
        {R"({"type": "straight", "enter": ["Grip"]})", "unknown tag 'Grip'"},
        {R"({"type": "straight", "items": [{"tag": "Coin"}]})", "unknown tag 'Coin'"},
        {R"({"type": "straight", "items": [{"tag": "Star", "at": 2}]})", "items[0].at"},
        {R"({"type": "straight", "save": "yes"})", "segments[0].save: expected true or false"},
        // Sizes that would build a track too big to hold.
        {R"({"type": "spiral", "turns": 100000, "radius": 30, "climb": 90000})",
         "segments[0].turns: at most 10"},
        {R"({"type": "spiral", "turns": 2, "radius": 30, "climb": 10})",
         "segments[0].climb: a spiral climbs at least 8 m"},
        {R"({"type": "straight", "length": 20000}, {"type": "curve", "angle": 360, "radius": 2000})",
         "segments: the track is 32566 m long (at most 30000)"},
        {R"({"type": "straight", "ring": true})", "segments[0].ring: only a gap has a ring of fire"},
        {R"({"type": "straight", "scenery": "castle"})", "segments[0].scenery: expected \"street\""},
        {R"({"type": "curve", "angle": 90, "scenery": "tower"})", "a tower stands in a spiral"},
        {R"({"type": "straight", "shortcut": []})", "segments[0].shortcut: a shortcut needs at least one"},
        {R"({"type": "straight", "shortcut": [{"type": "bridge"}]})",
         "segments[0].shortcut[0].type: unknown"},
        {R"({"type": "straight", "shortcut": [{"type": "straight", "shortcut": [{"type": "straight"}]}]})",
         "segments[0].shortcut[0].shortcut: a shortcut's segments have no shortcuts of their own"},
    };
    for (auto [segment, error] : cases) {
        // The text is put together here because trackLevel treats a level that does not parse as a
        // failed test.
        const std::string text = R"({"timeLimit": 60, "tracks": [{"start": [0, 0, 0], "segments": [)" +
                                 std::string(segment) + R"(]}]})";
        LevelLoad load = parseLevel(text, "level1.json");
        // An error must leave no level behind, not a partly built one.
        EXPECT_FALSE(load.level) << segment;
        EXPECT_NE(load.error.find(error), std::string::npos) << load.error;
    }
}

// A shortcut is a second road from where its segment starts; the full driver's line follows it
// and meets the driving line again where the shortcut ends, and both lines end at the finish.
TEST(LevelTrack, AShortcutMakesALineThatLeavesAndRejoinsTheDrivingLine) {
    // The track bends 60 m out to the right and back; the shortcut runs 120 m straight across.
    const LevelFile l = trackLevel(R"({"type": "straight", "length": 30},
        {"type": "curve", "angle": 90, "radius": 30, "rails": false,
         "shortcut": [{"type": "straight", "length": 60, "rails": false}, {"type": "beam", "length": 60}]},
        {"type": "curve", "angle": -90, "radius": 30}, {"type": "curve", "angle": -90, "radius": 30},
        {"type": "curve", "angle": 90, "radius": 30, "rails": false}, {"type": "straight", "length": 30})");
    // The curves take the road through (30, 60), (60, 90) and (30, 120) in x and z, back to x = 0
    // at z = 150. The shortcut starts with the first curve at z = 30 and is 60 + 60 = 120 m long,
    // so it ends at that same point.
    ASSERT_FALSE(l.riskyLine.empty());
    // The end points are compared exactly: both lines share them, and differ only in between.
    EXPECT_EQ(l.riskyLine.front(), l.drivingLine.front());
    EXPECT_EQ(l.riskyLine.back(), l.drivingLine.back());
    // The driving line swings out to x = 60, so a largest sideways distance under 3 m shows that
    // this line did not follow the curves.
    float widest = 0.0f;
    for (const glm::vec3& p : l.riskyLine)
        widest = std::max(widest, std::abs(p.x));
    EXPECT_LT(widest, 3.0f) << "the full driver's line keeps straight on over the shortcut";
    const bool plank = std::any_of(l.pieces.begin(), l.pieces.end(), [](const LevelPiece& p) {
        // Cut2 is the shortcut on segment 2 of the track, and Seg2 is that shortcut's own second
        // segment, the beam.
        return p.name.find("Cut2Seg2Road") != std::string::npos;
    });
    EXPECT_TRUE(plank) << "the shortcut's road is laid";
    EXPECT_TRUE(trackLevel(R"({"type": "straight", "length": 30})").riskyLine.empty())
        << "no shortcut, no line";
}

// A ring of fire and a crossing truck are drawn only; scenery zones follow the road they are on.
TEST(LevelTrack, FireTrucksAndSceneryZonesComeFromTheSegments) {
    const LevelFile l = trackLevel(R"({"type": "straight", "length": 40, "scenery": "street"},
        {"type": "ramp", "length": 20, "height": 3},
        {"type": "gap", "length": 30, "drop": 3, "ring": true, "crossing": true},
        {"type": "spiral", "turns": 1, "radius": 30, "climb": 12, "scenery": "tower"})");
    // Pieces are recognised by a part of their name, and counted so that the checks inside the
    // loop cannot pass merely because nothing matched.
    size_t flames = 0, trucks = 0;
    for (const LevelPiece& p : l.pieces) {
        if (p.name.find("Fire") != std::string::npos) {
            ++flames;
            EXPECT_FALSE(p.solid);
            EXPECT_GT(p.glow, 0.0f);
            // The street and the ramp take 60 m, and half of the 30 m gap is 15 m more, so the
            // ring's centre is at z = 75. The 3 m allowed is for flames that stand off the centre.
            EXPECT_NEAR(p.pose.position.z, 20.0f + 40.0f + 15.0f, 3.0f) << "over the middle of the gap";
        }
        if (p.name.find("Truck") != std::string::npos) {
            ++trucks;
            EXPECT_FALSE(p.solid);
            EXPECT_GT(p.travelSeconds, 0.0f);
            EXPECT_LT(p.pose.position.y, 95.0f) << "far below the jump";
        }
    }
    EXPECT_GE(flames, 20u);
    EXPECT_EQ(trucks, 3u) << "box, cab and stripe";
    // Zones come in the order of their segments: the street, whose path ends with its 40 m
    // straight, then the tower with the radius of its spiral.
    ASSERT_EQ(l.sceneryZones.size(), 2u);
    EXPECT_EQ(l.sceneryZones[0].kind, "street");
    EXPECT_NEAR(l.sceneryZones[0].path.back().z, 40.0f, 0.5f);
    EXPECT_EQ(l.sceneryZones[1].kind, "tower");
    EXPECT_NEAR(l.sceneryZones[1].radius, 30.0f, 1e-4f);
    // The height is taken from the zone's centre, because the spiral starts above the height at
    // which the track began.
    EXPECT_NEAR(l.sceneryZones[1].top - l.sceneryZones[1].centre.y, 12.0f, 0.5f)
        << "it knows the spiral's height";
}
