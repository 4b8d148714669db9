/*
 * Reads a level file's JSON into a LevelFile and checks the values on the way. `parse` walks the
 * document from the top and hands nested objects to the smaller parse functions, each through a
 * Reader that knows its place in the document. The first broken rule throws a LevelError, which
 * the public functions turn into a message with file and place, so a load reports one mistake at a
 * time. Tracks are expanded after all lists are read, and the rules about the finished level, such
 * as having something to drive on, are checked after that. The header reader stops at the label
 * and checks nothing else.
 */
#include "content/loaders/LevelFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Tags.h"
#include "platform/files/DataFiles.h"
#include "vehicle/CarColors.h"

namespace skyramp::content {

using nlohmann::json;

namespace {

// Levels are a few kilometres across; anything beyond this is a slip of the keyboard, and
// would overflow the float the game keeps it in long before.
constexpr double kFarthest = 100000.0;
// Bounds that keep a mistyped or hostile file from building a track too big to hold: far above
// the longest level (about 3 km, a few hundred props), far below what a phone could not build.
constexpr size_t kLongestList = 5000;     // segments, props, road points, arrows
constexpr float kLongestTrack = 30000.0f; // metres of driving along the segments
constexpr float kMostSpiralTurns = 10.0f;
constexpr float kSpiralClimbPerTurn = 8.0f; // a turn's road clears the one below it

// Thrown inside the loader only, turned into LevelLoad::error at the boundary.
struct LevelError {
    // The place in the document, such as `tracks[0].segments[3].type`; empty when the fault is in
    // the document as a whole.
    std::string where;
    std::string what;
};

// A view of one JSON value together with its path, so that every error can say where it arose.
// Field access expects the value to be an object; list entries that are plain numbers or strings
// are taken from the raw value that `each` passes along.
class Reader {
public:
    Reader(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // An optional field that is absent comes back as JSON null, which the typed getters take as
    // the sign to use their fallback. An optional field written as null therefore reads the same
    // as one left out.
    const json& at(const char* field, bool required) const {
        // Static because a reference to it is returned and has to stay valid after the call.
        static const json null;
        if (!j_.is_object())
            throw LevelError{where_, "expected an object"};
        auto it = j_.find(field);
        if (it == j_.end()) {
            if (required)
                throw LevelError{path(field), "missing"};
            return null;
        }
        return *it;
    }
    bool has(const char* field) const { return j_.is_object() && j_.contains(field); }

    // The fallback decides whether the field is required: with one, the field may be left out;
    // without one, a missing field throws. The other getters with a fallback work the same way.
    float number(const char* field, std::optional<float> fallback = std::nullopt) const {
        const json& v = at(field, !fallback);
        if (v.is_null())
            return *fallback;
        return toFloat(v, path(field));
    }
    std::string text(const char* field, std::optional<std::string> fallback = std::nullopt) const {
        const json& v = at(field, !fallback);
        if (v.is_null())
            return *fallback;
        if (!v.is_string())
            throw LevelError{path(field), "expected a string"};
        return v.get<std::string>();
    }
    glm::vec3 vec3(const char* field, std::optional<glm::vec3> fallback = std::nullopt) const {
        const json& v = at(field, !fallback);
        if (v.is_null())
            return *fallback;
        return toVec3(v, path(field));
    }
    // `required` is about the pose itself. Once a pose is written, its position must be there,
    // while the rotation falls back to zero.
    Pose pose(const char* field, bool required = true) const {
        const json& v = at(field, required);
        if (v.is_null())
            return {};
        Reader r(v, path(field));
        return {r.vec3("position"), r.vec3("rotation", glm::vec3(0.0f))};
    }
    // Calls `f` once per entry, in file order, with a Reader for the entry and its raw value. A
    // missing list means no calls, so a caller that needs entries must check for emptiness itself.
    // The length is checked before the first entry is touched.
    template <class F> void each(const char* field, F&& f) const {
        const json& v = at(field, false);
        if (v.is_null())
            return;
        if (!v.is_array())
            throw LevelError{path(field), "expected a list"};
        if (v.size() > kLongestList)
            throw LevelError{path(field), "a list of " + std::to_string(v.size()) + " entries (at most " +
                                              std::to_string(kLongestList) + ")"};
        // Gives an entry a path like `props[12]`, counted from zero.
        for (size_t i = 0; i < v.size(); ++i)
            f(Reader(v[i], path(field) + "[" + std::to_string(i) + "]"), v[i]);
    }
    // Joins with a dot, except at the top level, where the path is empty and the field name stands
    // alone.
    std::string path(const char* field) const { return where_.empty() ? field : where_ + "." + field; }
    const std::string& where() const { return where_; }

    static glm::vec3 toVec3(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw LevelError{where, "expected three numbers [x, y, z]"};
        return {toFloat(v[0], where), toFloat(v[1], where), toFloat(v[2], where)};
    }
    // Every number of a level file passes here: finite and within the level's bounds.
    static float toFloat(const json& v, const std::string& where) {
        if (!v.is_number())
            throw LevelError{where, "expected a number"};
        // Read as a double and checked before narrowing: 1e39 fits a double but not a float.
        // Exactly 100000 is still accepted, either way.
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > kFarthest)
            throw LevelError{where, "the number " + v.dump() + " is out of range (at most " +
                                        std::to_string(int(kFarthest)) + " either way)"};
        return float(d);
    }

private:
    // A reference, not a copy: the parsed document must outlive its readers.
    const json& j_;
    std::string where_;
};

// A pedestrian named with digits wears that colour of the palette (and paints the car with it);
// a number beyond the palette is a mistake in the file, not a colour.
void checkShirtColour(const Reader& r, const std::string& name) {
    // Only a name made wholly of digits counts as a colour; an empty name or one like `Bob2`
    // passes unchecked.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const size_t colours = CarColors::pedestrianPalette().size();
    size_t index = 0;
    // from_chars reports a number too large for the type as an error instead of throwing, so a
    // very long row of digits ends in the same message as an index past the palette. Leading zeros
    // are fine: `007` is colour 7.
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error != std::errc() || end != name.data() + name.size() || index >= colours)
        throw LevelError{r.path("name"), "a pedestrian's colour must be 0 to " + std::to_string(colours - 1)};
}

// "#rrggbb".
glm::vec4 colorField(const Reader& r, const char* field) {
    std::string hex = r.text(field);
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII text.
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (hex.size() != 7 || hex[0] != '#' || !std::all_of(hex.begin() + 1, hex.end(), isHex))
        throw LevelError{r.path(field), "expected a colour like \"#ff8800\" (#rrggbb)"};
    glm::vec4 c(1.0f);
    // Takes the digit pairs at positions 1, 3 and 5: `#ff8800` gives 1.0, 0.533 and 0.0, and alpha
    // stays 1. The digits were checked above, so stoi cannot throw here.
    for (int i = 0; i < 3; ++i)
        c[i] = float(std::stoi(hex.substr(1 + size_t(i) * 2, 2), nullptr, 16)) / 255.0f;
    return c;
}

// A piece without a colour is light grey; one with a malformed colour is an error, not grey.
glm::vec4 parseColor(const Reader& r) {
    if (!r.has("color"))
        return glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    return colorField(r, "color");
}

// One component at zero or below is enough to refuse the whole size.
void requirePositive(const Reader& r, const char* field, glm::vec3 v) {
    if (v.x <= 0 || v.y <= 0 || v.z <= 0)
        throw LevelError{r.path(field), "every size must be above 0"};
}

template <size_t N>
void checkTag(const Reader& r, const std::string& tag, const std::array<std::string_view, N>& known) {
    if (tags::contains(known, tag))
        return;
    // Lists the accepted tags in the message, so an author can correct a misspelt tag without
    // looking into the code.
    std::string list;
    for (std::string_view k : known)
        list += (list.empty() ? "" : ", ") + std::string(k);
    throw LevelError{r.path("tag"),
                     "unknown tag '" + tag + "' (tags are case-sensitive; known: " + list + ")"};
}

// Reads what all shapes share, then what the shape needs: a road has points, a loop a pose and a
// radius, and the others a pose and a size.
LevelPiece parsePiece(const Reader& r) {
    static const std::pair<const char*, LevelPiece::Shape> shapes[] = {
        {"box", LevelPiece::Shape::Box},           {"ramp", LevelPiece::Shape::Ramp},
        {"cylinder", LevelPiece::Shape::Cylinder}, {"sphere", LevelPiece::Shape::Sphere},
        {"road", LevelPiece::Shape::Road},         {"loop", LevelPiece::Shape::Loop}};
    LevelPiece p;
    std::string shape = r.text("shape");
    auto it = std::find_if(std::begin(shapes), std::end(shapes), [&](auto& s) { return shape == s.first; });
    if (it == std::end(shapes))
        throw LevelError{r.path("shape"),
                         "unknown shape '" + shape + "' (box, ramp, cylinder, sphere, road, loop)"};
    p.shape = it->second;
    // An unnamed piece takes its shape word as its name.
    p.name = r.text("name", shape);
    p.color = parseColor(r);
    p.mirror = r.number("mirror", 0.0f);
    if (p.mirror < 0.0f || p.mirror > 1.0f)
        throw LevelError{r.path("mirror"), "a mirror finish is 0 (none) to 1"};
    switch (p.shape) {
    case LevelPiece::Shape::Road:
        r.each("path",
               [&](const Reader& pr, const json& v) { p.path.push_back(Reader::toVec3(v, pr.where())); });
        if (p.path.size() < 2)
            throw LevelError{r.path("path"), "a road needs at least two points"};
        // A road runs along the ground from point to point: two in one place (or one above the
        // other) have no direction to lay the road in.
        for (size_t i = 1; i < p.path.size(); ++i)
            if (glm::length(glm::vec2(p.path[i].x - p.path[i - 1].x, p.path[i].z - p.path[i - 1].z)) < 0.01f)
                throw LevelError{
                    r.path("path") + "[" + std::to_string(i) + "]",
                    "lies on the point before it; a road's points must be apart along the ground"};
        // Banking may be left out altogether; if given, it must match the path one to one, so that
        // entry i belongs to point i. Its entries are bare numbers, hence the check on the raw
        // value.
        r.each("banking", [&](const Reader& br, const json& v) {
            if (!v.is_number())
                throw LevelError{br.where(), "expected a number of degrees"};
            p.banking.push_back(Reader::toFloat(v, br.where()));
        });
        if (!p.banking.empty() && p.banking.size() != p.path.size())
            throw LevelError{r.path("banking"), "needs one value per path point"};
        p.width = r.number("width", 10.0f);
        break;
    case LevelPiece::Shape::Loop:
        p.pose = r.pose("pose");
        p.radius = r.number("radius");
        p.width = r.number("width", 10.0f);
        // Both values share one check, so a bad width is also reported at the radius field.
        if (p.radius <= 0 || p.width <= 0)
            throw LevelError{r.path("radius"), "radius and width must be above 0"};
        r.each("cameraPoints", [&](const Reader& cr, const json&) {
            p.cameraPoints.push_back({cr.vec3("position"), cr.vec3("rotation", glm::vec3(0.0f))});
        });
        if (p.cameraPoints.size() > 3)
            throw LevelError{r.path("cameraPoints"), "at most three stunt camera points"};
        break;
    default:
        p.pose = r.pose("pose");
        p.size = r.vec3("size");
        requirePositive(r, "size", p.size);
        break;
    }
    return p;
}

// An optional true/false field.
bool optionalFlag(const Reader& r, const char* field) {
    const json& v = r.at(field, false);
    if (v.is_null())
        return false;
    if (!v.is_boolean())
        throw LevelError{r.path(field), "expected true or false"};
    return v.get<bool>();
}

// Reads one entry of a segment's `items`. `at` is a fraction of the segment, so 0.5, the default,
// is its middle.
TrackItem parseTrackItem(const Reader& r) {
    TrackItem it;
    it.tag = r.text("tag");
    // A billboard is accepted here beside the prop tags; any other tag has to be a known prop.
    if (it.tag != "billboard")
        checkTag(r, it.tag, skyramp::tags::kPropTags);
    it.name = r.text("name", "");
    if (it.tag == skyramp::tags::StickMan)
        checkShirtColour(r, it.name);
    it.at = r.number("at", 0.5f);
    it.offset = r.number("offset", 0.0f);
    it.lift = r.number("lift", -1.0f);
    // The cast drops the fraction: 2.9 becomes 2, and 0.5 becomes 0, which the range check below
    // refuses. Since the reader has bounded the number to 100000, it fits an int.
    it.count = int(r.number("count", 1.0f));
    it.spacing = r.number("spacing", 8.0f);
    it.size = r.vec3("size", glm::vec3(0.0f));
    it.target = optionalFlag(r, "target");
    if (it.at < 0.0f || it.at > 1.0f)
        throw LevelError{r.path("at"), "expected a fraction of the segment from 0 to 1"};
    if (it.count < 1 || it.count > 100)
        throw LevelError{r.path("count"), "expected 1 to 100"};
    return it;
}

// `overADrop`: the track runs high over a fail zone, so its straights are railed too.
TrackSegment parseSegment(const Reader& r, bool overADrop, bool inShortcut = false) {
    using K = TrackSegment::Kind;
    static const std::pair<const char*, K> kinds[] = {
        {"straight", K::Straight}, {"curve", K::Curve},       {"spiral", K::Spiral},
        {"ramp", K::Ramp},         {"gap", K::Gap},           {"loop", K::Loop},
        {"beam", K::Beam},         {"halfpipe", K::HalfPipe}, {"finish", K::Finish}};
    TrackSegment s;
    const std::string type = r.text("type");
    auto it = std::find_if(std::begin(kinds), std::end(kinds), [&](auto& k) { return type == k.first; });
    if (it == std::end(kinds))
        throw LevelError{r.path("type"),
                         "unknown segment '" + type +
                             "' (straight, curve, spiral, ramp, gap, loop, beam, halfpipe, finish)"};
    s.kind = it->second;
    // A default-made segment supplies the fallbacks, so the defaults live in the struct alone. The
    // exceptions are a finish, 40 m long, and a loop, with a radius of 14 m.
    const TrackSegment d;
    s.length = r.number("length", s.kind == K::Finish ? 40.0f : d.length);
    s.angle = r.number("angle", d.angle);
    s.turns = r.number("turns", d.turns);
    s.radius = r.number("radius", s.kind == K::Loop ? 14.0f : d.radius);
    s.bank = r.number("bank", d.bank);
    s.climb = r.number("climb", d.climb);
    s.height = r.number("height", d.height);
    s.drop = r.number("drop", d.drop);
    s.width = r.number("width", 0.0f);
    auto flag = [&](const char* f) {
        const json& v = r.at(f, false);
        if (v.is_null())
            return false;
        if (!v.is_boolean())
            throw LevelError{r.path(f), "expected true or false"};
        return v.get<bool>();
    };
    // What the file says wins, also an explicit false. Otherwise curves, spirals and finishes get
    // rails, and straights do when the track runs over a drop.
    s.rails = r.has("rails") ? flag("rails")
                             : ((s.kind == K::Straight && overADrop) || s.kind == K::Curve ||
                                s.kind == K::Spiral || s.kind == K::Finish);
    s.kerbs = r.has("kerbs") ? flag("kerbs") : (s.kind == K::Ramp || s.kind == K::Beam);
    s.save = flag("save");
    s.nitro = flag("nitro");
    // Curves of 45 degrees or more get arrows by default, to either side: -60 does, 30 does not.
    s.arrows = r.has("arrows") ? flag("arrows") : (s.kind == K::Curve && std::abs(s.angle) >= 45.0f);
    s.slowMotion = r.text("slowMotion", "");
    s.slowMotionEnd = r.text("slowMotionEnd", "End_stunt");
    if (!s.slowMotion.empty() && s.slowMotion != "stunton" && s.slowMotion != "start_stunt")
        throw LevelError{r.path("slowMotion"), "expected \"stunton\" or \"start_stunt\""};
    if (s.slowMotionEnd != "End_stunt" && s.slowMotionEnd != "stuntoff")
        throw LevelError{r.path("slowMotionEnd"), "expected \"End_stunt\" or \"stuntoff\""};
    // The tag is stored before it is checked, which is harmless: a bad one throws and the
    // half-read segment goes with it.
    auto tags = [&](const char* f, std::vector<std::string>& out) {
        r.each(f, [&](const Reader& tr, const json& v) {
            if (!v.is_string())
                throw LevelError{tr.where(), "expected a trigger tag"};
            out.push_back(v.get<std::string>());
            checkTag(tr, out.back(), skyramp::tags::kTriggerTags);
        });
    };
    tags("enter", s.enter);
    tags("leave", s.leave);
    r.each("items", [&](const Reader& ir, const json&) { s.items.push_back(parseTrackItem(ir)); });
    // The segment keeps the colour as text. The call to colorField is there for its check alone,
    // and its result is dropped.
    if (r.has("color")) {
        colorField(r, "color");
        s.color = r.text("color");
    }
    s.ring = flag("ring");
    s.crossing = flag("crossing");
    // When both are set on the wrong kind of segment, the message names the ring.
    if ((s.ring || s.crossing) && s.kind != K::Gap)
        throw LevelError{r.path(s.ring ? "ring" : "crossing"), "only a gap has a ring of fire or a crossing"};
    s.scenery = r.text("scenery", "");
    if (!s.scenery.empty() && s.scenery != "street" && s.scenery != "rooftops" && s.scenery != "tower")
        throw LevelError{r.path("scenery"), "expected \"street\", \"rooftops\" or \"tower\""};
    if (s.scenery == "tower" && s.kind != K::Spiral)
        throw LevelError{r.path("scenery"), "a tower stands in a spiral"};
    s.setPiece = flag("setPiece");
    // Together with the `true` passed as `inShortcut` below, this keeps the recursion one level
    // deep, however the file is nested.
    if (inShortcut && r.has("shortcut"))
        throw LevelError{r.path("shortcut"), "a shortcut's segments have no shortcuts of their own"};
    // Shortcut segments are read as running over a drop, whatever the track says, so their
    // straights are railed by default.
    r.each("shortcut",
           [&](const Reader& cr, const json&) { s.shortcut.push_back(parseSegment(cr, true, true)); });
    // Tells an empty list from a field left out: `[]` is a mistake, no field means no shortcut.
    if (r.has("shortcut") && s.shortcut.empty())
        throw LevelError{r.path("shortcut"), "a shortcut needs at least one segment"};
    // The length, radius, height and width limits hold for every kind, even where the kind makes
    // no use of the value. A width left out is 0 and passes.
    const bool bad = s.length <= 0.0f || s.radius <= 0.0f || s.height < 0.0f || s.width < 0.0f ||
                     (s.kind == K::Curve && s.angle == 0.0f) || (s.kind == K::Spiral && s.turns == 0.0f);
    if (bad)
        throw LevelError{r.where(), "lengths, radius and width must be above 0, a curve needs an angle and a "
                                    "spiral its turns"};
    if (s.kind == K::Spiral && std::abs(s.turns) > kMostSpiralTurns)
        throw LevelError{r.path("turns"), "at most " + std::to_string(int(kMostSpiralTurns)) + " turns"};
    // Signs are ignored, so a spiral may turn either way and go up or down. With 8 m a turn, 2.5
    // turns need at least 20 m of climb or descent.
    if (s.kind == K::Spiral && std::abs(s.climb) < kSpiralClimbPerTurn * std::abs(s.turns))
        throw LevelError{r.path("climb"), "a spiral climbs at least 8 m a turn to clear itself"};
    return s;
}

// Metres of road a segment lays, for the bound on a whole track.
float drivenLength(const TrackSegment& s) {
    using K = TrackSegment::Kind;
    // Arcs are angle times radius: a curve of 90 degrees at 40 m is about 62.8 m. A spiral counts
    // its circles as if flat, and a loop adds its length to one full circle, so the default radius
    // of 14 m gives about 88 m plus the length.
    switch (s.kind) {
    case K::Curve:
        return glm::radians(std::abs(s.angle)) * s.radius;
    case K::Spiral:
        return glm::two_pi<float>() * std::abs(s.turns) * s.radius;
    case K::Loop:
        return glm::two_pi<float>() * s.radius + s.length;
    default:
        return s.length;
    }
}

// Reads one track, still as a list of segments; `expandTracks` works on it later. Name and width
// fall back to the defaults of LevelTrack.
LevelTrack parseTrack(const Reader& r) {
    LevelTrack t;
    t.name = r.text("name", t.name);
    t.start = r.vec3("start");
    t.heading = r.number("heading", 0.0f);
    t.width = r.number("width", t.width);
    if (t.width <= 0.0f)
        throw LevelError{r.path("width"), "must be above 0"};
    if (r.has("color")) {
        colorField(r, "color");
        t.color = r.text("color");
    }
    if (r.has("railColor")) {
        colorField(r, "railColor");
        t.railColor = r.text("railColor");
    }
    // Must run before the segments are read, because the fail zone flag decides which straights
    // are railed by default. A flag left out keeps the default of the struct.
    for (auto [field, out] : {std::pair{"failZone", &t.failZone}, std::pair{"drivingLine", &t.drivingLine}}) {
        const json& v = r.at(field, false);
        if (v.is_null())
            continue;
        if (!v.is_boolean())
            throw LevelError{r.path(field), "expected true or false"};
        *out = v.get<bool>();
    }
    r.each("segments",
           [&](const Reader& sr, const json&) { t.segments.push_back(parseSegment(sr, t.failZone)); });
    if (t.segments.empty())
        throw LevelError{r.path("segments"), "a track needs at least one segment"};
    // The bound applies to each track by itself, on the road its own segments lay. A short file
    // can still ask for a very long track, which the limit on list entries alone would not catch.
    float total = 0.0f;
    for (const TrackSegment& s : t.segments)
        total += drivenLength(s);
    if (total > kLongestTrack)
        throw LevelError{r.path("segments"), "the track is " + std::to_string(int(total)) +
                                                 " m long (at most " + std::to_string(int(kLongestTrack)) +
                                                 ")"};
    return t;
}

// Gold is the fastest; each time is a time a run can make inside the limit.
StarTimes parseStarTimes(const Reader& r, float timeLimit) {
    // Free-roam files may leave the limit out and then have 0 here, so star times in them are
    // refused.
    if (timeLimit <= 0.0f)
        throw LevelError{r.where(), "only a level with a time limit has star times"};
    StarTimes t{r.number("gold"), r.number("silver"), r.number("bronze")};
    const std::pair<const char*, float> times[] = {
        {"gold", t.gold}, {"silver", t.silver}, {"bronze", t.bronze}};
    for (const auto& [field, seconds] : times)
        if (seconds <= 0.0f)
            throw LevelError{r.path(field), "must be above 0 seconds"};
    // Equal times are allowed. Because gold, silver and bronze are in order, checking bronze
    // against the limit covers all three: 40, 50 and 60 pass with a limit of 60 s.
    if (t.silver < t.gold)
        throw LevelError{r.path("silver"), "must not be faster than gold"};
    if (t.bronze < t.silver)
        throw LevelError{r.path("bronze"), "must not be faster than silver"};
    if (t.bronze > timeLimit)
        throw LevelError{r.path("bronze"),
                         "must be inside the time limit of " + std::to_string(int(timeLimit)) + " s"};
    return t;
}

// Fills the level from top to bottom. The order counts in places: the time limit is read before
// the star times that must fit inside it, and the lists before the tracks are expanded.
LevelFile parse(const json& root, const std::filesystem::path& source) {
    Reader r(root, "");
    LevelFile level;
    level.source = source;
    // Without a label the file name serves, less its extension.
    level.label = r.text("label", source.stem().string());
    // Career levels run against the clock and end at a finish; the free-roam map has neither.
    const bool career = isCareerLevelFile(source);
    // A career level must state its limit and it must be above 0; other files may leave it out,
    // which reads as 0.
    level.timeLimit = career ? r.number("timeLimit") : r.number("timeLimit", 0.0f);
    if (career ? level.timeLimit <= 0 : level.timeLimit < 0)
        throw LevelError{"timeLimit", career ? "must be above 0 seconds" : "must not be negative"};
    if (r.has("starTimes"))
        level.starTimes = parseStarTimes(Reader(r.at("starTimes", true), "starTimes"), level.timeLimit);
    r.each("tracks", [&](const Reader& tr, const json&) { level.tracks.push_back(parseTrack(tr)); });
    // Reads the set piece's name and needs only. Its form and scenery are worked out from the
    // marked segments at the end, once the tracks are known.
    if (r.has("setPiece")) {
        const Reader sr(r.at("setPiece", true), "setPiece");
        LevelSetPiece piece;
        piece.name = sr.text("name");
        if (piece.name.empty())
            throw LevelError{sr.path("name"), "a set piece needs a name"};
        sr.each("needs", [&](const Reader& nr, const json& v) {
            if (!v.is_string() || (v != "street" && v != "rooftops" && v != "tower"))
                throw LevelError{nr.where(), "expected \"street\", \"rooftops\" or \"tower\""};
            piece.needs.push_back(v.get<std::string>());
        });
        level.setPiece = piece;
    }
    const bool tracked = !level.tracks.empty();
    // A level with tracks may leave out its start poses; one built from loose pieces must give
    // both.
    level.start = r.pose("start", !tracked);
    level.idleStart = r.pose("idleStart", !tracked);
    // A pose left out reads as the default one, which looks the same as a pose written with those
    // values. These flags keep the difference.
    level.startGiven = r.has("start");
    level.idleStartGiven = r.has("idleStart");
    level.endGiven = r.has("end");
    level.end = r.pose("end", false);
    r.each("pieces", [&](const Reader& pr, const json&) { level.pieces.push_back(parsePiece(pr)); });
    r.each("triggers", [&](const Reader& tr, const json&) {
        LevelVolume v{tr.text("tag"), tr.text("name", ""), tr.pose("pose"), tr.vec3("size")};
        checkTag(tr, v.tag, tags::kTriggerTags);
        requirePositive(tr, "size", v.size);
        // An unnamed trigger takes its tag as its name; props do the same below.
        if (v.name.empty())
            v.name = v.tag;
        level.triggers.push_back(v);
    });
    r.each("props", [&](const Reader& pr, const json&) {
        LevelProp p{pr.text("tag"), pr.text("name", ""), pr.pose("pose"), pr.vec3("size", glm::vec3(1.0f)),
                    optionalFlag(pr, "target")};
        checkTag(pr, p.tag, tags::kPropTags);
        requirePositive(pr, "size", p.size);
        if (p.tag == tags::StickMan)
            checkShirtColour(pr, p.name);
        if (p.name.empty())
            p.name = p.tag;
        level.props.push_back(p);
    });
    // Fail zones carry no tag, so the tag field stays empty and is not checked.
    r.each("failZones", [&](const Reader& fr, const json&) {
        LevelVolume v{"", fr.text("name", "FailZone"), fr.pose("pose"), fr.vec3("size")};
        requirePositive(fr, "size", v.size);
        level.failZones.push_back(v);
    });
    r.each("drivingLine", [&](const Reader& dr, const json& v) {
        level.drivingLine.push_back(Reader::toVec3(v, dr.where()));
    });
    r.each("billboards", [&](const Reader& br, const json&) {
        LevelBillboard b{br.text("name", "Billboard"), br.pose("pose"),
                         br.vec3("size", LevelBillboard{}.size)};
        requirePositive(br, "size", b.size);
        level.billboards.push_back(b);
    });
    r.each("arrows", [&](const Reader& ar, const json&) {
        LevelArrows a{ar.text("name", "Arrows"), {}};
        ar.each("points",
                [&](const Reader& pr, const json& v) { a.points.push_back(Reader::toVec3(v, pr.where())); });
        if (a.points.empty())
            throw LevelError{ar.path("points"), "a chain needs at least one arrow"};
        level.arrows.push_back(a);
    });
    // Comes after the file's own lists and before the final checks, so whatever the tracks add to
    // the level counts there as well.
    expandTracks(level);
    if (level.setPiece) {
        // The marked segments, shortcuts included, make the set piece's form and scenery.
        std::vector<TrackSegment> marked;
        // A std::function because the lambda calls itself to go into the shortcuts, and a lambda
        // stored with auto cannot name itself in its own body.
        std::function<void(const std::vector<TrackSegment>&)> gather =
            [&](const std::vector<TrackSegment>& segs) {
                for (const TrackSegment& seg : segs) {
                    if (seg.setPiece)
                        marked.push_back(seg);
                    gather(seg.shortcut);
                }
            };
        for (const LevelTrack& t : level.tracks)
            gather(t.segments);
        level.setPiece->form = setPieceForm(marked);
        // Collects every scenery kind once, in the order it first appears: street, tower, street
        // gives street, tower.
        for (const TrackSegment& seg : marked)
            if (!seg.scenery.empty() &&
                std::find(level.setPiece->scenery.begin(), level.setPiece->scenery.end(), seg.scenery) ==
                    level.setPiece->scenery.end())
                level.setPiece->scenery.push_back(seg.scenery);
    }
    if (level.pieces.empty())
        throw LevelError{"pieces", "a level needs at least one piece to drive on"};
    // Checked on the finished level, since a career run cannot end without a finish to reach.
    if (career && std::none_of(level.triggers.begin(), level.triggers.end(),
                               [](const LevelVolume& v) { return v.tag == tags::Finish; }))
        throw LevelError{"triggers", "a career level needs a \"Finish\" trigger"};
    // Leaving the line out is fine; one that the file does write must have a direction, which
    // takes two points.
    if (r.has("drivingLine") && level.drivingLine.size() < 2)
        throw LevelError{"drivingLine", "a driving line needs at least two points"};
    return level;
}

} // namespace

