/*
 * Expands the tracks of a level, which are lists of road segments, into pieces, triggers, props,
 * arrows, billboards, fail zones and driving lines in the same LevelFile. An Expander walks one
 * track with a cursor at the end of the last segment: it samples the next segment's centre line,
 * places geometry and gates against those samples, then moves the cursor on. What the previous
 * segment left behind shapes the approach to the next, so order matters. Shortcuts run through a
 * nested Expander on the same level. expandTracks joins the lines and fills in poses from the
 * first track; setPieceForm separately sums segments up as text.
 */
#include "content/loaders/LevelTrack.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/rotate_vector.hpp>
#include <optional>

#include "content/loaders/LevelFile.h"

namespace skyramp::content {

namespace {

using K = TrackSegment::Kind;

constexpr float kLineLift = 1.0f; // the driving line runs this far above the surface
constexpr float kRailHeight = 0.7f;
// The start wall is widened by this much on both sides, so it reaches across the rails as well as
// the road.
constexpr float kRailThickness = 0.4f;
// A kerb is low enough for a car driven at it on purpose to mount it, high enough to glance off.
constexpr float kKerbHeight = 0.25f;
// Shared by kerbs and a plank's lips, and funnelInto aims its rails at the middle of a lip, so a
// change here moves all of them together.
constexpr float kKerbThickness = 0.5f;
constexpr float kLipHeight = 0.5f;
// The footprint is grown from centre-line points alone, so this margin has to cover half the
// road's width too.
constexpr float kFailMargin = 70.0f; // a fail zone reaches this far beyond the footprint
constexpr float kFailDepth = 18.0f;  // its top this far under the lowest surface

// Reads up to four two-digit pairs after the first character, leaving alpha at 1 when there is no
// fourth: "#ff5a10" gives 255, 90 and 16 over 255, about (1, 0.35, 0.06, 1). std::stoul throws
// when a pair does not start with something it can read as hex, so the text has to be valid by the
// time it gets here.
glm::vec4 hexColor(const std::string& hex) {
    glm::vec4 c(1.0f);
    // With the seven characters of "#rrggbb" the loop stops before i = 3, because 3 * 2 + 1 is not
    // below 7.
    for (size_t i = 0; i * 2 + 1 < hex.size() && i < 4; ++i)
        c[int(i)] = float(std::stoul(hex.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
    return c;
}

// Heading 0 looks along +Z and 90 along +X. Right is taken as up cross forward throughout, so a
// growing yaw turns right.
glm::vec3 forwardOf(float yawDegrees) {
    const float a = glm::radians(yawDegrees);
    return {std::sin(a), 0.0f, std::cos(a)};
}

// One cross-section of the centre line.
struct Sample {
    glm::vec3 position;
    glm::vec3 tangent;
    glm::vec3 right;
    glm::vec3 up;
    float yaw;      // heading in degrees
    // Measured on the flat: climb, ramp height and drop add nothing to it, so a steep stretch is a
    // little longer than its distance says.
    float distance; // metres from the segment's start
};

// Builds an orthonormal frame for one point. `slope` is rise per metre travelled on the flat, not
// an angle: 0.5 climbs half a metre per metre.
Sample makeSample(glm::vec3 position, float yaw, float slope, float bankDegrees, float distance) {
    glm::vec3 tangent = glm::normalize(forwardOf(yaw) + glm::vec3(0.0f, slope, 0.0f));
    // Crossing with world up keeps the right edge level until the bank is applied. It would fail
    // for a vertical tangent, which a finite slope cannot give.
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), tangent));
    right = glm::rotate(right, glm::radians(-bankDegrees), tangent); // positive lowers the right edge
    // Up is derived from the banked right, so whatever is offset along it leans with the deck.
    return {position, tangent, right, glm::normalize(glm::cross(tangent, right)), yaw, distance};
}

// 0 at the ends, 1 in the middle half, smooth in between: banking eases in and out.
float bankEase(float t) {
    // The ramp-in takes a quarter of the segment: t = 0.125 gives e = 0.5 and so half the bank,
    // and from t = 0.25 to 0.75 the bank is full.
    float e = std::clamp(std::min(t, 1.0f - t) / 0.25f, 0.0f, 1.0f);
    return e * e * (3.0f - 2.0f * e);
}

// Rises from 0 to 1 with no slope at either end, so a climb built on it starts and finishes level
// and joins its neighbours without a kink.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}
// Peaks at 1.5 when t = 0.5, so the steepest grade of a climb is one and a half times its average:
// 6 m over 60 m reaches 0.15, not 0.1.
float smoothSlope(float t) {
    return 6.0f * t * (1.0f - t);
} // d smooth / dt

// Position and heading are what one segment hands to the next. Slope and bank are not carried
// over; the next segment begins with those of its own profile.
struct Cursor {
    glm::vec3 position;
    float yaw;
};

// Centre line of a segment that has a road (every kind but the loop and the gap).
std::vector<Sample> centreLine(const TrackSegment& s, const Cursor& c) {
    std::vector<Sample> out;
    // Curves and spirals share one formula: a spiral is a curve whose angle is its turns times
    // 360, so one and a half turns sweep 540 degrees.
    if (s.kind == K::Curve || s.kind == K::Spiral) {
        const float angle = s.kind == K::Spiral ? s.turns * 360.0f : s.angle;
        const float length = glm::radians(std::abs(angle)) * s.radius;
        // One step per 4 m of arc, at least four: 90 degrees at radius 20 is 31.4 m, which makes 8
        // steps and 9 samples.
        const int n = std::max(4, int(std::ceil(length / 4.0f)));
        const float side = angle > 0 ? 1.0f : -1.0f;
        const glm::vec3 right0 = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forwardOf(c.yaw)));
        // A positive angle puts the centre on the right and a negative one on the left.
        // addSceneryZone repeats this sum for spirals, so the two have to change together.
        const glm::vec3 centre = c.position + right0 * (s.radius * side);
        for (int i = 0; i <= n; ++i) {
            const float t = float(i) / float(n);
            const float yaw = c.yaw + angle * t;
            const glm::vec3 rightNow = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forwardOf(yaw)));
            // Stepping back from the centre along the current right vector keeps the point on the
            // circle; at t = 0 it lands exactly on the cursor.
            glm::vec3 p = centre - rightNow * (s.radius * side);
            p.y = c.position.y + s.climb * smooth(t);
            // The turn's sign goes into the bank, so a positive `bank` lowers the inner edge on
            // left and right turns alike.
            const float bank = side * s.bank * bankEase(t);
            out.push_back(makeSample(p, yaw, s.climb * smoothSlope(t) / length, bank, length * t));
        }
        return out;
    }
    const float length = s.length;
    // Ramps are sampled every 2 m because their slope changes all the way up; other straight kinds
    // make do with 8 m. The minimum of two steps gives even a short segment a middle sample.
    const int n = std::max(2, int(std::ceil(length / (s.kind == K::Ramp ? 2.0f : 8.0f))));
    const glm::vec3 f = forwardOf(c.yaw);
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        glm::vec3 p = c.position + f * (length * t);
        float slope;
        if (s.kind == K::Ramp) {
            // A parabola: flat where the car drives on and steepest at the lip, where the slope is
            // twice height over length. A ramp 20 m long and 4 m high leaves at 0.4.
            p.y += s.height * t * t;
            slope = 2.0f * s.height * t / length;
        } else {
            p.y += s.climb * smooth(t);
            slope = s.climb * smoothSlope(t) / length;
        }
        out.push_back(makeSample(p, c.yaw, slope, 0.0f, length * t));
    }
    return out;
}

