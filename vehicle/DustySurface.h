#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace skyramp {

// Marks loose ground (sand, grass, jungle floor): wheels rolling fast over it kick up dust in
// its colour (TyreDust).
class DustySurface : public Component {
public:
    glm::vec4 color{0.8f, 0.72f, 0.55f, 0.5f}; // alpha: the dust's thickness
};

} // namespace skyramp
