/*
 * Assembles interface controls from plain scene objects and components. Each control starts with
 * box, which creates the child and its UiRect; the builder then adds graphics and child objects,
 * and finally the behaviour component, which is given pointers to those parts. The pointers are
 * not owning, so the child objects must outlive the control's use of them. Sizes of inner parts
 * mostly derive from the height in `place`, so a control keeps its proportions when made taller.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace skyramp::ui {

namespace {
UiRect& placed(SceneObject& o, const Place& place) {
    auto* r = o.addComponent<UiRect>();
    r->place(place.anchor, place.position, place.size);
    return *r;
}

// The disc is cut into nine with the image's default sliceUv of 0.5, so `radius` becomes the
// corner radius in canvas units. The reference is returned so callers can set further fields.
UiImage& rounded(SceneObject& o, glm::vec4 color, float radius) {
    auto* img = o.addComponent<UiImage>();
    img->color = color;
    img->sprite = sprites::circle();
    img->slice = radius;
    return *img;
}

// The text's rectangle stretches with the parent, `inset` units in from its edges, so it needs no
// size of its own.
UiText& fillText(SceneObject& parent, std::string name, std::string value, float size, glm::vec4 color,
                 float inset) {
    SceneObject& o = parent.createChild(std::move(name));
    o.addComponent<UiRect>()->fillParent(inset);
    auto* t = o.addComponent<UiText>();
    t->text = std::move(value);
    t->fontSize = size;
    t->color = color;
    return *t;
}
} // namespace

SceneObject& canvas(Engine& engine, std::string name, int sortOrder) {
    SceneObject& o = engine.createObject(std::move(name));
    o.addComponent<Canvas>()->sortOrder = sortOrder;
    return o;
}

SceneObject& box(SceneObject& parent, std::string name, const Place& place) {
    SceneObject& o = parent.createChild(std::move(name));
    placed(o, place);
    return o;
}

// Even a fully transparent colour would still block pointers, since the image keeps its default
// raycastTarget.
SceneObject& panel(SceneObject& parent, std::string name, glm::vec4 color) {
    SceneObject& o = parent.createChild(std::move(name));
    o.addComponent<UiRect>()->fillParent();
    o.addComponent<UiImage>()->color = color;
    return o;
}

UiImage& image(SceneObject& parent, std::string name, const Place& place, glm::vec4 color) {
    SceneObject& o = box(parent, std::move(name), place);
    auto* img = o.addComponent<UiImage>();
    img->color = color;
    return *img;
}

UiText& text(SceneObject& parent, std::string name, std::string value, const Place& place, float fontSize,
             glm::vec4 color) {
    SceneObject& o = box(parent, std::move(name), place);
    auto* t = o.addComponent<UiText>();
    t->text = std::move(value);
    t->fontSize = fontSize;
    t->color = color;
    return *t;
}

Button& button(SceneObject& parent, std::string name, std::string label, const Place& place,
               std::function<void()> onClick) {
    SceneObject& o = box(parent, std::move(name), place);
    // Presses count inside the rounded shape only, not in its clear corners.
    rounded(o, colors::kButton, std::min(place.size.y * 0.3f, 24.0f)).alphaHitThreshold = kClickMaskAlpha;
    auto* b = o.addComponent<Button>();
    b->onClick = std::move(onClick);
    // The label grows with the button up to a cap: a height of 60 gives a font size of 27, and
    // from about 89 upwards it stays at 40. The corner radius is capped likewise, at 24 from a
    // height of 80.
    UiText& t = fillText(o, "Label", std::move(label), std::min(place.size.y * 0.45f, 40.0f),
                         colors::kButtonText, 8.0f);
    t.font = "DejaVuSans-Bold";
    return *b;
}

Slider& slider(SceneObject& parent, std::string name, const Place& place, float minValue, float maxValue,
               float value) {
    SceneObject& o = box(parent, std::move(name), place);
    // The track is thinner than the slider so the whole height stays easy to touch.
    o.addComponent<UiImage>()->color = glm::vec4(0.0f); // invisible, but hit
    SceneObject& track = o.createChild("Track");
    auto* trackRect = track.addComponent<UiRect>();
    // The anchors span the full width at mid-height, so the width follows the slider while
    // sizeDelta.y alone gives the height. A slider 40 high gets a track of 12 with corners of 6,
    // which makes the ends half circles.
    trackRect->anchorMin = {0.0f, 0.5f};
    trackRect->anchorMax = {1.0f, 0.5f};
    trackRect->sizeDelta = {0.0f, place.size.y * 0.3f};
    rounded(track, colors::kTrack, place.size.y * 0.15f);
    SceneObject& fill = track.createChild("Fill");
    fill.addComponent<UiRect>()->fillParent();
    UiImage& fillImage = rounded(fill, colors::kFill, place.size.y * 0.15f);
    // Created after the track, so as a later sibling it draws on top of it.
    SceneObject& handle = o.createChild("Handle");
    auto* handleRect = handle.addComponent<UiRect>();
    // A square as high as the slider, so the disc sprite stays round.
    handleRect->place({0.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(place.size.y));
    handle.addComponent<UiImage>()->sprite = sprites::circle();
    auto* s = o.addComponent<Slider>();
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->fill = &fillImage;
    s->handle = handleRect;
    // Comes last, once the range, fill and handle are all in place.
    s->setValueWithoutNotify(value);
    return *s;
}

Toggle& toggle(SceneObject& parent, std::string name, std::string label, const Place& place, bool on) {
    SceneObject& o = box(parent, std::move(name), place);
    // Invisible, but it covers the whole rectangle, so presses on the label side or in the gap hit
    // the toggle as well as those on the box.
    o.addComponent<UiImage>()->color = glm::vec4(0.0f);
    SceneObject& frame = o.createChild("Box");
    frame.addComponent<UiRect>()->place({0.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(place.size.y));
    frame.getComponent<UiRect>()->pivot = {0.0f, 0.5f};
    rounded(frame, colors::kField, 8.0f);
    SceneObject& mark = frame.createChild("Checkmark");
    mark.addComponent<UiRect>()->fillParent(place.size.y * 0.2f);
    rounded(mark, colors::kButton, 4.0f);
    SceneObject& caption = o.createChild("Label");
    auto* captionRect = caption.addComponent<UiRect>();
    captionRect->fillParent();
    // Shifting by 0.6 of the height and narrowing by 1.2 moves only the left edge, given a centred
    // pivot. At a height of 40 the label starts 48 units in, clear of the 40-unit box by 8, and
    // still ends at the right edge.
    captionRect->anchoredPosition.x = place.size.y * 0.6f;
    captionRect->sizeDelta.x = -place.size.y * 1.2f;
    auto* t = caption.addComponent<UiText>();
    t->text = std::move(label);
    t->fontSize = place.size.y * 0.55f;
    t->alignX = TextAlignX::Left;
    auto* tg = o.addComponent<Toggle>();
    tg->checkmark = &mark;
    // Not setIsOn: the value starts as false, so setIsOn(false) would return early without hiding
    // the checkmark.
    tg->setIsOnWithoutNotify(on);
    return *tg;
}

InputField& inputField(SceneObject& parent, std::string name, std::string placeholder, const Place& place,
                       int characterLimit) {
    SceneObject& o = box(parent, std::move(name), place);
    rounded(o, colors::kField, 10.0f);
    float size = place.size.y * 0.5f;
    UiText& shown = fillText(o, "Text", "", size, colors::kFieldText, 0.0f);
    UiText& hint =
        fillText(o, "Placeholder", std::move(placeholder), size, glm::vec4(0.45f, 0.45f, 0.5f, 1.0f), 0.0f);
    // Both texts get the same alignment and margins, so typed text starts exactly where the
    // placeholder did.
    for (UiText* t : {&shown, &hint}) {
        t->alignX = TextAlignX::Left;
        t->gameObject().getComponent<UiRect>()->sizeDelta.x = -32.0f; // side margins
    }
    SceneObject& caret = o.createChild("Caret");
    auto* caretRect = caret.addComponent<UiRect>();
    // The x of 16 matches the left half of the 32-unit side margin, which puts the caret at the
    // start of the text.
    caretRect->place({0.0f, 0.5f}, {16.0f, 0.0f}, {3.0f, size * 1.2f});
    caret.addComponent<UiImage>()->color = colors::kFieldText;
    // Keeps the thin caret from taking presses meant for the field beneath it.
    caret.getComponent<UiImage>()->raycastTarget = false;
    auto* f = o.addComponent<InputField>();
    f->characterLimit = characterLimit;
    f->textView = &shown;
    f->placeholder = &hint;
    f->caret = caretRect;
    return *f;
}

ScrollStrip& scrollStrip(SceneObject& parent, std::string name, const Place& place, float contentWidth) {
    SceneObject& o = box(parent, std::move(name), place);
    // Content wider than the strip is cut at the strip's rectangle.
    o.getComponent<UiRect>()->clipChildren = true;
    o.addComponent<UiImage>()->color = glm::vec4(0.0f);
    SceneObject& content = o.createChild("Content");
    auto* c = content.addComponent<UiRect>();
    // Both x anchors sit on the left edge, so sizeDelta.x is the full width; the y anchors span
    // the strip, so a sizeDelta.y of 0 means the strip's own height. The left pivot makes a wider
    // content grow to the right only.
    c->anchorMin = {0.0f, 0.0f};
    c->anchorMax = {0.0f, 1.0f};
    c->pivot = {0.0f, 0.5f};
    c->sizeDelta = {contentWidth, 0.0f};
    auto* s = o.addComponent<ScrollStrip>();
    s->content = c;
    return *s;
}

} // namespace skyramp::ui
