#pragma once

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// "ProfilePanel": the loading bar, then the name, face, country and privacy form.
void buildProfileScene(Engine& engine, Scene& scene);

} // namespace skyramp::content
