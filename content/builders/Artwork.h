#pragma once
#include <memory>

namespace skyramp {
struct Image;
class UiImage;
} // namespace skyramp

namespace skyramp::content {

// Small pictures drawn in code, white so an image's colour tints them.
std::shared_ptr<const Image> starSprite();
// The coin every coin count shows beside it: a disc with a raised rim and a stamped centre.
std::shared_ptr<const Image> coinSprite();
// Gives an image (a star button's hit area) the star's outline: with its click mask on, only the
// star itself takes presses, not the gaps between its points. Its colour is left as it is.
void starShaped(UiImage& image);

} // namespace skyramp::content

namespace skyramp::content {

// The avatar faces the player picks from, the same set in every scene that shows one.
constexpr int kAvatarFaces = 6;
std::shared_ptr<const Image> avatarFace(int index);

} // namespace skyramp::content
