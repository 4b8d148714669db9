#pragma once
#include <memory>

namespace skyramp {
struct Image;
}

namespace skyramp::content {

// Small pictures drawn in code, white so an image's colour tints them.
std::shared_ptr<const Image> starSprite();
// The coin every coin count shows beside it: a disc with a raised rim and a stamped centre.
std::shared_ptr<const Image> coinSprite();

} // namespace skyramp::content

namespace skyramp::content {

// The avatar faces the player picks from, the same set in every scene that shows one.
constexpr int kAvatarFaces = 6;
std::shared_ptr<const Image> avatarFace(int index);

} // namespace skyramp::content