class Expander {
public:
    // Keeps references to the level and the track, so both must outlive it. The level's lists grow
    // while it runs, but its `tracks` must not, because `track` may be an element of that vector.
    Expander(LevelFile& level, const LevelTrack& track)
        : level_(level), track_(track), cursor_{track.start, track.heading} {}

    // Numbers segments from 1, and that number ends up in the names of the pieces. The fail zone
    // has to wait until the last segment has been laid, since only then are the bounds complete.
    void run() {
        for (size_t i = 0; i < track_.segments.size(); ++i)
            lay(track_.segments[i], int(i) + 1);
        if (track_.failZone && hasBounds_) {
            LevelVolume zone;
            zone.name = track_.name + "FailZone";
            const glm::vec3 size(max_.x - min_.x + 2 * kFailMargin, kFailDepth,
                                 max_.z - min_.z + 2 * kFailMargin);
            // The centre lies one and a half depths below the lowest point: 27 m down with a box
            // 18 m high puts the top 18 m under the track.
            zone.pose.position = {(min_.x + max_.x) * 0.5f, min_.y - kFailDepth * 1.5f,
                                  (min_.z + max_.z) * 0.5f};
            zone.size = size;
            level_.failZones.push_back(zone);
        }
    }

    const std::vector<glm::vec3>& line() const { return line_; }
    const std::optional<glm::vec3>& setPieceAt() const { return setPieceAt_; }
    // The line through every shortcut: the main line with each bypassed stretch replaced by the
    // shortcut's own line, from where it leaves to where it meets the main line again.
    std::vector<glm::vec3> riskyLine() const {
        // Stays empty when the track has no shortcut, which expandTracks takes as a sign to use
        // the main line instead.
        std::vector<glm::vec3> out;
        if (cuts_.empty())
            return out;
        size_t i = 0;
        // Cuts are stored in the order they branch off, so `from` does not decrease and one pass
        // is enough; `i` is the first main-line point not yet dealt with.
        for (const Cut& cut : cuts_) {
            // A shortcut that leaves from a stretch an earlier one has already bypassed cannot be
            // reached on this line, so it is left out.
            if (cut.line.empty() || cut.from < i)
                continue;
            out.insert(out.end(), line_.begin() + long(i),
                       line_.begin() + long(std::min(cut.from, line_.size())));
            out.insert(out.end(), cut.line.begin(), cut.line.end());
            size_t rejoin = cut.from;
            float best = 1e9f;
            // Rejoins at the main-line point nearest the shortcut's end, searching only forward
            // from the branch so the line cannot jump back. With from = 10 and the nearest point
            // at 25, the result is points 0 to 9, the shortcut, then 26 onward.
            for (size_t j = cut.from; j < line_.size(); ++j) {
                const float d = glm::distance(line_[j], cut.line.back());
                if (d < best) {
                    best = d;
                    rejoin = j;
                }
            }
            i = rejoin + 1;
        }
        // A shortcut that leaves after the last main-line point puts `i` one past the size, so
        // this test also keeps the iterator in range.
        if (i < line_.size())
            out.insert(out.end(), line_.begin() + long(i), line_.end());
        return out;
    }
    // The cursor moves as segments are laid, so this is the track's end only once run has
    // finished.
    Cursor end() const { return cursor_; }
    Cursor begin() const { return {track_.start, track_.heading}; }

private:
    // A segment's own width wins; without one, a beam is a 4 m plank and other kinds take the
    // track's width.
    float widthOf(const TrackSegment& s) const {
        if (s.width > 0.0f)
            return s.width;
        return s.kind == K::Beam ? 4.0f : track_.width;
    }
    glm::vec4 colorOf(const TrackSegment& s) const {
        if (!s.color.empty())
            return hexColor(s.color);
        if (s.kind == K::Beam)
            return hexColor("#c06030");
        if (s.kind == K::Ramp)
            return hexColor("#e0a030");
        return hexColor(track_.color);
    }
    // Joins the track's name, the segment's number and the part, as in "MainSeg3Road" for a track
    // called "Main". A shortcut's track has "Cut" and the number in its name, which keeps its
    // pieces apart from the main road's.
    std::string pieceName(const TrackSegment&, int index, const char* what) const {
        return track_.name + "Seg" + std::to_string(index) + what;
    }

    // The first point sets both corners; starting from the zero defaults would stretch the bounds
    // to the origin.
    void grow(const glm::vec3& p) {
        if (!hasBounds_) {
            min_ = max_ = p;
            hasBounds_ = true;
        }
        min_ = glm::min(min_, p);
        max_ = glm::max(max_, p);
    }

    // Drops a point closer than half a metre to the last one. Neighbouring segments share the
    // sample where they meet, and without this the line would hold it twice.
    void addLine(const glm::vec3& p) {
        if (!line_.empty() && glm::distance(line_.back(), p) < 0.5f)
            return;
        line_.push_back(p);
    }

    // Offset and lift follow the sample's own right and up, so rails and kerbs tilt with a banked
    // road. Callers treat the path as the top of the slab: a rail is lifted by its own 0.7 m
    // thickness and so stands on the deck.
    void addRibbon(const std::string& name, const std::vector<Sample>& samples, float offset, float lift,
                   float width, float thickness, glm::vec4 color, bool drivable) {
        LevelPiece piece;
        piece.shape = LevelPiece::Shape::Ribbon;
        piece.name = name;
        piece.width = width;
        piece.thickness = thickness;
        piece.color = color;
        piece.drivable = drivable;
        for (const Sample& s : samples) {
            piece.path.push_back(s.position + s.right * offset + s.up * lift);
            piece.across.push_back(s.right);
            piece.up.push_back(s.up);
        }
        // Appends exactly one piece. lay relies on that when it sets flags on
        // `level_.pieces.back()` straight after the call.
        level_.pieces.push_back(std::move(piece));
    }

