#pragma once
#include <memory>

namespace skyramp {
struct Image;
}

namespace skyramp::content {

// Small pictures drawn in code, white so an image's colour tints them.
std::shared_ptr<const Image> starSprite();

} // namespace skyramp::content

namespace skyramp::content {

// The avatar faces the player picks from, the same set in every scene that shows one.
constexpr int kAvatarFaces = 6;
std::shared_ptr<const Image> avatarFace(int index);

} // namespace skyramp::content
