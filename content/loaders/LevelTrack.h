#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace skyramp::content {

struct LevelFile;

// Something placed along a track segment: a prop (by its tag), a pedestrian ("StickMan") or an
// advertising screen ("billboard"). `at` is the fraction of the segment's length where the first
// one stands, `offset` metres to the right of the centre line (negative: left), `lift` metres
// above the surface; `count` copies `spacing` metres apart along the segment.
struct TrackItem {
    std::string tag;
    std::string name;
    float at = 0.5f;
    float offset = 0.0f;
    float lift = -1.0f; // below 0: the tag's usual height
    int count = 1;
    float spacing = 8.0f;
    glm::vec3 size{0.0f}; // 0: the tag's usual size
    bool target = false;  // a pedestrian meant to be hit
};

// One piece of a track. The track is laid segment after segment: each starts where the last
// ended, heading the same way.
struct TrackSegment {
    enum class Kind { Straight, Curve, Spiral, Ramp, Gap, Loop, Beam, HalfPipe, Finish };
    Kind kind = Kind::Straight;
    float length = 40.0f;      // straight, ramp, gap, beam, half-pipe, finish
    float angle = 0.0f;        // curve: degrees of turn, positive to the right
    float turns = 1.0f;        // spiral: full turns, positive to the right
    float radius = 30.0f;      // curve, spiral, loop
    float bank = 0.0f;         // curve, spiral: degrees the road leans into the turn at its middle
    float climb = 0.0f;        // straight, curve, spiral, beam: metres up (negative: down) over the segment
    float height = 4.0f;       // ramp: rise at the lip; half-pipe: height of its walls
    float drop = 0.0f;         // gap: how much lower the far side is
    float width = 0.0f;        // 0: the track's width (beam: 4, half-pipe floor: the track's width)
    bool rails = false;        // side rails (curves, spirals, the finish and, on a track over a fail zone,
                               // straights have them unless "rails": false; never on ramps, gaps, loops,
                               // beams)
    bool kerbs = false;        // low lips along both edges where there are no rails (ramps and beams
                               // have them unless "kerbs": false)
    bool save = false;         // a save point a few metres into the segment
    bool nitro = false;        // the whole segment is a nitro strip ("nos")
    bool arrows = false;       // direction arrows along the segment (curves get them unless "arrows": false)
    std::string slowMotion;    // gap: "stunton" or "start_stunt" over the take-off
    std::string slowMotionEnd; // gap: the tag that ends it after the landing (default "End_stunt")
    std::vector<std::string> enter; // trigger tags across the road where the segment starts
    std::vector<std::string> leave; // ... and where it ends
    std::vector<TrackItem> items;
    std::string color;     // "#rrggbb"; empty: the track's colour
    bool ring = false;     // gap: a ring of fire over the middle of the jump, for the car to fly through
    bool crossing = false; // gap: a truck shuttles across the drop under the jump, back and forth
    std::string scenery;   // what every location stands along it: "street", "rooftops" or "tower"
    bool setPiece = false; // one of the segments that make the level's signature set piece
    // A faster, riskier line laid from where this segment starts: its own road (a jump or a
    // plank) that meets this track again further on. The full-skill driver takes it.
    std::vector<TrackSegment> shortcut;
};

// A chain of segments from a start pose. It produces the road surface, rails, arrows, save
// points, triggers, props, a fail zone under its whole footprint and the driving line.
struct LevelTrack {
    std::string name = "Track";
    glm::vec3 start{0.0f};
    float heading = 0.0f; // degrees; 0 drives along +Z, 90 along +X
    float width = 12.0f;
    std::string color = "#4a5566";
    std::string railColor = "#d8d8e0";
    bool failZone = true;    // a fail zone under the footprint
    bool drivingLine = true; // its centre line is (part of) the level's driving line
    std::vector<TrackSegment> segments;
};

// A stretch of track that asks for scenery of its own in every location: houses lining a street,
// buildings whose roofs carry the road, a tower a spiral winds round.
struct SceneryZone {
    std::string kind;            // "street", "rooftops", "tower"
    std::vector<glm::vec3> path; // the road's centre line along the stretch
    float width = 12.0f;         // the road's width
    float radius = 0.0f;         // tower: the spiral's radius
    glm::vec3 centre{0.0f};      // tower: the spiral's axis at its lowest point
    float top = 0.0f;            // tower: the height of the spiral's highest point
};

// The segment kinds and shapes of a level's set piece, rounded, as one line of text: two
// levels whose set pieces read the same repeat one set piece.
std::string setPieceForm(const std::vector<TrackSegment>& segments);

// Turns the level's tracks into pieces, triggers, props, billboards, arrows, fail zones and
// driving-line points, and fills in the start, figure and end poses the file left out.
void expandTracks(LevelFile& level);

} // namespace skyramp::content