    // A slab leaning out from the floor's edge: a half-pipe wall facet.
    void addWall(const std::string& name, const std::vector<Sample>& samples, float side, float inner,
                 float lean, float width, glm::vec4 color) {
        LevelPiece piece;
        piece.shape = LevelPiece::Shape::Ribbon;
        piece.name = name;
        piece.width = width;
        piece.thickness = 0.3f;
        piece.color = color;
        for (const Sample& s : samples) {
            // Both the outward direction and the angle carry the side's sign, so a positive lean
            // raises the outer edge on the left as well as on the right.
            glm::vec3 out = glm::rotate(s.right * side, glm::radians(lean) * side, s.tangent);
            // Turned back to point rightwards on both sides. Without the sign, the cross product
            // below would give the left wall a normal facing down and out instead of up towards
            // the road.
            glm::vec3 across = out * side;
            piece.path.push_back(s.position + s.right * (inner * side) + out * (width * 0.5f));
            piece.across.push_back(across);
            piece.up.push_back(glm::normalize(glm::cross(s.tangent, across)));
        }
        level_.pieces.push_back(std::move(piece));
    }

    // Finds the cross-section at a distance, clamped to the two ends; `samples` must not be empty.
    // Only the position is blended. Heading, right and up come from the sample before, so on a
    // curve they can lag by up to one step.
    Sample sampleAt(const std::vector<Sample>& samples, float distance) const {
        if (distance <= samples.front().distance)
            return samples.front();
        for (size_t i = 1; i < samples.size(); ++i) {
            if (samples[i].distance >= distance) {
                const Sample& a = samples[i - 1];
                const Sample& b = samples[i];
                // The lower limit avoids dividing by zero when two samples share a distance.
                float t = (distance - a.distance) / std::max(b.distance - a.distance, 1e-4f);
                Sample s = a;
                s.position = glm::mix(a.position, b.position, t);
                s.distance = distance;
                return s;
            }
        }
        return samples.back();
    }

    // Passes on the heading alone, so gates, posts and props stand upright on slopes and banked
    // roads.
    glm::vec3 eulerOf(const Sample& s) const { return {0.0f, s.yaw, 0.0f}; }

    // The box reaches 1 m past either edge of the road. With its centre 2 m up and a height of 5 m
    // it spans from half a metre below a level surface to 4.5 m above it.
    void gate(const std::string& tag, const std::string& name, const Sample& s, float width,
              float depth = 1.5f) {
        LevelVolume v;
        v.tag = tag;
        v.name = name;
        v.pose = {s.position + s.up * 2.0f, eulerOf(s)};
        v.size = {width + 2.0f, 5.0f, depth};
        level_.triggers.push_back(v);
    }

    // Lays a trigger, a beacon prop and two posts at the same cross-section. The trigger's tag is
    // "SavePoint" and the prop's "Savepoint"; they differ in case, so a search for one misses the
    // other.
    void savePoint(const Sample& s, float width, int index) {
        const std::string base = track_.name + "Save" + std::to_string(index);
        gate("SavePoint", base + "Gate", s, width, 1.0f);
        LevelProp beacon;
        beacon.tag = "Savepoint";
        beacon.name = base + "Beacon";
        beacon.pose = {s.position + glm::vec3(0.0f, 0.6f, 0.0f), eulerOf(s)};
        beacon.size = {width, 3.0f, 1.0f};
        level_.props.push_back(beacon);
        // Two green posts mark it.
        for (float side : {-1.0f, 1.0f}) {
            LevelPiece post;
            post.shape = LevelPiece::Shape::Box;
            post.name = base + (side < 0 ? "PostLeft" : "PostRight");
            // The posts stand 0.6 m outside the road's edge. Being half a metre thick, they leave
            // 0.35 m between edge and post.
            post.pose = {s.position + s.right * (side * (width * 0.5f + 0.6f)) + glm::vec3(0, 2.0f, 0),
                         eulerOf(s)};
            post.size = {0.5f, 4.0f, 0.5f};
            post.color = hexColor("#30c060");
            post.drivable = false;
            level_.pieces.push_back(post);
        }
    }

    // Unlike the arch's pieces, the trigger is called plainly "Finish", without track or number.
    // Posts 8 m high carry a beam centred at 8.5 m, so its underside rests on their tops.
    void finishArch(const Sample& s, float width, int index) {
        const std::string base = track_.name + "Finish" + std::to_string(index);
        LevelVolume v;
        v.tag = "Finish";
        v.name = "Finish";
        v.pose = {s.position + glm::vec3(0, 2.5f, 0), eulerOf(s)};
        v.size = {width + 2.0f, 5.0f, 2.0f};
        level_.triggers.push_back(v);
        const glm::vec4 red = hexColor("#d02030");
        for (float side : {-1.0f, 1.0f}) {
            LevelPiece post;
            post.shape = LevelPiece::Shape::Box;
            post.name = base + (side < 0 ? "ArchLeft" : "ArchRight");
            post.pose = {s.position + s.right * (side * (width * 0.5f + 1.0f)) + glm::vec3(0, 4.0f, 0),
                         eulerOf(s)};
            post.size = {1.0f, 8.0f, 1.0f};
            post.color = red;
            post.drivable = false;
            level_.pieces.push_back(post);
        }
        LevelPiece beam;
        beam.shape = LevelPiece::Shape::Box;
        beam.name = base + "ArchBeam";
        beam.pose = {s.position + glm::vec3(0, 8.5f, 0), eulerOf(s)};
        // Reaches the posts' outer faces: they are centred 1 m beyond each edge and 1 m thick,
        // which adds 1.5 m a side.
        beam.size = {width + 3.0f, 1.0f, 1.0f};
        beam.color = red;
        beam.drivable = false;
        level_.pieces.push_back(beam);
    }

