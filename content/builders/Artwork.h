#pragma once
#include <memory>

namespace skyramp {
struct Image;
}

namespace skyramp::content {

// Small pictures drawn in code, white so an image's colour tints them.
std::shared_ptr<const Image> starSprite();

} // namespace skyramp::content