// Accepts `level`, at least one digit and `.json`, case-sensitive: `level7.json` passes,
// `level.json` and `level7b.json` do not. The length test comes first because it demands the digit
// and keeps the later substr and iterator ranges valid.
bool isCareerLevelFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.size() > 10 && name.rfind("level", 0) == 0 && name.substr(name.size() - 5) == ".json" &&
           std::all_of(name.begin() + 5, name.end() - 5, [](char c) { return c >= '0' && c <= '9'; });
}

// Never opens `source`; the path serves for messages, the fallback label and telling career levels
// apart. On failure `error` is set and the level stays at its defaults, so callers must look at
// the error first.
LevelLoad parseLevel(const std::string& text, const std::filesystem::path& source) {
    LevelLoad out;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Also numbers too large for any type (1e400), which the parser reports as out of range.
        out.error = source.string() + ": not valid JSON: " + e.what();
        return out;
    }
    // Only LevelError is caught here, so the parse functions have to check a value's type before
    // converting it; a JSON type error would escape to the caller.
    try {
        out.level = parse(root, source);
    } catch (const LevelError& e) {
        out.error = source.string() + ": " + (e.where.empty() ? "" : e.where + ": ") + e.what;
    }
    return out;
}

// For when just the label is wanted. The whole text must be valid JSON, but nothing except the
// label is checked, so a file with a good header may still fail to load.
LevelHeader readLevelHeader(const std::filesystem::path& file) {
    LevelHeader out;
    std::optional<std::string> text = files::readText(file, &out.error);
    if (!text) {
        // readText has put its reason into the same string; this sets the file's name before it.
        out.error = file.string() + ": " + out.error;
        return out;
    }
    try {
        const json root = json::parse(*text);
        out.label = Reader(root, "").text("label", file.stem().string());
    } catch (const json::exception& e) {
        out.error = file.string() + ": not valid JSON: " + e.what();
    } catch (const LevelError& e) {
        out.error = file.string() + ": " + (e.where.empty() ? "" : e.where + ": ") + e.what;
    }
    return out;
}

LevelLoad loadLevelFile(const std::filesystem::path& file) {
    std::string error;
    // One mebibyte, 1048576 bytes. The limit is handed to the read itself, so an oversized file is
    // turned down before any JSON is parsed.
    constexpr size_t kLargestLevelFile = size_t(1) << 20; // the longest level is a few kilobytes
    std::optional<std::string> text = files::readText(file, &error, kLargestLevelFile);
    if (!text) {
        LevelLoad out;
        out.error = file.string() + ": " + error;
        return out;
    }
    return parseLevel(*text, file);
}

} // namespace skyramp::content
