#include "content/builders/LevelBuilder.h"

#include "content/builders/Scenery.h"
#include "content/builders/Surfaces.h"

#include <algorithm>
#include <charconv>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "core/Tags.h"
#include "driving/LevelFailed.h"
#include "platform/animation/ObjectAnimator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Shapes.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TrackShapes.h"
#include "vehicle/Billboard.h"
#include "vehicle/CameraLerp.h"
#include "vehicle/CarColors.h"
#include "vehicle/DrawArrow.h"
#include "vehicle/DrawnArrow.h"
#include "vehicle/LoopCameraLink.h"
#include "vehicle/LoopGuide.h"
#include "vehicle/LoopStartRig.h"
#include "vehicle/disableRagdoll.h"

namespace skyramp::content {

namespace {

// The loop's mesh is also its collider, so this sets how smooth the driven surface is as well as
// the look.
constexpr int kLoopSegments = 48;
constexpr float kFootballMass = 2.0f; // heavier than a real ball so a kick sends it rolling, not flying
// Used for both the collider and the drawn ball, which keeps the two the same size whatever the
// prop's size in the level.
constexpr float kFootballRadius = 0.5f;

void place(SceneObject& o, const Pose& pose) {
    o.setLocalPosition(pose.position);
    o.setLocalEulerAngles(pose.euler);
}

// Writes out one position per index, so three in a row make a triangle and shared corners repeat:
// a quad of four positions and six indices gives six points. Indices must lie within positions.
std::vector<Vec3> triangleSoup(const MeshData& mesh) {
    std::vector<Vec3> out;
    out.reserve(mesh.indices.size());
    for (uint32_t i : mesh.indices)
        out.push_back(mesh.positions[i]);
    return out;
}

} // namespace

MeshData pieceMesh(const LevelPiece& piece) {
    switch (piece.shape) {
    case LevelPiece::Shape::Box:
        return shapes::box(piece.size, 4.0f);
    case LevelPiece::Shape::Ramp:
        return shapes::wedge(piece.size.x, piece.size.y, piece.size.z, 2.0f);
    case LevelPiece::Shape::Cylinder:
        // For cylinders and spheres size.x is the diameter, hence the half; size.z is not used,
        // nor is a sphere's size.y.
        return shapes::cylinder(piece.size.x * 0.5f, piece.size.y, 20, 4.0f);
    case LevelPiece::Shape::Sphere:
        return shapes::sphere(piece.size.x * 0.5f, 10, 16);
    case LevelPiece::Shape::Road:
        return shapes::road(piece.path, piece.width, piece.banking);
    case LevelPiece::Shape::Loop:
        return shapes::loop(piece.radius, piece.width, piece.width, kLoopSegments);
    case LevelPiece::Shape::Ribbon: {
        std::vector<shapes::RibbonFrame> frames;
        // across and up are read by the path's index, so they need an entry for each path point.
        for (size_t i = 0; i < piece.path.size(); ++i)
            frames.push_back({piece.path[i], piece.across[i], piece.up[i]});
        return shapes::ribbon(frames, piece.width, piece.thickness);
    }
    }
    return {};
}

// Roads and ribbons carry their position in their path points, so applying the pose as well would
// shift them a second time; buildPiece leaves their pose unused.
bool placedByPose(const LevelPiece& piece) {
    return piece.shape != LevelPiece::Shape::Road && piece.shape != LevelPiece::Shape::Ribbon;
}

namespace {

SceneObject& buildPiece(SceneObject& parent, const LevelPiece& piece) {
    SceneObject& o = parent.createChild(piece.name);
    if (placedByPose(piece))
        place(o, piece.pose);
    MeshData mesh = pieceMesh(piece);
    if (!piece.solid) {
        // Drawn only: flames, a truck far below the road.
    } else if (piece.shape == LevelPiece::Shape::Box) {
        o.addComponent<BoxCollider>()->setSize(piece.size);
    } else if (piece.shape == LevelPiece::Shape::Sphere) {
        o.addComponent<SphereCollider>()->setRadius(piece.size.x * 0.5f);
    } else {
        o.addComponent<MeshCollider>()->setTriangles(triangleSoup(mesh));
    }
    addPieceLook(o, piece, std::move(mesh));
    if (piece.glow > 0.0f)
        if (auto* r = o.getComponent<MeshRenderer>())
            r->material->emission = glm::vec3(piece.color) * piece.glow;
    if (piece.travelSeconds > 0.0f) {
        // Out and back, over and over, in game time (it holds still while the game is paused).
        auto shuttle = std::make_shared<AnimationClip>();
        shuttle->name = "Shuttle";
        shuttle->loop = true;
        shuttle->keys = {{0.0f, piece.pose.position, piece.pose.euler},
                         {piece.travelSeconds, piece.pose.position + piece.travel, piece.pose.euler},
                         {piece.travelSeconds * 2.0f, piece.pose.position, piece.pose.euler}};
        o.addComponent<ObjectAnimator>()->setController(shuttle);
    }
    if (piece.rail || piece.kerb)
        o.setTag(std::string(piece.rail ? tags::Rail : tags::Kerb));
    if (piece.shape == LevelPiece::Shape::Loop) {
        auto* guide = o.addComponent<LoopGuide>();
        guide->radius = piece.radius;
        guide->width = piece.width;
        guide->shift = piece.width;
    }
    return o;
}

// A loop's camera rig at the loop's centre: during the loop camera sequence it glides the car's
// loop camera through the level's stunt points, looking at the loop.
CameraLerp* buildLoopCameraRig(SceneObject& track, const LevelPiece& loop) {
    if (loop.cameraPoints.empty())
        return nullptr;
    SceneObject& rig = track.createChild(loop.name + "CameraRig");
    rig.setLocalEulerAngles(loop.pose.euler);
    rig.setLocalPosition(loop.pose.position + rig.localRotation() * Vec3(0.0f, loop.radius, 0.0f));
    SceneObject* points[3] = {nullptr, nullptr, nullptr};
    for (size_t i = 0; i < loop.cameraPoints.size() && i < 3; ++i) {
        SceneObject& p = track.createChild(loop.name + "StuntPoint" + std::to_string(i + 1));
        place(p, loop.cameraPoints[i]);
        points[i] = &p;
    }
    auto* lerp = rig.addComponent<CameraLerp>();
    // Quick enough, at the loop's slow motion, to be out wide before the car is halfway up.
    lerp->Speed = 6.0f;
    lerp->stunt_point_One = points[0];
    lerp->Stunt_Point_Two = points[1] ? points[1] : points[0];
    lerp->Stunt_Point_Three = points[2] ? points[2] : lerp->Stunt_Point_Two;
    rig.addComponent<LoopCameraLink>();
    return lerp;
}

// Each loop-start trigger drives the rig of the loop nearest to it.
void linkLoopStartsToRigs(SceneObject& triggers, const std::vector<CameraLerp*>& rigs) {
    // With an empty list min_element would return the end, which must not be dereferenced.
    if (rigs.empty())
        return;
    for (size_t i = 0; i < triggers.childCount(); ++i) {
        SceneObject* trigger = triggers.child(i);
        if (trigger->tag() != "LoopStart")
            continue;
        auto distance = [&](const CameraLerp* rig) {
            // Rigs hang under Track and triggers under Triggers, two holders levelPrefab does not
            // move, so their local positions can be compared directly. Moving one holder alone
            // would break the match.
            return glm::length(rig->gameObject().localPosition() - trigger->localPosition());
        };
        auto* link = trigger->addComponent<LoopStartRig>();
        link->rig = *std::min_element(rigs.begin(), rigs.end(),
                                      [&](auto* a, auto* b) { return distance(a) < distance(b); });
    }
}

// A football is a real ball: the car kicks it and it rolls on (and can be hit again). Its trigger,
// sized by the level and larger than the ball, meets the car first so the kick plays its sound and
// effect.
void makeKickable(SceneObject& ball) {
    ball.addComponent<SphereCollider>()->setRadius(kFootballRadius);
    auto* body = ball.addComponent<Rigidbody>();
    body->setMass(kFootballMass);
    body->setDrag(0.3f);
    body->setAngularDrag(0.4f);
    body->setInterpolate(true);
    body->setContinuousCollisionDetection(true);
}

// The tag comes separately because fail zones do not use their own. The new volume becomes the
// parent's last child, which levelPrefab relies on to find it again.
void buildVolume(SceneObject& parent, const LevelVolume& v, const std::string& tag) {
    SceneObject& o = parent.createChild(v.name);
    o.setTag(tag);
    place(o, v.pose);
    auto* box = o.addComponent<BoxCollider>();
    box->setSize(v.size);
    box->setTrigger(true);
}

// The four advertising pictures every billboard cycles through.
const std::vector<std::shared_ptr<const Image>>& billboardPictures() {
    static const std::vector<std::shared_ptr<const Image>> pictures = {
        textures::stripes(64, 6, {0.95f, 0.75f, 0.1f, 1}, {0.85f, 0.15f, 0.1f, 1}),
        textures::checker(64, 4, {0.1f, 0.45f, 0.9f, 1}, {0.95f, 0.95f, 0.95f, 1}),
        textures::stripes(64, 3, {0.15f, 0.75f, 0.35f, 1}, {0.05f, 0.1f, 0.1f, 1}),
        textures::checker(64, 8, {0.8f, 0.2f, 0.65f, 1}, {0.1f, 0.1f, 0.15f, 1}),
    };
    return pictures;
}

// A screen on a dark frame; the blank screen is a dark shell just around the screen.
void buildBillboard(SceneObject& parent, const LevelBillboard& b) {
    SceneObject& o = parent.createChild(b.name);
    place(o, b.pose);
    // The frame is 0.4 wider and taller but a fifth thinner, so the screen stands out on both
    // faces: at depth 0.5 the frame has 0.4 and the screen shows 0.05 on each side.
    addMeshObject(o, "Frame", makeMesh(shapes::box(b.size + glm::vec3(0.4f, 0.4f, -b.size.z * 0.2f))),
                  makeMaterial({0.12f, 0.12f, 0.14f, 1}));
    auto lcd = makeMaterial(glm::vec4(1.0f), Material::Shading::Unlit);
    // A screen 8 by 4 gets a tiling of 0.125 by 0.25. Neither size may be zero.
    lcd->tiling = {1.0f / b.size.x, 1.0f / b.size.y};
    addMeshObject(o, "Screen", makeMesh(shapes::box(b.size)), lcd);
    // Being 0.02 larger overall puts the shell 0.01 outside the screen, so the two surfaces do not
    // flicker through each other when it is shown.
    SceneObject& blank = addMeshObject(o, "BlankScreen", makeMesh(shapes::box(b.size + glm::vec3(0.02f))),
                                       makeMaterial({0.03f, 0.03f, 0.05f, 1}, Material::Shading::Unlit));
    blank.hide();
    auto* board = o.addComponent<Billboard>();
    board->LCD = lcd;
    board->LCDRender = billboardPictures();
    board->BlankScreen = &blank;
}

// A flat chevron pointing along +Z.
MeshData arrowMesh() {
    MeshData mesh;
    const float y = 0.02f;
    shapes::addFlatQuad(mesh, {-0.3f, y, -0.9f}, {-0.3f, y, 0.1f}, {0.3f, y, 0.1f}, {0.3f, y, -0.9f});
    shapes::addFlatTriangle(mesh, {-0.8f, y, 0.1f}, {0.0f, y, 0.9f}, {0.8f, y, 0.1f});
    return mesh;
}

void buildArrows(SceneObject& parent, const LevelArrows& a) {
    SceneObject& chain = parent.createChild(a.name);
    auto* draw = chain.addComponent<DrawArrow>();
    draw->refreshOnStart = true;
    const MeshPtr mesh = makeMesh(arrowMesh());
    auto look = makeMaterial({1.0f, 0.85f, 0.1f, 1});
    look->emission = {0.4f, 0.3f, 0.0f};
    // The arrow has no thickness, so drawn single-sided it would vanish from behind.
    look->doubleSided = true;
    for (size_t i = 0; i < a.points.size(); ++i) {
        SceneObject& arrow = chain.createChild("Arrow" + std::to_string(i + 1));
        arrow.setLocalPosition(a.points[i]);
        arrow.addComponent<MeshRenderer>(mesh, look)->castShadows = false;
        // Chain and arrow know each other: the arrow gets its DrawArrow, and Points lists the
        // arrows in the level's order. Positions are set here, directions are not.
        arrow.addComponent<DrawnArrow>()->m_DrawArrow = draw;
        draw->Points.push_back(&arrow);
    }
}

constexpr float kStandClearance = 0.02f; // metres between a standing pedestrian and the road

// A pedestrian's figure in three meshes, legs, shirt (chest and arms) and head, shared by every
// pedestrian of its size, as are the materials: the crowd goes out in a few instanced draws.
struct PedestrianLook {
    MeshPtr legs, shirt, head;
    MaterialPtr trousers, skin;
    MeshPtr whole; // the three as one, cast into the shadow map
};

const PedestrianLook& pedestrianLook(float s) {
    static std::map<float, PedestrianLook> looks;
    auto [it, added] = looks.try_emplace(s);
    if (added) {
        const auto at = [](glm::vec3 p, float roll = 0.0f) {
            return glm::rotate(glm::translate(glm::mat4(1.0f), p), glm::radians(roll), glm::vec3(0, 0, 1));
        };
        MeshData legs, shirt, head;
        for (float side : {-0.11f, 0.11f})
            legs.append(shapes::box(glm::vec3(0.14f, 0.85f, 0.16f) * s),
                        at(glm::vec3(side, 0.425f, 0.0f) * s));
        shirt.append(shapes::box(glm::vec3(0.45f, 0.65f, 0.25f) * s), at(glm::vec3(0.0f, 1.18f, 0.0f) * s));
        for (float side : {-0.3f, 0.3f})
            shirt.append(shapes::box(glm::vec3(0.12f, 0.6f, 0.12f) * s),
                         at(glm::vec3(side, 1.15f, 0.0f) * s, side < 0 ? -12.0f : 12.0f));
        head.append(shapes::sphere(0.16f * s, 6, 10), at(glm::vec3(0.0f, 1.66f, 0.0f) * s));
        MeshData whole;
        for (const MeshData* part : {&legs, &shirt, &head})
            whole.append(*part);
        it->second = {makeMesh(std::move(legs)),
                      makeMesh(std::move(shirt)),
                      makeMesh(std::move(head)),
                      makeMaterial({0.15f, 0.17f, 0.3f, 1}),
                      makeMaterial({0.95f, 0.78f, 0.62f, 1}),
                      makeMesh(std::move(whole))};
    }
    return it->second;
}

// One material per shirt colour.
const MaterialPtr& pedestrianShirt(glm::vec4 color) {
    static std::vector<std::pair<glm::vec4, MaterialPtr>> shirts;
    for (const auto& [c, m] : shirts)
        if (c == color)
            return m;
    shirts.emplace_back(color, makeMaterial(color));
    return shirts.back().second;
}

// A pedestrian: its own object (named with its shirt colour's palette index) has the body the
// car knocks away, the solid capsule the car hits and a gentle standing sway. The figure itself
// hangs under the ragdoll root on one kinematic bone whose collider stays off until the hit,
// so once limp it tumbles as a whole. Its feet are at the pose's position (the capsule clears the
// road by 2 cm); it faces +Z.
void buildStickMan(SceneObject& parent, const LevelProp& p) {
    SceneObject& man = parent.createChild(p.name);
    man.setTag(std::string(tags::StickMan));
    place(man, p.pose);
    const float height = std::max(1.0f, p.size.y);
    const float radius = std::clamp(std::max(p.size.x, p.size.z) * 0.5f, 0.2f, 0.6f);
    auto* body = man.addComponent<Rigidbody>();
    body->setMass(40.0f);
    body->setUseGravity(false);
    body->setAngularDrag(0.5f);
    body->setCollidesWithStatic(false); // until knocked over: nothing for the road or rails to do
    auto* solid = man.addComponent<CapsuleCollider>();
    solid->setRadius(radius);
    solid->setHeight(height);
    // 2 cm up, so it stands free of the road until hit rather than resting on it at every step.
    solid->setCenter({0.0f, height * 0.5f + kStandClearance, 0.0f});

    auto sway = std::make_shared<AnimationClip>();
    sway->name = "Stand";
    sway->loop = true;
    for (int i = 0; i <= 4; ++i) {
        const float lean = (i % 2 == 0 ? 0.0f : (i == 1 ? 4.0f : -4.0f));
        sway->keys.push_back({0.6f * float(i), p.pose.position, p.pose.euler + glm::vec3(0.0f, 0.0f, lean)});
    }
    man.addComponent<ObjectAnimator>()->setController(sway);

    SceneObject& ragdoll = man.createChild("Ragdoll");
    SceneObject& bone = ragdoll.createChild("Spine");
    auto* boneBody = bone.addComponent<Rigidbody>();
    boneBody->setMass(30.0f);
    boneBody->setKinematic(true);
    boneBody->setAngularDrag(0.3f);
    auto* limp = bone.addComponent<CapsuleCollider>();
    limp->setRadius(radius * 0.8f);
    limp->setHeight(height * 0.95f);
    limp->setCenter({0.0f, height * 0.5f, 0.0f});
    limp->setEnabled(false);
    man.addComponent<disableRagdoll>()->playerRoot = &ragdoll;

    const auto& palette = CarColors::pedestrianPalette();
    // The loader has checked that a numbered name is a palette index; any other name wears the first.
    size_t index = 0;
    auto [end, error] = std::from_chars(p.name.data(), p.name.data() + p.name.size(), index);
    if (error != std::errc() || end != p.name.data() + p.name.size() || index >= palette.size())
        index = 0;
    const PedestrianLook& look = pedestrianLook(height / 1.8f);
    addMeshObject(bone, "Legs", look.legs, look.trousers);
    addMeshObject(bone, "Shirt", look.shirt, pedestrianShirt(palette[index]));
    addMeshObject(bone, "Head", look.head, look.skin);
    for (MeshRenderer* r : bone.getComponentsInChildren<MeshRenderer>(true))
        r->castShadows = false;
    addMeshObject(bone, "ShadowCaster", look.whole, look.trousers).getComponent<MeshRenderer>()->drawnInView =
        false;
}

// The track's pieces that never move and keep their look are drawn merged, in cells along the
// track (StaticBatch). Their own renderers stay, switched off, with only their bounds (the
// scenery keeps clear of them; the colliders have their own copy of the triangles); shuttling
// pieces, the open ground (its look follows the sky) and mirror tops draw on their own.
void mergeStillPieces(SceneObject& root, SceneObject& track) {
    StaticBatch batch;
    const glm::mat4 toRoot = glm::inverse(root.localToWorld());
    std::vector<MeshRenderer*> merged;
    for (MeshRenderer* r : track.getComponentsInChildren<MeshRenderer>(true)) {
        SceneObject& o = r->gameObject();
        const SceneObject& piece = o.parent() == &track ? o : *o.parent();
        if (!r->mesh || !r->material || !o.activeSelf() || !piece.activeSelf() ||
            piece.getComponent<ObjectAnimator>() || piece.getComponent<GroundSurface>() ||
            r->material->mirror > 0.0f || r->material->transparent)
            continue;
        batch.add(piece.name(), r->material, r->mesh->data(), toRoot * o.localToWorld(), r->castShadows);
        merged.push_back(r);
    }
    if (batch.empty())
        return;
    batch.finish(root.createChild("TrackLook"));
    for (MeshRenderer* r : merged) {
        r->setEnabled(false);
        const Bounds b = r->mesh->bounds();
        MeshData corners;
        corners.positions = {b.min, b.max};
        r->mesh = makeMesh(std::move(corners));
    }
}

// The ground lies where a fall ends: on the top of the highest fail zone below the start, or on
// the open map's drivable plaza, which then gets solid scenery.
void addLocationScenery(SceneObject& root, SceneObject& track, const LevelFile& level) {
    float plazaTop = -1e9f;
    for (const LevelPiece& piece : level.pieces)
        if (surfaceOf(piece) == PieceSurface::Plaza)
            plazaTop = std::max(plazaTop, piece.pose.position.y + piece.size.y * 0.5f);
    float ground = level.start.position.y - 60.0f;
    float highestZone = -1e9f;
    for (const LevelVolume& zone : level.failZones) {
        float top = zone.pose.position.y + zone.size.y * 0.5f;
        if (top < level.start.position.y)
            highestZone = std::max(highestZone, top);
    }
    if (highestZone > -1e9f)
        ground = highestZone;
    auto* scenery = root.addComponent<LocationScenery>();
    scenery->track = &track;
    scenery->zones = level.sceneryZones;
    scenery->startPoint = level.start.position;
    scenery->solid = plazaTop > -1e9f;
    scenery->groundHeight = scenery->solid ? plazaTop : ground;
}

} // namespace

namespace {

struct PropPart {
    const char* name;
    MeshPtr mesh;
    MaterialPtr material;
};

std::vector<PropPart> makePropLook(const std::string& tag, const glm::vec3& size) {
    std::vector<PropPart> parts;
    auto add = [&](const char* name, MeshData mesh, glm::vec4 color, glm::vec3 emission = glm::vec3(0.0f)) {
        auto m = makeMaterial(color);
        m->emission = emission;
        parts.push_back({name, makeMesh(std::move(mesh)), m});
    };
    if (tag == tags::Star) {
        add("Star",
            shapes::transformed(shapes::cylinder(0.6f, 0.15f, 5),
                                glm::rotate(glm::mat4(1.0f), 1.5708f, {1, 0, 0})),
            {1.0f, 0.82f, 0.15f, 1}, {0.5f, 0.4f, 0.05f});
    } else if (tag == tags::Box) {
        auto m = makeMaterial({1, 1, 1, 1});
        m->texture = textures::checker(32, 4, {0.62f, 0.42f, 0.2f, 1}, {0.52f, 0.34f, 0.16f, 1});
        parts.push_back({"Crate", makeMesh(shapes::box(size)), m});
    } else if (tag == tags::SavePointProp) {
        add("Beacon", shapes::cylinder(0.9f, 0.3f, 16), {0.2f, 0.9f, 0.4f, 1}, {0.1f, 0.5f, 0.2f});
    } else if (tag == tags::Football) {
        auto m = makeMaterial({1, 1, 1, 1});
        m->texture = textures::checker(32, 6, {0.95f, 0.95f, 0.95f, 1}, {0.1f, 0.1f, 0.1f, 1});
        parts.push_back({"Ball", makeMesh(shapes::sphere(kFootballRadius, 8, 12)), m});
    } else if (tag == tags::Bottle) {
        add("Bottle", shapes::cylinder(0.15f, 0.6f, 10), {0.2f, 0.55f, 0.3f, 1});
    } else if (tag == tags::ScoreProp || tag == tags::WhiteScoreProp || tag == tags::GoldScoreProp) {
        glm::vec4 color = tag == tags::ScoreProp        ? glm::vec4(0.85f, 0.2f, 0.6f, 1)
                          : tag == tags::WhiteScoreProp ? glm::vec4(0.95f, 0.95f, 0.95f, 1)
                                                        : glm::vec4(1.0f, 0.75f, 0.1f, 1);
        add("Gift", shapes::box(glm::vec3(0.9f)), color, glm::vec3(color) * 0.3f);
        add("Ribbon", shapes::box({0.95f, 0.2f, 0.95f}), {0.9f, 0.1f, 0.1f, 1});
    }
    return parts;
}

} // namespace

void buildPropLook(SceneObject& prop, const std::string& tag, const glm::vec3& size) {
    // Props of one tag and size share their meshes and materials (one GPU copy each), so the
    // props in view go out in a few instanced draws.
    static std::map<std::tuple<std::string, float, float, float>, std::vector<PropPart>> looks;
    auto [it, added] = looks.try_emplace({tag, size.x, size.y, size.z});
    if (added)
        it->second = makePropLook(tag, size);
    for (const PropPart& part : it->second)
        addMeshObject(prop, part.name, part.mesh, part.material);
}

Prefab levelPrefab(const LevelFile& level, std::string resourceName, std::string rootTag) {
    return {std::move(resourceName), [level, rootTag](SceneObject& root) {
                root.setTag(rootTag);
                SceneObject& track = root.createChild("Track");
                std::vector<CameraLerp*> loopRigs;
                for (const LevelPiece& piece : level.pieces) {
                    buildPiece(track, piece);
                    if (piece.shape == LevelPiece::Shape::Loop)
                        if (CameraLerp* rig = buildLoopCameraRig(track, piece))
                            loopRigs.push_back(rig);
                }
                SceneObject& triggers = root.createChild("Triggers");
                for (const LevelVolume& v : level.triggers)
                    buildVolume(triggers, v, v.tag);
                linkLoopStartsToRigs(triggers, loopRigs);
                mergeStillPieces(root, track);
                SceneObject& props = root.createChild("Props");
                for (const LevelProp& p : level.props) {
                    if (p.tag == tags::StickMan) {
                        buildStickMan(props, p);
                        continue;
                    }
                    SceneObject& o = props.createChild(p.name);
                    o.setTag(p.tag);
                    place(o, p.pose);
                    auto* box = o.addComponent<BoxCollider>();
                    box->setSize(p.tag == tags::Bottle ? p.size * 1.6f : p.size);
                    box->setTrigger(true);
                    if (p.tag == tags::Bottle) {
                        // Solid too, so once the car's hit gives it a body it is knocked away
                        // instead of falling through the deck; the larger trigger meets the car first.
                        auto* solid = o.addComponent<BoxCollider>();
                        solid->setSize(p.size);
                    }
                    if (p.tag == "Football")
                        makeKickable(o);
                    buildPropLook(o, p.tag, p.size);
                }
                if (!level.billboards.empty() || !level.arrows.empty()) {
                    SceneObject& scenery = root.createChild("Scenery");
                    for (const LevelBillboard& b : level.billboards)
                        buildBillboard(scenery, b);
                    for (const LevelArrows& a : level.arrows)
                        buildArrows(scenery, a);
                }
                addLocationScenery(root, track, level);
                SceneObject& fails = root.createChild("FailZones");
                const bool career = rootTag == tags::Level;
                for (const LevelVolume& v : level.failZones) {
                    buildVolume(fails, v, "Untagged");
                    SceneObject& zone = *fails.child(fails.childCount() - 1);
                    if (career)
                        zone.addComponent<LevelFailed>();
                    else
                        zone.addComponent<LevelFailedFreeMode>();
                }
            }};
}

} // namespace skyramp::content
