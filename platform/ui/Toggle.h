#pragma once
#include <functional>

#include "platform/ui/UiSelectable.h"

namespace skyramp {

class SceneObject;

// An on/off switch: a click flips it. Every change of the value raises `onValueChanged`,
// whether it came from a click or from code; setting the value it already has raises
// nothing. `checkmark` is shown while on; `offMark` (if any) while off.
class Toggle : public UiSelectable {
public:
    std::function<void(bool)> onValueChanged;
    SceneObject* checkmark = nullptr;
    SceneObject* offMark = nullptr;

    bool isOn() const { return on_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(const PointerEvent&) override;
    void awake() override { refreshLook(); }

private:
    void refreshLook();
    bool on_ = false;
};

} // namespace skyramp