    // Height of an item's pose above the road when the file gives none. For a box it is half the
    // usual 1.5 m size, so the box rests on the road; a billboard 4.5 m high centred at 7 m has
    // its lower edge at 4.75 m.
    static float usualLift(const std::string& tag) {
        if (tag == "StickMan")
            return 0.0f;
        if (tag == "Box")
            return 0.75f;
        if (tag == "Football" || tag == "Bottle")
            return 0.6f;
        if (tag == "billboard")
            return 7.0f;
        return 1.2f;
    }
    static glm::vec3 usualSize(const std::string& tag) {
        if (tag == "StickMan")
            return {0.6f, 1.8f, 0.6f};
        if (tag == "Football")
            return glm::vec3(1.2f);
        if (tag == "Bottle")
            return {0.4f, 0.7f, 0.4f};
        if (tag == "billboard")
            return {8.0f, 4.5f, 0.3f};
        return glm::vec3(1.5f);
    }

    // Lays `count` copies of each item, `spacing` metres apart from the fraction `at` of the
    // length. For a gap the samples follow the flight arc, so items hang in the air along the
    // jump.
    void placeItems(const TrackSegment& seg, const std::vector<Sample>& samples, float length, int index) {
        int n = 0;
        for (const TrackItem& item : seg.items) {
            for (int k = 0; k < item.count; ++k) {
                // Copies that would run past the end are held at the end. On 40 m with at = 0.5
                // and a spacing of 15, three copies land at 20, 35 and 40.
                const float d = std::min(item.at * length + float(k) * item.spacing, length);
                const Sample s = sampleAt(samples, d);
                // A negative lift asks for the usual one, since 0 is a valid height. Size works by
                // its x alone: zero or less selects the usual size for the tag.
                const float lift = item.lift >= 0.0f ? item.lift : usualLift(item.tag);
                const glm::vec3 size = item.size.x > 0.0f ? item.size : usualSize(item.tag);
                // The sideways offset follows the banked deck while the lift is straight up.
                const glm::vec3 at = s.position + s.right * item.offset + glm::vec3(0.0f, lift, 0.0f);
                // The counter runs through the whole segment, not per tag, so unnamed items stay
                // distinct: a star and then a box end in Star1 and Box2. Copies of a named item
                // share its name.
                std::string name = item.name.empty() ? track_.name + "Seg" + std::to_string(index) +
                                                           item.tag + std::to_string(++n)
                                                     : item.name;
                if (item.tag == "billboard") {
                    LevelBillboard b;
                    b.name = name;
                    // The screen stands beside the road, turned to face the oncoming car.
                    b.pose = {at, {0.0f, s.yaw, 0.0f}};
                    b.size = size;
                    level_.billboards.push_back(b);
                    continue;
                }
                LevelProp p;
                p.tag = item.tag;
                p.name = name;
                p.size = size;
                p.pose = {at, eulerOf(s)};
                p.target = item.target;
                if (item.tag == "StickMan") {
                    // Named by shirt colour; it faces the centre of the road.
                    p.name = item.name.empty() ? std::to_string((index + k) % 6) : item.name;
                    // An item right of the centre turns 90 degrees left and others turn right,
                    // which points both sides at the road.
                    const float facing = item.offset > 0.0f ? -90.0f : 90.0f;
                    p.pose.euler = {0.0f, s.yaw + facing, 0.0f};
                }
                level_.props.push_back(p);
            }
        }
    }

    // Gates that share an edge are staggered by 2 m so they do not sit on top of each other: 1, 3
    // and 5 m after the start, and the same distances before the end.
    void markSegment(const TrackSegment& seg, const std::vector<Sample>& samples, float width, int index) {
        for (size_t i = 0; i < seg.enter.size(); ++i)
            gate(seg.enter[i], pieceName(seg, index, "Enter") + seg.enter[i],
                 sampleAt(samples, std::min(1.0f + float(i) * 2.0f, samples.back().distance)), width);
        for (size_t i = 0; i < seg.leave.size(); ++i)
            gate(seg.leave[i], pieceName(seg, index, "Leave") + seg.leave[i],
                 sampleAt(samples, std::max(samples.back().distance - 1.0f - float(i) * 2.0f, 0.0f)), width);
        // Six metres in, or halfway along a segment shorter than 12 m.
        if (seg.save)
            savePoint(sampleAt(samples, std::min(6.0f, samples.back().distance * 0.5f)), width, index);
        if (seg.arrows) {
            LevelArrows chain;
            chain.name = pieceName(seg, index, "Arrows");
            // Keeps clear of both joints: 30 m of road gets arrows at 4, 12 and 20 m, and a
            // segment of 6 m or less gets none.
            for (float d = 4.0f; d < samples.back().distance - 2.0f; d += 8.0f) {
                Sample s = sampleAt(samples, d);
                chain.points.push_back(s.position + s.up * 0.15f);
            }
            if (!chain.points.empty())
                level_.arrows.push_back(chain);
        }
    }

    // Arrows over the last stretch of the road before a loop, a beam or a jump: what comes
    // next is shown before the car is on it.
    void approachArrows(const TrackSegment& seg, int index) {
        // A gap straight after a ramp does not count, because the ramp has already been announced.
        const bool feature = seg.kind == K::Loop || seg.kind == K::Beam || seg.kind == K::Ramp ||
                             (seg.kind == K::Gap && lastKind_ != K::Ramp);
        // Looks at the segment before this one, so lay must call it before resetting the last*
        // fields. A first segment, or one after a loop or gap, has no road behind it to carry
        // arrows.
        if (!feature || lastSamples_.empty() || lastHadArrows_)
            return;
        LevelArrows chain;
        chain.name = pieceName(seg, index, "ApproachArrows");
        const float end = lastSamples_.back().distance;
        // After 40 m of road the arrows stand at 10, 16, 22, 28 and 34 m.
        for (float d = std::max(end - kApproach, 2.0f); d < end - 1.0f; d += 6.0f) {
            Sample s = sampleAt(lastSamples_, d);
            chain.points.push_back(s.position + s.up * 0.15f);
        }
        // An arrow takes its direction from the next point, so a chain of one would have nothing
        // to face.
        if (chain.points.size() >= 2)
            level_.arrows.push_back(chain);
    }

