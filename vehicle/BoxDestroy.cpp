/*
 * Books the object's delayed removal once, when the component starts.
 */
#include "vehicle/BoxDestroy.h"

#include "platform/engine/Engine.h"

namespace skyramp {

void BoxDestroy::start() {
    engine().destroy(&gameObject(), kLifetime);
}

} // namespace skyramp
