#include "content/builders/ShownBriefly.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace skyramp::content {

void ShownBriefly::update() {
    // Real time: a star taken in a slow-motion stunt zone still flashes for as long.
    shownFor_ += float(engine().time().unscaledDeltaTime());
    if (shownFor_ >= seconds)
        gameObject().hide();
}

} // namespace skyramp::content
