/*
 * Keeps one line of edited text and shows it through the text view, placeholder and caret.
 * Setting, typing and erasing all meet in change(), which cleans and cuts the new value, stores
 * it, refreshes the look and then notifies. A click asks the UiSystem for focus, while
 * focusChanged() makes the switch itself. lateUpdate() reads the same text and focus state to
 * blink and place the caret.
 */
#include "platform/ui/InputField.h"

#include <SDL2/SDL.h>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Utf8Check.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/Utf8.h"

namespace skyramp {

namespace {
// The on-screen keyboard (Android) or IME; only meaningful once a window exists.
void requestKeyboard(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
} // namespace

std::string InputField::limited(std::string value) const {
    // Only well-formed UTF-8 goes in: stray bytes would reach the saves and every JSON print.
    if (!utf8::valid(value))
        value = utf8::dropMalformed(value);
    // The test for above zero comes before the cast, so a negative limit also means no limit
    // instead of a huge one.
    if (characterLimit > 0 && utf8::length(value) > size_t(characterLimit))
        return utf8::prefix(value, size_t(characterLimit));
    return value;
}

void InputField::change(std::string value, bool notify) {
    // Limiting comes before the comparison, so typing into a full field changes nothing and
    // notifies nobody: with a limit of 3, "abc" plus "d" is cut back to "abc".
    value = limited(std::move(value));
    if (value == text_)
        return;
    text_ = std::move(value);
    refreshLook();
    if (notify && onValueChanged)
        onValueChanged(text_);
}

void InputField::setText(std::string value) {
    change(std::move(value), true);
}

void InputField::setTextWithoutNotify(std::string value) {
    change(std::move(value), false);
}

void InputField::typeText(std::string_view utf8) {
    if (!interactable)
        return;
    // Drop control characters (a pasted newline) so the field stays one line.
    std::string clean;
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above and pass whole; without the cast,
    // a signed char would make them negative and drop them.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            clean += c;
    change(text_ + clean, true);
}

void InputField::eraseLast() {
    if (interactable)
        change(utf8::dropLast(text_), true);
}

void InputField::focusChanged(bool focused) {
    // Repeated calls stop here, so onEndEdit runs once per loss of focus.
    if (focused == focused_)
        return;
    focused_ = focused;
    requestKeyboard(focused);
    refreshLook();
    if (!focused && onEndEdit)
        onEndEdit(text_);
}

void InputField::onPointerClick(const PointerEvent&) {
    if (interactable)
        if (auto* ui = engine().system<UiSystem>())
            ui->focus(this);
}

void InputField::onDisable() {
    if (auto* ui = engine().system<UiSystem>())
        ui->unfocus(this);
    focusChanged(false);
}

void InputField::refreshLook() {
    if (textView)
        textView->text = text_;
    if (placeholder)
        placeholder->gameObject().setActive(text_.empty() && !focused_);
}

void InputField::lateUpdate() {
    if (!caret)
        return;
    double t = engine().time().unscaledTime();
    // Lit for the first half of each second: at 12.3 s the remainder 0.3 shows it, at 12.7 s it is
    // hidden.
    bool lit = focused_ && std::fmod(t, 1.0) < 0.5;
    caret->alpha = lit ? 1.0f : 0.0f;
    auto* ui = engine().system<UiSystem>();
    if (!lit || !ui || !textView)
        return;
    // Put the caret just after the text as it is drawn now.
    glm::vec2 screen = ui->screenSize();
    auto textNode = layoutOf(textView->gameObject(), screen);
    auto fieldNode = layoutOf(gameObject(), screen);
    if (!textNode || !fieldNode)
        return;
    FontAtlas* atlas = ui->fonts().get(textView->font, textView->pixelSizeAt(*textNode));
    float width = atlas ? measureLine(*atlas, utf8::decode(text_)) : 0.0f;
    float left = textNode->screen.min.x;
    // A centred text 100 pixels wide in a 300 pixel box starts 100 pixels in. Without an atlas the
    // width is 0.
    if (textView->alignX == TextAlignX::Center)
        left += (textNode->screen.size().x - width) * 0.5f;
    else if (textView->alignX == TextAlignX::Right)
        left = textNode->screen.max.x - width;
    float ppu = fieldNode->pixelsPerUnit();
    caret->anchorMin = caret->anchorMax = glm::vec2(0.0f, 0.5f);
    // Screen pixels become canvas units from the field's left edge, plus a gap of 2: an end 120
    // pixels in at 2 pixels per unit gives 62.
    caret->anchoredPosition.x = (left + width - fieldNode->screen.min.x) / ppu + 2.0f;
}

} // namespace skyramp
