#pragma once
#include <memory>

namespace skyramp {
struct Image;
}

namespace skyramp::content {

// The interface's glyphs: simple white shapes drawn in code, so an image's colour tints them.
// Each is drawn once per process, at a size that stays crisp on a 2400×1080 phone.
enum class Icon {
    Pause,
    Play,
    Settings,
    SoundOn,
    SoundOff,
    Garage,
    Home,
    Restart,
    Back,
    Next,
    Left,
    Right,
    Lock,
    Share,
    Close,
    Check,
    Exit,
    Gift,
    Video,
    MoreGames,
    Star,
    Location,
    Shadows,
    Quality,
    Wheel,
    Nitro,
    Count
};

constexpr int kIconPixels = 128;

std::shared_ptr<const Image> iconSprite(Icon icon);
// The same picture worked out texel by texel, without the shortcut iconSprite takes through the
// glyph's plain inside and outside (slow; for comparing).
std::shared_ptr<const Image> drawIconEveryTexel(Icon icon);
// Its name in logs and test messages: "pause", "sound-off".
const char* iconName(Icon icon);

} // namespace skyramp::content
