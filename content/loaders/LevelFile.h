#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/loaders/LevelTrack.h"
#include "core/RunTimes.h"

namespace skyramp::content {

// A position and an orientation (Euler angles in degrees, applied Z, X, Y) in level space.
struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
};

// Solid geometry the car drives on or hits.
struct LevelPiece {
    enum class Shape { Box, Ramp, Cylinder, Sphere, Road, Loop, Ribbon };
    Shape shape = Shape::Box;
    std::string name;
    Pose pose;
    glm::vec3 size{1.0f};  // box, ramp (width, height, length), cylinder/sphere (diameter, height, diameter)
    glm::vec4 color{1.0f}; // straight RGBA
    float mirror = 0.0f;   // mirror finish 0..1 on its top face (water, glass), drawn from medium quality
    std::vector<glm::vec3> path;    // road: centre line in level space
    std::vector<float> banking;     // road: degrees per path point (empty: flat)
    float width = 10.0f;            // road and loop width
    float radius = 10.0f;           // loop radius
    std::vector<Pose> cameraPoints; // loop: up to three stunt camera points
    // ribbon (made by tracks): a slab swept through `path` with these across and up directions
    std::vector<glm::vec3> across, up;
    float thickness = 0.3f;
    bool drivable = true;    // the car is meant to drive on it (false: rails, arches, posts)
    bool rail = false;       // a rail along a road's edge: the car glances off it
    bool kerb = false;       // a low lip along a road's edge: glanced off unless driven over on purpose
    bool solid = true;       // false: drawn only, nothing to hit (flames, a truck under a jump)
    float glow = 0.0f;       // 0..1: shines in its own colour (fire)
    glm::vec3 travel{0.0f};  // shuttles from its pose by this much and back ...
    float travelSeconds = 0; // ... taking this long each way (0: stands still)
};

// An invisible trigger volume with a designer tag ("Finish", "start_stunt", "circle", ...).
struct LevelVolume {
    std::string tag;
    std::string name;
    Pose pose;
    glm::vec3 size{1.0f};
};

// A prop the car can hit or collect ("Star", "Box", "Savepoint", ...).
struct LevelProp {
    std::string tag;
    std::string name;
    Pose pose;
    glm::vec3 size{1.0f};
    bool target = false; // a pedestrian the level means the player to hit (it may stand on the line)
};

// An advertising screen that cycles its pictures; `pose` is the centre of the screen, which faces
// along its -Z and +Z sides alike.
struct LevelBillboard {
    std::string name;
    Pose pose;
    glm::vec3 size{8.0f, 4.5f, 0.3f}; // width, height, thickness
};

// A chain of direction arrows: one arrow at each point, each facing the next one and laid flat
// on the surface below it when the level starts.
struct LevelArrows {
    std::string name;
    std::vector<glm::vec3> points;
};

// The level's signature: what names it and what it asks of the scenery.
struct LevelSetPiece {
    std::string name;
    std::vector<std::string> needs;   // scenery kinds ("street", "rooftops", "tower") it must stand in
    std::string form;                 // its segments' kinds and shapes (setPieceForm), "" when none is marked
    std::vector<std::string> scenery; // the scenery kinds its segments have
    std::optional<glm::vec3> at;      // where its first segment begins
};

struct LevelFile {
    std::filesystem::path source;
    std::string label;
    float timeLimit = 0.0f; // seconds; the free-roam map has none
    StarTimes starTimes;    // gold, silver and bronze times; none when the file gives none
    Pose start;
    Pose idleStart;
    Pose end;
    std::vector<LevelPiece> pieces;
    std::vector<LevelVolume> triggers;
    std::vector<LevelProp> props;
    std::vector<LevelVolume> failZones; // tag unused
    std::vector<glm::vec3> drivingLine; // waypoints the autopilot follows, start to finish
    std::vector<glm::vec3> riskyLine;   // the line through the shortcuts (empty: none), for the full driver
    std::vector<SceneryZone> sceneryZones;  // stretches that ask for scenery of their own
    std::optional<LevelSetPiece> setPiece;  // career levels: the signature
    std::vector<LevelBillboard> billboards; // optional scenery
    std::vector<LevelArrows> arrows;        // optional scenery
    std::vector<LevelTrack> tracks;         // already expanded into the lists above
    bool startGiven = true, idleStartGiven = true, endGiven = true; // false: taken from the first track
};

struct LevelLoad {
    std::optional<LevelFile> level;
    std::string error; // "<file>: <entry>.<field>: <what is wrong>"
};

// Reads and validates one level file. Every problem names the file, the entry and the field.
LevelLoad loadLevelFile(const std::filesystem::path& file);
LevelLoad parseLevel(const std::string& text, const std::filesystem::path& source);

// What a menu needs of a level without building its track: the label, or why the file cannot be
// read at all (missing, not JSON, a label that is not text). The rest is checked when it is played.
struct LevelHeader {
    std::optional<std::string> label;
    std::string error;
};
LevelHeader readLevelHeader(const std::filesystem::path& file);

// levelN.json: a career level, which needs a time limit and a "Finish" trigger.
bool isCareerLevelFile(const std::filesystem::path& file);

} // namespace skyramp::content
