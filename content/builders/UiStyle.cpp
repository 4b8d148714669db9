#include "content/builders/UiStyle.h"

#include <algorithm>
#include <cmath>

#include "content/builders/Artwork.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Overlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace skyramp::content::style {

namespace {

constexpr int kSprite = 128;
// The rounded shape's edge, and the rim's width inside it, in texels of the sprite: nine-sliced
// with a corner of R canvas units the rim is R/16 wide, about one pixel on a 720-high screen.
constexpr float kEdge = 62.0f;
constexpr float kRimWidth = 4.0f;
constexpr glm::vec4 kRim{1.0f, 1.0f, 1.0f, 0.3f};
// 9 mm on a 6" 16:9 phone, where the canvas's 720 units are about 75 mm high.
constexpr float kMinTouch = 88.0f;

// A white disc (or the ring at its edge) whose quarters become the corners of a nine-sliced
// rounded rectangle.
std::shared_ptr<const Image> roundSprite(bool rimOnly) {
    auto image = std::make_shared<Image>();
    image->width = image->height = kSprite;
    image->rgba.assign(size_t(kSprite) * kSprite * 4, 0);
    const float half = kSprite * 0.5f;
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            const float r = std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half);
            float a = std::clamp(kEdge - r + 0.5f, 0.0f, 1.0f);
            if (rimOnly)
                a = std::min(a, std::clamp(r - (kEdge - kRimWidth) + 0.5f, 0.0f, 1.0f));
            uint8_t* px = &image->rgba[(size_t(y) * kSprite + size_t(x)) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = uint8_t(std::lround(a * 255.0f));
        }
    image->version = 1;
    return image;
}

const std::shared_ptr<const Image>& faceSprite() {
    static const auto sprite = roundSprite(false);
    return sprite;
}

const std::shared_ptr<const Image>& rimSprite() {
    static const auto sprite = roundSprite(true);
    return sprite;
}

UiText* labelOf(Button& b) {
    SceneObject* label = b.gameObject().findChild("Label");
    return label ? label->getComponent<UiText>() : nullptr;
}

// About how wide a label in capitals is drawn in the bold font (advances of DejaVu Sans Bold
// in ems); the icon beside it is placed by this before any text is laid out.
float estimatedWidth(const std::string& text, float size) {
    float ems = 0.0f;
    for (char c : text) {
        if (c == ' ')
            ems += 0.35f;
        else if (c == 'I' || c == 'J' || c == '!' || c == '.' || c == ',')
            ems += 0.42f;
        else if (c == 'M' || c == 'W')
            ems += 1.05f;
        else if (c >= '0' && c <= '9')
            ems += 0.7f;
        else
            ems += 0.78f;
    }
    return ems * size;
}

// Puts the icon beside, above or instead of the label, by the button's shape.
void placeIcon(Button& b, Icon which, const ui::Place& place) {
    const float w = place.size.x, h = place.size.y;
    UiText* label = labelOf(b);
    const bool alone = !label || label->text.empty();
    if (alone) {
        const float s = std::min(w, h) * 0.56f;
        icon(b.gameObject(), "Icon", which, {{0.5f, 0.5f}, {0, 0}, {s, s}});
    } else if (w >= h * 1.5f) {
        // The icon and the words are centred together, the words starting just right of the icon.
        const float s = std::min(h * 0.52f, 48.0f), pad = std::max(h * 0.2f, 10.0f), gap = s * 0.3f;
        const float room = w - 2.0f * pad - s - gap;
        const float estimate = estimatedWidth(label->text, label->fontSize);
        const float words = std::min(estimate, room);
        const float left = (w - (s + gap + words)) * 0.5f;
        icon(b.gameObject(), "Icon", which, {{0, 0.5f}, {left, 0}, {s, s}});
        // The words centre in a box a little wider than their estimate (a letter's ink may reach
        // past its advance), so a short word sits next to the icon and a long one still fits.
        auto* r = label->gameObject().getComponent<UiRect>();
        const float from = left + s + gap - 6.0f, to = std::min(left + s + gap + estimate + 6.0f, w - 6.0f);
        r->place({0, 0.5f}, {from, 0}, {to - from, h - 8.0f});
    } else {
        const float s = std::min(w, h) * 0.34f;
        icon(b.gameObject(), "Icon", which, {{0.5f, 0.5f}, {0, -h * 0.17f}, {s, s}});
        auto* r = label->gameObject().getComponent<UiRect>();
        r->place({0.5f, 0.5f}, {0, h * 0.12f}, {w - 16.0f, std::min(h * 0.26f, 60.0f)});
    }
}

