#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "content/builders/Surfaces.h"
#include "platform/engine/Component.h"
#include "platform/render/SkyLook.h"

namespace skyramp::content {

// Dresses a level with its location's scenery (docs/art-direction.md): city blocks with lit
// windows; jungle trees, a river and mist; dunes, glass towers and palms; green hills, hedges
// and brick houses. The location follows the scene's sky, read each frame, so the open map's
// sky switch changes the scenery too; each location's set is built once, on first use, merged
// per look into blocks of 100 m cells (StaticBatch), so what is in view costs a few draw calls
// and what is not costs none. The sun is aimed along the sky's sun. Scenery keeps clear of the track pieces
// under `track` and of `startPoint`. Along the level's scenery zones every location builds the same kind of
// thing in its own style: houses lining a street, buildings carrying the road on their roofs, a tower inside
// a spiral.
class LocationScenery : public Component {
public:
    SceneObject* track = nullptr;   // the level's pieces
    glm::vec3 startPoint{0.0f};     // where the car starts
    float groundHeight = 0.0f;      // the height of the ground below the track
    bool solid = false;             // scenery standing on a drivable ground gets colliders
    std::vector<SceneryZone> zones; // stretches of track with scenery of their own (street, roofs, tower)

    void start() override;
    void update() override;

    // Which location's set is shown (the sky's outline kind); None before the first frame.
    SkyLook::Skyline shown() const { return shown_; }

private:
    void show(SkyLook::Skyline skyline);
    SceneObject* build(SkyLook::Skyline skyline);

    SkyLook::Skyline shown_ = SkyLook::Skyline::None;
    SceneObject* sets_[5] = {};
};

} // namespace skyramp::content
