#pragma once
#include <memory>

#include "platform/ui/UiBuilder.h"

namespace skyramp {
struct Image;
class UiImage;
} // namespace skyramp

namespace skyramp::content {

// The game's name as a picture, drawn here in code: heavy slanted "SKYRAMP" letters with a
// gold-to-orange fill, a thick navy outline and a drop shadow, riding a sky-blue ramp that
// rises to the right. Made once, about 1200×400 pixels; it reads at phone size.
std::shared_ptr<const Image> logoImage();
// The logo as an image object "Logo" (it takes no presses).
UiImage& logo(SceneObject& parent, const ui::Place& place);
// Width over height of the logo picture.
constexpr float kLogoAspect = 3.0f;

} // namespace skyramp::content
