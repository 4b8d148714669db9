#pragma once
#include <memory>

#include "platform/render/Overlay.h"

namespace skyramp::sprites {

// Shapes drawn in code, white so an image's colour tints them, made once and shared.
// A disc with soft edges. Nine-sliced with sliceUv 0.5 it draws a rounded rectangle whose
// corner radius is the image's `slice`.
std::shared_ptr<const Image> circle();

} // namespace skyramp::sprites
