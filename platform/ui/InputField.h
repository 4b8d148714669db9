#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/UiSelectable.h"

namespace skyramp {

class UiRect;
class UiText;

// A one-line text field. A click focuses it: typed text goes in, Backspace erases, Enter or a
// press elsewhere ends editing. On devices with an on-screen keyboard, focusing asks for it.
// `characterLimit` counts characters (not bytes); 0 means no limit. Text set from code is
// cut to the limit too, and bytes that are not well-formed UTF-8 are dropped. `textView` shows the text,
// `placeholder` is shown while it is empty, and `caret` blinks after the text while focused (on unscaled
// time, so it blinks in menus over a paused game).
class InputField : public UiSelectable {
public:
    int characterLimit = 0;
    UiText* textView = nullptr;
    UiText* placeholder = nullptr;
    UiRect* caret = nullptr;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string value);
    void setTextWithoutNotify(std::string value);
    bool focused() const { return focused_; }

    // Editing, as the keyboard does it (also the test hooks).
    void typeText(std::string_view utf8);
    void eraseLast();
    void focusChanged(bool focused);

    void onPointerClick(const PointerEvent&) override;
    void awake() override { refreshLook(); }
    void lateUpdate() override;
    void onDisable() override;

private:
    std::string limited(std::string value) const;
    void change(std::string value, bool notify);
    void refreshLook();
    std::string text_;
    bool focused_ = false;
};

} // namespace skyramp
