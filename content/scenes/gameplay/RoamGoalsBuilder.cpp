/*
 * Turns fixed tables of ring trials, stunts and pickups into the records of one RoamGoals
 * component, and into the objects drawn for them under that component's own object. A table
 * position serves both the record and the object that marks it, so the two agree. The rings share
 * one hoop mesh and the pickups one coin mesh.
 */
#include "content/scenes/gameplay/RoamGoalsBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/scenes/gameplay/ChallengesPanel.h"
#include "core/SavedKeys.h"
#include "driving/GamePlayManager.h"
#include "driving/RoamGoals.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"

namespace skyramp::content {

namespace {

// Where a ring stands on the map's roads and which way the road runs there (degrees, 0 = +Z,
// 90 = +X, as the level files' headings).
struct RingAt {
    Vec3 at;
    // A hoop looks the same from both sides, so the lap's east side keeps 0 although its rings are
    // listed towards -Z there.
    float heading;
};

struct TrialPlan {
    const char* title;
    int coins;
    // The order is carried over to RoamTrial. RING ROAD LAP gives (-300, 0, -760) first and last,
    // which closes the lap and puts two hoops on that spot.
    std::vector<RingAt> rings;
};

// The avenue runs north along x = 0 from the start; the ring road is the square round the map
// (its sides at x = ±760 and z = ±760); the cross street runs east along z = 0.
const TrialPlan kTrials[keys::kRoamTrials] = {
    {"AVENUE SPRINT", 300, {{{0, 0, -690}, 0}, {{0, 0, -250}, 0}, {{0, 0, 150}, 0}, {{0, 0, 600}, 0}}},
    {"RING ROAD LAP",
     500,
     {{{-300, 0, -760}, 90}, {{-760, 0, 0}, 0}, {{0, 0, 760}, 90}, {{760, 0, 0}, 0}, {{-300, 0, -760}, 90}}},
    {"CROSSTOWN", 300, {{{-700, 0, 0}, 90}, {{-250, 0, 0}, 90}, {{250, 0, 0}, 90}, {{700, 0, 0}, 90}}},
};

struct StuntPlan {
    const char* title;
    RoamStunt::Kind kind;
    float target;
    int coins;
    // Read for CleanRun alone; the other rows leave both empty.
    RingAt from, to; // the clean run's stretch
};

// A row's place gives the stunt its number, so moving a row renumbers it. Raising the key constant
// without adding a row still compiles, but leaves a null title.
const StuntPlan kStunts[keys::kRoamStunts] = {
    {"LONGEST JUMP", RoamStunt::Kind::LongestJump, 30.0f, 200, {}, {}},
    {"BIGGEST AIR", RoamStunt::Kind::BiggestAir, 5.0f, 200, {}, {}},
    {"LOOP RUN", RoamStunt::Kind::Loop, 0.0f, 250, {}, {}},
    {"CLEAN RUN", RoamStunt::Kind::CleanRun, 0.0f, 200, {{0, 0, -640}, 0}, {{0, 0, 640}, 0}},
};

constexpr int kTokenCoins = 25;
// Beside the landmarks, on the roads and one over the stunt park's kicker gap.
const Vec3 kTokens[keys::kRoamTokens] = {{0, 1.2f, -400},    {420, 1.2f, 385},   {330, 1.2f, 560},
                                         {-400, 1.2f, 462},  {450, 1.2f, -428},  {-700, 1.2f, 685},
                                         {300, 1.2f, -340},  {-150, 6.0f, -418}, {760, 1.2f, 400},
                                         {-760, 1.2f, -300}, {400, 1.2f, 740},   {-650, 1.2f, -270}};

constexpr float kRingLook = 7.0f; // radius of a ring's hoop

// The hoop stands in the XY plane with the bottom of its centre line at the origin, so a ring
// placed at road height rises from the road.
MeshPtr hoopMesh() {
    MeshData hoop;
    constexpr int kPieces = 28;
    // The bare arc is 2 * pi * 7 / 28, about 1.57; 8 percent more makes 1.70, enough for
    // neighbouring straight boxes to meet on the outer edge instead of leaving wedge-shaped gaps.
    const float piece = 2.0f * 3.14159265f * kRingLook / float(kPieces) * 1.08f;
    for (int i = 0; i < kPieces; ++i) {
        const float a = 2.0f * 3.14159265f * float(i) / float(kPieces);
        glm::mat4 m = glm::translate(glm::mat4(1.0f),
                                     {std::cos(a) * kRingLook, kRingLook + std::sin(a) * kRingLook, 0.0f});
        // A quarter turn beyond the angle lays the box's long side along the circle: at a = 0, the
        // rightmost piece, it stands upright.
        m = glm::rotate(m, a + 1.5708f, glm::vec3(0, 0, 1));
        hoop.append(shapes::box({piece, 0.9f, 0.9f}), m);
    }
    return makeMesh(std::move(hoop));
}

SceneObject* ringLook(SceneObject& parent, const std::string& name, const RingAt& ring, const MeshPtr& mesh,
                      const MaterialPtr& material) {
    SceneObject& o = parent.createChild(name);
    o.setLocalPosition(ring.at);
    o.setLocalEulerAngles({0.0f, ring.heading, 0.0f});
    addMeshObject(o, "Hoop", mesh, material);
    return &o;
}

MaterialPtr glowing(glm::vec4 color) {
    MaterialPtr m = makeMaterial(color);
    m->emission = glm::vec3(color) * 0.6f;
    return m;
}

// A pickup turns where it floats, to catch the eye.
class Spin : public Component {
public:
    void update() override {
        // Set from the clock, not added up per frame, so the coins turn in step, once in three
        // seconds. This replaces the whole local rotation, so a tilt set on the object would be
        // lost.
        gameObject().setLocalEulerAngles({0.0f, float(engine().time().time()) * 120.0f, 0.0f});
    }
};

} // namespace

void buildRoamGoals(Engine& engine, GamePlayManager& gm, SceneObject& pauseCard) {
    SceneObject& root = engine.createObject("RoamGoals");
    auto* goals = root.addComponent<RoamGoals>();
    const MeshPtr hoop = hoopMesh();
    const MaterialPtr trialColor = glowing({1.0f, 0.55f, 0.1f, 1.0f});
    const MaterialPtr cleanColor = glowing({0.25f, 0.85f, 0.4f, 1.0f});
    for (int i = 0; i < keys::kRoamTrials; ++i) {
        const TrialPlan& plan = kTrials[i];
        RoamTrial trial;
        trial.number = i + 1;
        trial.title = plan.title;
        trial.coins = plan.coins;
        for (size_t r = 0; r < plan.rings.size(); ++r) {
            // Filled in step with looks, so looks[r] is the hoop at rings[r].
            trial.rings.push_back(plan.rings[r].at);
            trial.looks.push_back(ringLook(root,
                                           "Trial" + std::to_string(i + 1) + "Ring" + std::to_string(r + 1),
                                           plan.rings[r], hoop, trialColor));
        }
        goals->trials.push_back(std::move(trial));
    }
    for (int i = 0; i < keys::kRoamStunts; ++i) {
        const StuntPlan& plan = kStunts[i];
        RoamStunt stunt;
        stunt.number = i + 1;
        stunt.title = plan.title;
        stunt.kind = plan.kind;
        stunt.target = plan.target;
        stunt.coins = plan.coins;
        if (plan.kind == RoamStunt::Kind::CleanRun) {
            stunt.from = plan.from.at;
            stunt.to = plan.to.at;
            stunt.looks = {ringLook(root, "CleanRunFrom", plan.from, hoop, cleanColor),
                           ringLook(root, "CleanRunTo", plan.to, hoop, cleanColor)};
        }
        goals->stunts.push_back(std::move(stunt));
    }
    // The quarter turn that stands the disc on its edge is baked into the mesh, out of Spin's
    // reach.
    MeshPtr coin = makeMesh(shapes::transformed(shapes::cylinder(1.0f, 0.25f, 20),
                                                glm::rotate(glm::mat4(1.0f), 1.5708f, glm::vec3(1, 0, 0))));
    const MaterialPtr gold = glowing({1.0f, 0.82f, 0.15f, 1.0f});
    for (int i = 0; i < keys::kRoamTokens; ++i) {
        SceneObject& spot = root.createChild("Pickup" + std::to_string(i + 1));
        spot.setLocalPosition(kTokens[i]);
        SceneObject& look = addMeshObject(spot, "Coin", coin, gold);
        look.addComponent<Spin>();
        goals->tokens.push_back({i + 1, kTokens[i], kTokenCoins, &spot});
    }
    buildChallengesPanel(engine, gm, pauseCard);
}

} // namespace skyramp::content
