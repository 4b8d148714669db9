/*
 * Checks a level by its geometry and collects each problem as a line of text. The drivable pieces
 * become triangles in a grid of ground cells, the driving and shortcut lines become points at most
 * a metre apart, and the rules compare those points, the triggers, the props and the fail zones
 * with one another. A driving line that is too short ends the check early; otherwise the rules all
 * run and add to one list. Set pieces are also checked against the scenery they call for and,
 * across levels, against each other.
 */
#include "content/LevelChecker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <sstream>

#include "content/builders/LevelBuilder.h"

namespace skyramp::content {

namespace {

constexpr float kOnSurface = 2.6f;    // metres from the line to the surface it runs on
constexpr float kLongestJump = 70.0f; // metres of line with nothing under it
constexpr float kReach = 10.0f;       // a prop or trigger this close to the line can be met
// Side of a square ground cell in metres. The search below derives its radius from it, so changing
// it alters the speed and not the distances that count.
constexpr float kCell = 10.0f;
constexpr float kLineLift = 1.0f;       // the line runs this far over the road
constexpr float kPedestrianRoom = 2.0f; // metres a pedestrian keeps from the line

// The rightmost factor applies first: a turn about z, then x, then y. The box tests below invert
// this same rotation to bring a point into a volume's own axes.
glm::quat rotationOf(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

std::string at(const glm::vec3& p) {
    std::ostringstream out;
    out << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ", " << std::lround(p.z) << ")";
    return out.str();
}

// Tries the corners and edges first and returns as soon as p projects onto one; what is left lies
// over the face. With a = (0,0,0), b = (4,0,0), c = (0,0,4) and p = (1,2,1), va, vb and vc are
// 128, 64 and 64, so the weights of b and c are 0.25 each and the result is (1,0,1).
glm::vec3 closestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    // Edge ab: for the same triangle and p = (2,0,-1), d1 is 8 and d3 is -8, so the point lies
    // 8/16 of the way along, at (2,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Every drivable triangle of the level in level space, bucketed by ground cell.
class Surfaces {
public:
    explicit Surfaces(const LevelFile& level) {
        for (const LevelPiece& piece : level.pieces) {
            if (!piece.drivable)
                continue;
            const MeshData mesh = pieceMesh(piece);
            // The mesh of a piece placed by its pose is in the piece's own space and is moved
            // here; the other meshes are taken as level coordinates already.
            const bool posed = placedByPose(piece);
            const glm::quat turn = rotationOf(piece.pose.euler);
            std::vector<glm::vec3> world;
            world.reserve(mesh.positions.size());
            for (const glm::vec3& v : mesh.positions)
                world.push_back(posed ? piece.pose.position + turn * v : v);
            vertices_.insert(vertices_.end(), world.begin(), world.end());
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
                add({world[mesh.indices[i]], world[mesh.indices[i + 1]], world[mesh.indices[i + 2]]});
        }
    }
    // Distance from p to the nearest drivable surface, up to `within` (beyond: a larger value).
    float distance(const glm::vec3& p, float within) const {
        // Starts above the limit, so finding nothing still compares as too far: for 2.6 m the
        // result is 6.2.
        float best = within * 2.0f + 1.0f;
        // Rounded up so that no triangle within reach is missed: 2.6 m over 10 m cells gives 1, a
        // block of three by three cells. Height plays no part in the choice of cells, only in the
        // distance.
        const int r = int(std::ceil(within / kCell));
        const auto [cx, cz] = cell(p);
        for (int x = cx - r; x <= cx + r; ++x)
            for (int z = cz - r; z <= cz + r; ++z) {
                auto it = cells_.find({x, z});
                if (it == cells_.end())
                    continue;
                for (size_t t : it->second) {
                    const Tri& tri = tris_[t];
                    best = std::min(best, glm::distance(p, closestOnTriangle(p, tri.a, tri.b, tri.c)));
                }
            }
        return best;
    }
    const std::vector<glm::vec3>& vertices() const { return vertices_; }

private:
    struct Tri {
        glm::vec3 a, b, c;
    };
    static std::pair<int, int> cell(const glm::vec3& p) {
        // Floor, not a plain cast: x = -0.5 belongs to cell -1, while a cast would put it in cell
        // 0 and make that cell twice as wide.
        return {int(std::floor(p.x / kCell)), int(std::floor(p.z / kCell))};
    }
    void add(const Tri& t) {
        const size_t index = tris_.size();
        tris_.push_back(t);
        const glm::vec3 lo = glm::min(t.a, glm::min(t.b, t.c)), hi = glm::max(t.a, glm::max(t.b, t.c));
        const auto [x0, z0] = cell(lo);
        const auto [x1, z1] = cell(hi);
        // The triangle goes into every cell its bounding box touches. One spanning x from -3 to 12
        // and z from 2 to 8 lands in cells -1, 0 and 1 along x. Being measured more than once does
        // not change a minimum.
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                cells_[{x, z}].push_back(index);
    }
    std::vector<Tri> tris_;
    // Holds indices into tris_, which stay valid while that vector grows.
    std::map<std::pair<int, int>, std::vector<size_t>> cells_;
    std::vector<glm::vec3> vertices_;
};

bool inside(const Pose& pose, const glm::vec3& size, const glm::vec3& p, float slack) {
    const glm::vec3 local = glm::inverse(rotationOf(pose.euler)) * (p - pose.position);
    // The slack widens the box on each side: a size of 4 with a slack of 0.5 reaches 2.5 from the
    // centre.
    const glm::vec3 half = size * 0.5f + glm::vec3(slack);
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

bool failZoneUnder(const LevelFile& level, const glm::vec3& p) {
    return std::any_of(level.failZones.begin(), level.failZones.end(), [&](const LevelVolume& z) {
        const glm::vec3 local = glm::inverse(rotationOf(z.pose.euler)) * (p - z.pose.position);
        // The point must be over the zone's footprint and above its top face, at any height. A
        // point inside the zone does not count as covered.
        return std::abs(local.x) <= z.size.x * 0.5f && std::abs(local.z) <= z.size.z * 0.5f &&
               local.y > z.size.y * 0.5f;
    });
}

// The line sampled every metre.
std::vector<glm::vec3> samples(const std::vector<glm::vec3>& line) {
    std::vector<glm::vec3> out;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const float length = glm::distance(line[i], line[i + 1]);
        // Rounding up keeps the steps to a metre or less: a segment of 2.5 m gives points at 0,
        // 1/3 and 2/3 of its length. Its end is left to the next segment, or to the last push
        // below, so joints are not doubled.
        const int n = std::max(1, int(std::ceil(length)));
        for (int k = 0; k < n; ++k)
            out.push_back(glm::mix(line[i], line[i + 1], float(k) / float(n)));
    }
    if (!line.empty())
        out.push_back(line.back());
    return out;
}

float distanceToLine(const std::vector<glm::vec3>& points, const glm::vec3& p) {
    // An empty line keeps this value, so a level without a shortcut has nothing close to it.
    float best = 1e9f;
    for (const glm::vec3& s : points)
        best = std::min(best, glm::distance(s, p));
    return best;
}

} // namespace

std::vector<std::string> checkLevel(const LevelFile& level, bool career) {
    std::vector<std::string> problems;
    // The rules below take the front and back of this line, so they cannot run without points.
    if (level.drivingLine.size() < 2) {
        problems.push_back("the driving line needs at least two points");
        return problems;
    }
    const Surfaces surfaces(level);
    const std::vector<glm::vec3> line = samples(level.drivingLine);
    const std::vector<glm::vec3> risky = samples(level.riskyLine);

    if (glm::distance(level.drivingLine.front(), level.start.position) > 10.0f)
        problems.push_back("the driving line starts " + at(level.drivingLine.front()) +
                           ", away from the start " + at(level.start.position));
    if (career) {
        // Samples are at most a metre apart, so the slack of 0.5 catches a trigger too thin to
        // contain one. The save point test relies on the same figure.
        const bool crossesFinish = std::any_of(line.begin(), line.end(), [&](const glm::vec3& p) {
            return std::any_of(level.triggers.begin(), level.triggers.end(), [&](const LevelVolume& v) {
                return v.tag == "Finish" && inside(v.pose, v.size, p, 0.5f);
            });
        });
        if (!crossesFinish)
            problems.push_back("the driving line never runs through the \"Finish\" trigger");
    }

    // Along each line: on a surface, or in the air for no longer than a jump.
    auto followLine = [&](const std::vector<glm::vec3>& points, const std::string& which) {
        float airborne = 0.0f;
        glm::vec3 takeOff{0.0f};
        // Landing clears `reported`, so each overlong gap gets its own message; `uncovered` is
        // never cleared, which leaves one fail zone message for the whole line.
        bool reported = false, uncovered = false;
        for (size_t i = 0; i < points.size(); ++i) {
            const bool supported = surfaces.distance(points[i], kOnSurface) <= kOnSurface;
            if (supported) {
                airborne = 0.0f;
                reported = false;
            } else {
                if (airborne == 0.0f)
                    takeOff = points[i];
                airborne += i > 0 ? glm::distance(points[i], points[i - 1]) : 0.0f;
                // A gap in the middle is a problem beyond 70 m, but a line that ends in the air is
                // one at any length: 5 m past the last surface is enough.
                if (!reported && (airborne > kLongestJump || i + 1 == points.size())) {
                    problems.push_back(
                        "the " + which + " leaves every surface at " + at(takeOff) +
                        (i + 1 == points.size() ? " and never comes back" : " for more than a jump"));
                    reported = true;
                }
            }
            if (!uncovered && !failZoneUnder(level, points[i])) {
                problems.push_back("no fail zone under the " + which + " at " + at(points[i]));
                uncovered = true;
            }
        }
    };
    followLine(line, "driving line");
    followLine(risky, "shortcut line");
    if (!level.riskyLine.empty() && glm::distance(level.riskyLine.back(), level.drivingLine.back()) > 1.0f)
        problems.push_back("the shortcut line does not end where the driving line ends");
    // Surfaces can reach well beyond the lines, so their corners are tested too. The first one
    // uncovered ends the search, or one missing zone would fill the list.
    for (const glm::vec3& v : surfaces.vertices())
        if (!failZoneUnder(level, v)) {
            problems.push_back("no fail zone under the surface at " + at(v));
            break;
        }

    auto onLine = [&](const Pose& pose, const glm::vec3& size) {
        return std::any_of(line.begin(), line.end(),
                           [&](const glm::vec3& p) { return inside(pose, size, p, 0.5f); });
    };
    // The tag is spelled "SavePoint" on triggers and "Savepoint" on props, and the comparison
    // minds the case, so each loop looks for its own spelling.
    for (const LevelVolume& v : level.triggers)
        if (v.tag == "SavePoint" && !onLine(v.pose, v.size))
            problems.push_back("the save point \"" + v.name + "\" at " + at(v.pose.position) +
                               " is off the driving line");
    for (const LevelProp& p : level.props)
        if (p.tag == "Savepoint" && !onLine(p.pose, p.size))
            problems.push_back("the save point \"" + p.name + "\" at " + at(p.pose.position) +
                               " is off the driving line");

    auto reachable = [&](const glm::vec3& centre, const glm::vec3& size) {
        // Either test is enough: something 4 m tall passes within 12 m of the driving line or
        // within 5 m of a drivable surface. The second covers what stands along a shortcut, whose
        // line is not measured here.
        return distanceToLine(line, centre) <= kReach + size.y * 0.5f ||
               surfaces.distance(centre, size.y * 0.5f + 3.0f) <= size.y * 0.5f + 3.0f;
    };
    for (const LevelVolume& v : level.triggers)
        if (!reachable(v.pose.position, v.size))
            problems.push_back("the \"" + v.tag + "\" trigger \"" + v.name + "\" at " + at(v.pose.position) +
                               " floats out of reach");
    for (const LevelProp& p : level.props)
        if (!reachable(p.pose.position, p.size))
            problems.push_back("the \"" + p.tag + "\" prop \"" + p.name + "\" at " + at(p.pose.position) +
                               " floats out of reach");
    // A pedestrian on the driving line costs a careful player points they did not mean to win.
    for (const LevelProp& p : level.props) {
        if (p.tag != "StickMan" || p.target)
            continue;
        // Raises the position to the height of the line, so the 2 m are measured sideways. Without
        // it, a pedestrian at road height 1.9 m to the side would measure about 2.15 m and pass.
        const glm::vec3 head = p.pose.position + glm::vec3(0.0f, kLineLift, 0.0f);
        if (distanceToLine(line, head) < kPedestrianRoom || distanceToLine(risky, head) < kPedestrianRoom)
            problems.push_back("the pedestrian \"" + p.name + "\" at " + at(p.pose.position) +
                               " stands within 2 m of the driving line (move it off, or mark it \"target\")");
    }

    if (career && (!level.setPiece || level.setPiece->form.empty()))
        problems.push_back(
            "the level has no set piece (a \"setPiece\" entry and segments marked \"setPiece\": true)");
    // Applies to the free-roam map as well if it has a set piece. The scenery names must match
    // exactly.
    if (level.setPiece)
        for (const std::string& need : sceneryNeeds(level))
            if (std::find(level.setPiece->scenery.begin(), level.setPiece->scenery.end(), need) ==
                level.setPiece->scenery.end())
                problems.push_back("the set piece \"" + level.setPiece->name + "\" needs " + need +
                                   " scenery, but none of its segments has \"scenery\": \"" + need + "\"");
    return problems;
}

std::vector<std::string> sceneryNeeds(const LevelFile& level) {
    std::vector<std::string> needs;
    if (!level.setPiece)
        return needs;
    // Keeps the first mention of each kind: needs of "street" with the label "Tower Street" give
    // "street", then "tower".
    auto need = [&](const std::string& kind) {
        if (std::find(needs.begin(), needs.end(), kind) == needs.end())
            needs.push_back(kind);
    };
    for (const std::string& n : level.setPiece->needs)
        need(n);
    // A name promises what a player will look for: a street, roofs, a tower.
    std::string words = level.label + " " + level.setPiece->name;
    // Goes through unsigned char because tolower is undefined for negative values, which the bytes
    // of accented letters can be.
    std::transform(words.begin(), words.end(), words.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::pair<const char*, const char*> promises[] = {
        {"street", "street"}, {"rooftop", "rooftops"}, {"tower", "tower"}};
    // Matches parts of words too, so "Streetlights" also calls for a street.
    for (const auto& [word, kind] : promises)
        if (words.find(word) != std::string::npos)
            need(kind);
    return needs;
}

std::vector<std::string> checkSetPieces(const std::vector<const LevelFile*>& levels) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t j = i + 1; j < levels.size(); ++j) {
            const auto& a = levels[i]->setPiece;
            const auto& b = levels[j]->setPiece;
            if (!a || !b)
                continue;
            const std::string pair =
                levels[i]->source.filename().string() + " and " + levels[j]->source.filename().string();
            // The name is compared first, so a pair alike in both name and form gets one message.
            // Empty forms never count as a repeat.
            if (a->name == b->name)
                problems.push_back(pair + " share the set piece name \"" + a->name + "\"");
            else if (!a->form.empty() && a->form == b->form)
                problems.push_back(pair + " repeat one set piece (" + a->form + ") as \"" + a->name +
                                   "\" and \"" + b->name + "\"");
        }
    return problems;
}

} // namespace skyramp::content
