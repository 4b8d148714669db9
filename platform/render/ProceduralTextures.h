#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Overlay.h"

namespace skyramp::textures {

// Small generated pictures for level surfaces, so levels need no image files. Made once and
// shared; the renderer uploads each a single time.
std::shared_ptr<Image> checker(int size, int cells, glm::vec4 a, glm::vec4 b);
// Asphalt with a dashed centre line and solid edge lines; v runs along the road.
std::shared_ptr<Image> road(int size = 128);
// Grass or sand: a base colour with speckled noise.
std::shared_ptr<Image> speckle(int size, glm::vec4 base, float variation);
// Horizontal stripes of two colours (barriers, kerbs).
std::shared_ptr<Image> stripes(int size, int count, glm::vec4 a, glm::vec4 b);

} // namespace skyramp::textures