// A button drawn smaller than a fingertip still takes presses over at least kMinTouch: an
// invisible rounded area ("Touch") reaches a little past its edges and hands presses to it.
void widenTouch(Button& b, const ui::Place& place) {
    const float margin = std::min((kMinTouch - place.size.y) * 0.5f, 12.0f);
    if (margin <= 0.0f)
        return;
    SceneObject& touch = b.gameObject().createChild("Touch");
    touch.addComponent<UiRect>()->fillParent(-margin);
    auto* area = touch.addComponent<UiImage>();
    area->color = glm::vec4(0.0f); // never drawn, still hit
    area->sprite = faceSprite();
    area->slice = cornerRadius(place.size.y) + margin;
    area->alphaHitThreshold = ui::kClickMaskAlpha;
}

} // namespace

float cornerRadius(float height) {
    return std::min(height * 0.28f, 22.0f);
}

float buttonTextSize(float height) {
    return std::min(height * 0.42f, 36.0f);
}

void rounded(UiImage& image, float radius) {
    image.sprite = faceSprite();
    image.slice = radius;
    image.sliceUv = 0.5f;
}

void roundedWithRim(UiImage& image, float radius) {
    rounded(image, radius);
    SceneObject& rim = image.gameObject().createChild("Rim");
    rim.addComponent<UiRect>()->fillParent();
    auto* line = rim.addComponent<UiImage>();
    line->sprite = rimSprite();
    line->slice = radius;
    line->color = kRim;
    line->raycastTarget = false;
}

Button& button(SceneObject& parent, std::string name, std::string label, const ui::Place& place,
               std::function<void()> onClick, std::optional<Icon> which, glm::vec4 color) {
    Button& b = ui::button(parent, std::move(name), std::move(label), place, std::move(onClick));
    UiImage& face = *b.gameObject().getComponent<UiImage>();
    face.color = color;
    roundedWithRim(face, cornerRadius(place.size.y));
    if (UiText* text = labelOf(b)) {
        text->fontSize = buttonTextSize(place.size.y);
        text->font = kBoldFont;
        // Words keep clear of the rounded corners, so a long word shrinks before it meets the rim.
        text->gameObject().getComponent<UiRect>()->fillParent(
            std::max(8.0f, cornerRadius(place.size.y) * 0.6f));
    }
    if (which)
        placeIcon(b, *which, place);
    widenTouch(b, place);
    return b;
}

UiImage& panel(SceneObject& parent, std::string name, const ui::Place& place, glm::vec4 color) {
    UiImage& p = ui::image(parent, std::move(name), place, color);
    roundedWithRim(p, std::min(24.0f, std::min(place.size.x, place.size.y) * 0.3f));
    return p;
}

UiText& title(SceneObject& parent, std::string name, std::string text, const ui::Place& place, float size) {
    UiText& t = ui::text(parent, std::move(name), std::move(text), place, size, colors::kText);
    t.font = kBoldFont;
    return t;
}

UiImage& icon(SceneObject& parent, std::string name, Icon which, const ui::Place& place, glm::vec4 color) {
    UiImage& i = ui::image(parent, std::move(name), place, color);
    i.sprite = iconSprite(which);
    i.raycastTarget = false;
    return i;
}

UiImage& coin(SceneObject& parent, std::string name, const ui::Place& place) {
    UiImage& c = ui::image(parent, std::move(name), place, colors::kCoin);
    c.sprite = coinSprite();
    c.raycastTarget = false;
    return c;
}

} // namespace skyramp::content::style

namespace skyramp::content::style {

SceneObject& selectedMark(SceneObject& button) {
    UiImage& disc = ui::image(button, "Selected", {{1, 0}, {10, -10}, {30, 30}}, colors::kOn);
    disc.sprite = faceSprite();
    disc.raycastTarget = false;
    icon(disc.gameObject(), "Tick", Icon::Check, {{0.5f, 0.5f}, {0, 0}, {22, 22}});
    return disc.gameObject();
}

} // namespace skyramp::content::style