    // A plank narrower than the road before it: two short rails funnel the road's edges in to
    // the plank's lip, so no car drives past the lip's end and off the deck beside it.
    void funnelInto(const TrackSegment& seg, int index, float width) {
        // Half a metre or less of narrowing is left alone, as is a plank with no road before it.
        if (lastSamples_.empty() || lastWidth_ <= width + 0.5f)
            return;
        const Sample end = lastSamples_.back();
        const Sample from = sampleAt(lastSamples_, std::max(end.distance - kFunnel, 0.0f));
        for (float side : {-1.0f, 1.0f}) {
            // Runs from the middle of the old road's rail to the middle of the plank's lip, so it
            // meets both. From a 10 m road to a 4 m plank that is 5.2 m off centre narrowing to
            // 2.25 m.
            const glm::vec3 a = from.position + from.right * (side * (lastWidth_ + kRailThickness) * 0.5f);
            const glm::vec3 b = end.position + end.right * (side * (width + kKerbThickness) * 0.5f);
            const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0, 1, 0), b - a));
            LevelPiece guide;
            guide.shape = LevelPiece::Shape::Ribbon;
            guide.name = pieceName(seg, index, side < 0 ? "FunnelLeft" : "FunnelRight");
            guide.width = kRailThickness;
            guide.thickness = kRailHeight;
            guide.color = hexColor(track_.railColor);
            guide.drivable = false;
            guide.rail = true;
            for (const glm::vec3& p : {a, b}) {
                guide.path.push_back(p + glm::vec3(0.0f, kRailHeight, 0.0f));
                guide.across.push_back(across);
                guide.up.push_back(glm::normalize(glm::cross(glm::normalize(b - a), across)));
            }
            level_.pieces.push_back(std::move(guide));
        }
    }

    // Lays one segment at the cursor. The steps before `lastKind_` is set need the state as the
    // previous segment left it: the set piece and the shortcut start at the unmoved cursor, and
    // the arrows and funnel are built on the previous road.
    void lay(const TrackSegment& seg, int index) {
        if (seg.setPiece && !setPieceAt_)
            setPieceAt_ = cursor_.position;
        if (!seg.shortcut.empty())
            branch(seg, index);
        approachArrows(seg, index);
        if (seg.kind == K::Beam)
            funnelInto(seg, index, widthOf(seg));
        lastKind_ = seg.kind;
        // Cleared before the loop and gap returns, so that neither leaves an older road for the
        // next segment to put arrows or funnels on.
        lastSamples_.clear();
        lastHadArrows_ = false;
        const float width = widthOf(seg);
        if (seg.kind == K::Loop) {
            layLoop(seg, index, width);
            return;
        }
        if (seg.kind == K::Gap) {
            layGap(seg, index, width);
            return;
        }
        std::vector<Sample> samples = centreLine(seg, cursor_);
        const glm::vec4 color = colorOf(seg);
        addRibbon(pieceName(seg, index, "Road"), samples, 0.0f, 0.0f, width, 0.4f, color, true);
        // Rails win over kerbs. Ramps, beams and half-pipes get none even when asked: a beam can
        // have lips instead, a ramp can have kerbs, and a half-pipe has its walls.
        const bool rails = seg.rails && seg.kind != K::Ramp && seg.kind != K::Beam && seg.kind != K::HalfPipe;
        if (rails)
            for (float side : {-1.0f, 1.0f}) {
                // Half the road plus half the rail puts the inner face right on the road's edge:
                // at width 10 the rail's middle is at 5.2 m and its face at 5.
                addRibbon(pieceName(seg, index, side < 0 ? "RailLeft" : "RailRight"), samples,
                          side * (width + kRailThickness) * 0.5f, kRailHeight, kRailThickness, kRailHeight,
                          hexColor(track_.railColor), false);
                level_.pieces.back().rail = true;
            }
        else if (seg.kerbs && seg.kind == K::Beam)
            // A plank's lip is a low rail: high enough to meet the car's body, so a car that drifts
            // to the edge glances back along the plank instead of dropping off.
            for (float side : {-1.0f, 1.0f}) {
                addRibbon(pieceName(seg, index, side < 0 ? "LipLeft" : "LipRight"), samples,
                          side * (width + kKerbThickness) * 0.5f, kLipHeight, kKerbThickness, kLipHeight,
                          color, false);
                level_.pieces.back().rail = true;
            }
        else if (seg.kerbs && seg.kind != K::HalfPipe)
            for (float side : {-1.0f, 1.0f}) {
                addRibbon(pieceName(seg, index, side < 0 ? "KerbLeft" : "KerbRight"), samples,
                          side * (width + kKerbThickness) * 0.5f, kKerbHeight, kKerbThickness, kKerbHeight,
                          hexColor(track_.railColor), false);
                level_.pieces.back().kerb = true;
            }
        if (seg.kind == K::HalfPipe) {
            // Two facets a side, leaning 35 and 65 degrees, together as high as `height`.
            const float facet = seg.height / (std::sin(glm::radians(35.0f)) + std::sin(glm::radians(65.0f)));
            for (float side : {-1.0f, 1.0f}) {
                const char* name = side < 0 ? "WallLeft" : "WallRight";
                addWall(pieceName(seg, index, name) + "Low", samples, side, width * 0.5f, 35.0f, facet,
                        color);
                // The upper facet starts where the lower one ends, so a copy of the samples is
                // moved by the lower facet's full width. The original must stay put, as gates,
                // items and the driving line still use it.
                std::vector<Sample> upper = samples;
                for (Sample& s : upper)
                    s.position += glm::rotate(s.right * side, glm::radians(35.0f) * side, s.tangent) * facet;
                addWall(pieceName(seg, index, name) + "High", upper, side, width * 0.5f, 65.0f, facet, color);
            }
        }
        if (seg.nitro) {
            LevelVolume strip;
            strip.tag = "nos";
            strip.name = pieceName(seg, index, "Nitro");
            const Sample mid = sampleAt(samples, samples.back().distance * 0.5f);
            strip.pose = {mid.position + glm::vec3(0, 2.0f, 0), eulerOf(mid)};
            // One box as long as the whole segment, turned to the heading at its middle.
            strip.size = {width, 5.0f, samples.back().distance};
            level_.triggers.push_back(strip);
            // Lifted 3 cm so the paint does not share a plane with the road; covers about a third
            // of the width.
            addRibbon(pieceName(seg, index, "NitroPaint"), samples, 0.0f, 0.03f, width * 0.35f, 0.02f,
                      hexColor("#20c0ff"), false);
        }
        if (seg.kind == K::Finish)
            finishArch(sampleAt(samples, std::min(8.0f, samples.back().distance * 0.5f)), width, index);
        markSegment(seg, samples, width, index);
        placeItems(seg, samples, samples.back().distance, index);
        if (!seg.scenery.empty())
            addSceneryZone(seg, samples, width);
        // The line is lifted along the deck's own up and so leans with a bank, while the bounds
        // take the surface itself.
        for (const Sample& s : samples) {
            addLine(s.position + s.up * kLineLift);
            grow(s.position);
        }
        // Has to come after addSceneryZone, which reads the cursor as the segment's start.
        cursor_ = {samples.back().position, samples.back().yaw};
        lastSamples_ = samples;
        lastHadArrows_ = seg.arrows;
        lastWidth_ = width;
    }

    // No road: the car flies over. The line follows a gentle arc to the far side.
    void layGap(const TrackSegment& seg, int index, float width) {
        const glm::vec3 f = forwardOf(cursor_.yaw);
        const glm::vec3 from = cursor_.position;
        const glm::vec3 to = from + f * seg.length - glm::vec3(0.0f, seg.drop, 0.0f);
        std::vector<Sample> samples;
        const int n = std::max(2, int(std::ceil(seg.length / 5.0f)));
        for (int i = 0; i <= n; ++i) {
            const float t = float(i) / float(n);
            glm::vec3 p = glm::mix(from, to, t);
            // The arc's height is 12% of the length, at most 6 m: a 30 m jump peaks 3.6 m above
            // the straight line between the edges. It is zero at both ends, so the first and last
            // samples lie on the edges.
            p.y += 4.0f * t * (1.0f - t) * std::min(seg.length * 0.12f, 6.0f);
            samples.push_back(makeSample(p, cursor_.yaw, 0.0f, 0.0f, seg.length * t));
        }
        for (const Sample& s : samples)
            addLine(s.position + glm::vec3(0, kLineLift, 0));
        if (!seg.slowMotion.empty()) {
            gate(seg.slowMotion, pieceName(seg, index, "TakeOff"), samples.front(), width, 4.0f);
            // The stunt ends from 13 m past the landing edge on, over 40 m and 15 m up: a fast
            // car flies long and high, and one that sailed over a low gate kept the slow motion
            // and the stunt camera for the rest of the level.
            Sample landed = samples.back();
            // The box below is 40 m deep, so centring it 33 m past the edge starts it at 13 m and
            // ends it at 53.
            landed.position += f * 33.0f;
            LevelVolume end;
            end.tag = seg.slowMotionEnd;
            end.name = pieceName(seg, index, "Landed");
            end.pose = {landed.position + landed.up * 7.0f, eulerOf(landed)};
            end.size = {width + 6.0f, 15.0f, 40.0f};
            level_.triggers.push_back(end);
        }
        placeItems(seg, samples, seg.length, index);
        if (seg.ring)
            ringOfFire(seg, index, samples, width);
        if (seg.crossing)
            crossingUnder(seg, index, samples, width);
        for (size_t i = 0; i < seg.enter.size(); ++i)
            gate(seg.enter[i], pieceName(seg, index, "Enter") + seg.enter[i], samples.front(), width);
        // Only the two edges count towards the bounds; the flight arc is not a surface.
        grow(from);
        grow(to);
        // The heading stays as it was, so the road goes on in the direction of the jump.
        cursor_.position = to;
    }

    // A full loop; the way out runs beside the way in, one road width to the right.
    void layLoop(const TrackSegment& seg, int index, float width) {
        const float r = seg.radius;
        const float shift = width;
        const glm::vec3 euler(0.0f, cursor_.yaw, 0.0f);
        const glm::quat turn(glm::radians(euler));
        // Turns loop coordinates into level space: x to the right, y up, z along the heading, from
        // the bottom of the way in. It reads the cursor by reference, so the cursor must not move
        // until the last use.
        auto at = [&](glm::vec3 local) { return cursor_.position + turn * local; };
        LevelPiece loop;
        loop.shape = LevelPiece::Shape::Loop;
        loop.name = pieceName(seg, index, "Loop");
        loop.pose = {cursor_.position, euler};
        loop.radius = r;
        loop.width = width;
        loop.color = seg.color.empty() ? hexColor("#c8c8d0") : hexColor(seg.color);
        // Out past the ring's open side, within its circle seen end-on: from there the whole
        // inside is in view and no part of the ring comes between the camera and the car.
        loop.cameraPoints = {{at({shift + 2.2f * r, 0.6f * r, -0.8f * r}), {}},
                             {at({shift + 2.6f * r, 1.3f * r, 0.1f * r}), {}},
                             {at({shift + 2.2f * r, 0.7f * r, 0.8f * r}), {}}};
        level_.pieces.push_back(loop);
        auto volume = [&](const std::string& tag, const std::string& name, glm::vec3 local, glm::vec3 size) {
            LevelVolume v;
            v.tag = tag;
            v.name = name;
            v.pose = {at(local), euler};
            v.size = size;
            level_.triggers.push_back(v);
        };
        // Stands one radius before the loop's lowest point, so it lies over the road leading in.
        volume("LoopStart", pieceName(seg, index, "LoopStart"), {0.0f, 2.0f, -r}, {width + 2.0f, 4.0f, 1.0f});
        // The two "circle" boxes meet at the loop's middle, the rising half ahead and the falling
        // half behind. With radius 10 and width 8 each is 18 m wide, which covers both lanes and 1
        // m either side, and reaches from 2.5 to 21.5 m up, clear of the road surface.
        const glm::vec3 half(shift + width + 2.0f, 2.0f * r - 1.0f, r + 1.0f);
        volume("circle", pieceName(seg, index, "LoopRising"), {shift * 0.5f, r + 2.0f, (r + 1.0f) * 0.5f},
               half);
        volume("circle", pieceName(seg, index, "LoopFalling"), {shift * 0.5f, r + 2.0f, -(r + 1.0f) * 0.5f},
               half);
        volume("LoopEnd", pieceName(seg, index, "LoopEnd"), {shift, 2.0f, r + 11.0f},
               {width + 2.0f, 4.0f, 1.0f});
        for (int i = 0; i <= 16; ++i) {
            const float a = glm::two_pi<float>() * float(i) / 16.0f;
            // Goes once round from the bottom while sliding one width to the right, so the way out
            // clears the way in. At i = 8 the point is at the top, 2r up and half a width across.
            const glm::vec3 local(shift * smooth(float(i) / 16.0f), r - r * std::cos(a), r * std::sin(a));
            // Points from the surface to the loop's axis: up at the bottom and down at the top.
            // The driving line is therefore inside the ring all the way round.
            const glm::vec3 inward(0.0f, std::cos(a), -std::sin(a));
            addLine(at(local + inward * kLineLift));
            grow(at(local));
        }
        grow(at({0.0f, 2.0f * r, 0.0f}));
        // The next segment starts level with the way in, one width to the right, with the heading
        // unchanged.
        cursor_.position = at({shift, 0.0f, 0.0f});
    }

    // A second road from where this segment starts; its line becomes part of the risky line.
    void branch(const TrackSegment& seg, int index) {
        LevelTrack cut;
        cut.name = track_.name + "Cut" + std::to_string(index);
        cut.start = cursor_.position;
        cut.heading = cursor_.yaw;
        cut.width = track_.width;
        cut.color = track_.color;
        cut.railColor = track_.railColor;
        cut.failZone = track_.failZone;
        cut.drivingLine = false;
        cut.segments = seg.shortcut;
        Expander e(level_, cut);
        e.run();
        if (!setPieceAt_)
            setPieceAt_ = e.setPieceAt();
        // `from` is taken before this segment adds any points, so the main line up to the fork
        // lies in front of it. The plain line is stored, so shortcuts within a shortcut get
        // geometry but no part in the risky line.
        cuts_.push_back({line_.size(), e.line()});
    }

    void addSceneryZone(const TrackSegment& seg, const std::vector<Sample>& samples, float width) {
        SceneryZone zone;
        zone.kind = seg.scenery;
        zone.width = width;
        for (const Sample& s : samples)
            zone.path.push_back(s.position);
        // Only a spiral gets a centre, radius and top. The centre's height is the lowest point of
        // the road, so it and `top` give the span whether the spiral climbs or descends.
        if (seg.kind == K::Spiral) {
            const float side = seg.turns > 0 ? 1.0f : -1.0f;
            const glm::vec3 right0 = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forwardOf(cursor_.yaw)));
            zone.centre = cursor_.position + right0 * (seg.radius * side);
            zone.radius = seg.radius;
            float low = 1e9f, high = -1e9f;
            for (const Sample& s : samples) {
                low = std::min(low, s.position.y);
                high = std::max(high, s.position.y);
            }
            zone.centre.y = low;
            zone.top = high;
        }
        level_.sceneryZones.push_back(std::move(zone));
    }

    // Flames on a hoop standing across the middle of the jump, wide and tall enough that a car
    // flying the jump fast or slow passes inside it: drawn only, nothing to hit.
    void ringOfFire(const TrackSegment& seg, int index, const std::vector<Sample>& samples, float width) {
        // The arc is highest here or close by. A 10 m road gives a hoop of radius 8, centred 2 m
        // above the arc.
        const Sample mid = samples[samples.size() / 2];
        const float radius = width * 0.5f + 3.0f;
        const glm::vec3 centre = mid.position + glm::vec3(0.0f, kLineLift + 1.0f, 0.0f);
        const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forwardOf(mid.yaw)));
        const int n = 28;
        for (int i = 0; i < n; ++i) {
            const float a = glm::two_pi<float>() * float(i) / float(n);
            const glm::vec3 out = across * std::cos(a) + glm::vec3(0, 1, 0) * std::sin(a);
            for (int layer = 0; layer < 2; ++layer) {
                LevelPiece flame;
                flame.shape = LevelPiece::Shape::Box;
                flame.name = pieceName(seg, index, "Fire") + std::to_string(i * 2 + layer);
                // The inner layer is the hoop itself; the outer one sticks out 0.9, 1.4 or 1.9 m
                // in turn, which makes the outline ragged.
                const float reach = layer == 0 ? 0.0f : 0.9f + 0.5f * float(i % 3);
                flame.pose.position = centre + out * (radius + reach);
                // Each block lies along the hoop, turned about the road's direction.
                flame.pose.euler = {0.0f, mid.yaw, glm::degrees(a) + 90.0f};
                // The 28 inner blocks are 15% longer than their share of the circle, so they
                // overlap instead of leaving gaps at the corners.
                const float len = glm::two_pi<float>() * radius / float(n) * (layer == 0 ? 1.15f : 0.5f);
                flame.size = layer == 0 ? glm::vec3(len, 0.9f, 0.9f) : glm::vec3(len, 1.4f + reach, 0.5f);
                flame.color = layer == 0 ? hexColor("#ff5a10") : hexColor("#ffc020");
                flame.glow = 1.0f;
                flame.solid = false;
                flame.drivable = false;
                level_.pieces.push_back(flame);
            }
        }
    }

    // A truck on a road of its own far below, driving across under the jump and back: a car that
    // flies the jump passes high over it.
    void crossingUnder(const TrackSegment& seg, int index, const std::vector<Sample>& samples, float width) {
        const Sample mid = samples[samples.size() / 2];
        // Measured from the lower of the two edges, so a jump that drops still has 9 m beneath its
        // landing side.
        const float low = std::min(samples.front().position.y, samples.back().position.y) - 9.0f;
        const glm::vec3 centre(mid.position.x, low, mid.position.z);
        // A 10 m road gives a run of 60 m, which the truck covers in 2.5 s at 24 m/s, on a road
        // 100 m long that carries on 20 m past either end of the run.
        const float span = width * 2.0f + 40.0f;
        LevelPiece road;
        road.shape = LevelPiece::Shape::Box;
        road.name = pieceName(seg, index, "CrossingRoad");
        road.pose = {centre - glm::vec3(0.0f, 0.3f, 0.0f), {0.0f, mid.yaw + 90.0f, 0.0f}};
        road.size = {9.0f, 0.6f, span + 40.0f};
        road.color = hexColor("#3a3a40");
        road.solid = false;
        road.drivable = false;
        level_.pieces.push_back(road);
        const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forwardOf(mid.yaw)));
        const struct {
            const char* name;
            glm::vec3 at, size;
            const char* color;
        } parts[] = {{"TruckBox", {-1.2f, 2.1f, 0.0f}, {7.0f, 3.2f, 2.6f}, "#e8e8e8"},
                     {"TruckCab", {3.4f, 1.6f, 0.0f}, {2.2f, 2.4f, 2.5f}, "#d03020"},
                     {"TruckStripe", {-1.2f, 2.1f, 0.0f}, {7.05f, 0.5f, 2.65f}, "#d03020"}};
        for (const auto& part : parts) {
            LevelPiece p;
            p.shape = LevelPiece::Shape::Box;
            p.name = pieceName(seg, index, part.name);
            // The truck drives along `across`; its length lies along the local X.
            p.pose = {centre - across * (span * 0.5f) + across * part.at.x + glm::vec3(0.0f, part.at.y, 0.0f),
                      {0.0f, mid.yaw, 0.0f}};
            p.size = part.size;
            p.color = hexColor(part.color);
            p.solid = false;
            p.drivable = false;
            p.travel = across * span;
            p.travelSeconds = 2.5f;
            level_.pieces.push_back(p);
        }
    }

    static constexpr float kApproach = 30.0f; // metres of approach arrows
    static constexpr float kFunnel = 10.0f;   // metres over which a road narrows to a plank

    // Where a shortcut leaves the main line and the points it takes; riskyLine splices these in.
    struct Cut {
        size_t from; // index of the main line's first point after the branch
        std::vector<glm::vec3> line;
    };

    LevelFile& level_;
    const LevelTrack& track_;
    std::vector<Cut> cuts_;
    std::optional<glm::vec3> setPieceAt_; // where the first segment of the set piece begins
    // Together with the three fields below it, describes the previous segment for approachArrows
    // and funnelInto. lastWidth_ is left stale by loops and gaps, which does no harm because
    // funnelInto tests for empty samples first.
    std::vector<Sample> lastSamples_;     // the road segment just laid (empty after a loop or a gap)
    K lastKind_ = K::Straight;
    bool lastHadArrows_ = false;
    float lastWidth_ = 0.0f;
    Cursor cursor_;
    std::vector<glm::vec3> line_;
    bool hasBounds_ = false;
    glm::vec3 min_{0.0f}, max_{0.0f};
};

} // namespace

