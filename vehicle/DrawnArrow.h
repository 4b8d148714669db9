#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class DrawArrow;

// Marks an arrow as a member of a chain; it only remembers which chain.
class DrawnArrow : public Component {
public:
    DrawArrow* m_DrawArrow = nullptr;
};

} // namespace skyramp