namespace {

// A wall across the road just behind the start: a car reversed from the grid stops against it
// instead of dropping off the start end.
void closeStartEnd(LevelFile& level, const LevelTrack& track, glm::vec3 forward) {
    // Without a fail zone the start end is left open.
    if (!track.failZone)
        return;
    LevelPiece wall;
    wall.shape = LevelPiece::Shape::Box;
    wall.name = track.name + "StartWall";
    // The wall is 0.8 m deep and centred 0.4 m back, so its front face stands exactly at the
    // track's start; 1.2 m high and centred at 0.6, it rests on the road's level.
    wall.pose = {track.start - forward * 0.4f + glm::vec3(0.0f, 0.6f, 0.0f), {0.0f, track.heading, 0.0f}};
    wall.size = {track.width + 2.0f * kRailThickness, 1.2f, 0.8f};
    wall.color = hexColor(track.railColor);
    wall.drivable = false;
    level.pieces.push_back(wall);
}

} // namespace

// Appends to the lists already in the level, so running it twice on one level would lay the
// geometry twice.
void expandTracks(LevelFile& level) {
    bool first = true;
    // Must be read before the loop, which fills drivingLine itself; otherwise the second track
    // would see the first one's line as given by the file.
    const bool lineGiven = !level.drivingLine.empty();
    for (const LevelTrack& track : level.tracks) {
        Expander e(level, track);
        e.run();
        // The first track that holds a marked segment settles the position; later ones are asked
        // only while it is unset.
        if (level.setPiece && !level.setPiece->at)
            level.setPiece->at = e.setPieceAt();
        if (track.drivingLine && !lineGiven) {
            const std::vector<glm::vec3> risky = e.riskyLine();
            // The risky line starts with the first track that has a shortcut and is seeded with
            // the main line so far. From then on each track that adds to the driving line extends
            // it too, with its own main line if it has no shortcut. This must happen before the
            // main line below is extended, or this track would be in the seed twice.
            if (!risky.empty() || !level.riskyLine.empty()) {
                if (level.riskyLine.empty())
                    level.riskyLine = level.drivingLine;
                level.riskyLine.insert(level.riskyLine.end(),
                                       risky.empty() ? e.line().begin() : risky.begin(),
                                       risky.empty() ? e.line().end() : risky.end());
            }
            level.drivingLine.insert(level.drivingLine.end(), e.line().begin(), e.line().end());
        }
        if (!first)
            continue;
        first = false;
        const glm::vec3 f = forwardOf(track.heading);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        closeStartEnd(level, track, f);
        // Poses the file left out come from the first track only: the start 8 m along its heading,
        // the idle pose 13 m along and 1.5 m in from the left edge, and the end 1 m above where
        // its last segment stops.
        if (!level.startGiven)
            level.start = {track.start + f * 8.0f + glm::vec3(0.0f, 1.2f, 0.0f), {0.0f, track.heading, 0.0f}};
        if (!level.idleStartGiven)
            level.idleStart = {track.start - right * (track.width * 0.5f - 1.5f) + f * 13.0f,
                               {0.0f, track.heading + 150.0f, 0.0f}};
        if (!level.endGiven)
            level.end = {e.end().position + glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, e.end().yaw, 0.0f}};
    }
}

namespace {
// Indexed by the enum's value without a check, so the names must follow the order of
// TrackSegment::Kind, and a new kind needs an entry here.
const char* kindName(TrackSegment::Kind kind) {
    static const char* names[] = {"straight", "curve", "spiral",   "ramp",  "gap",
                                  "loop",     "beam",  "halfpipe", "finish"};
    return names[int(kind)];
}
} // namespace

// Describes segments by kind and rounded shape, so that two of nearly the same size read alike: a
// curve of 92 degrees at radius 33 becomes "curve angle90 r35". Width, colour and items are left
// out.
std::string setPieceForm(const std::vector<TrackSegment>& segments) {
    std::string form;
    auto num = [&](const char* key, float v, float step) {
        // Rounds to the nearest step with halves away from zero: 47 in steps of 10 is written as
        // 50, and anything under half a step becomes 0.
        form += std::string(" ") + key + std::to_string(int(std::lround(v / step) * step));
    };
    for (const TrackSegment& s : segments) {
        if (!form.empty())
            form += ", ";
        form += kindName(s.kind);
        switch (s.kind) {
        case K::Curve:
            num("angle", s.angle, 10.0f);
            num("r", s.radius, 5.0f);
            break;
        case K::Spiral:
            // Turns are written in percent because the number is cut to an integer: one and a half
            // turns read as 150.
            num("turns%", s.turns * 100.0f, 25.0f);
            num("r", s.radius, 5.0f);
            num("climb", s.climb, 5.0f);
            break;
        case K::Loop:
            num("r", s.radius, 1.0f);
            break;
        case K::Ramp:
            num("len", s.length, 5.0f);
            num("h", s.height, 1.0f);
            break;
        case K::Gap:
            num("len", s.length, 5.0f);
            num("drop", s.drop, 1.0f);
            break;
        default:
            num("len", s.length, 10.0f);
            num("climb", s.climb, 5.0f);
        }
        if (s.ring)
            form += " ring";
        if (s.crossing)
            form += " crossing";
        if (s.nitro)
            form += " nitro";
        if (!s.scenery.empty())
            form += " " + s.scenery;
        // The shortcut is described by the same rules inside brackets, to whatever depth shortcuts
        // are nested.
        if (!s.shortcut.empty())
            form += " shortcut(" + setPieceForm(s.shortcut) + ")";
    }
    return form;
}

} // namespace skyramp::content
