#pragma once
#include <functional>

#include "platform/ui/UiSelectable.h"

namespace skyramp {

class UiImage;
class UiRect;

// A horizontal slider from `minValue` (left) to `maxValue` (right). Pressing or dragging on it
// moves the value to the pointer. Every change of the value raises `onValueChanged`, from a
// drag or from code; setting the value it already has raises nothing. `fill`'s fill amount
// and `handle`'s anchors follow the value.
class Slider : public UiSelectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    std::function<void(float)> onValueChanged;
    UiImage* fill = nullptr;
    UiRect* handle = nullptr;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;

    void onPointerDown(const PointerEvent& e) override { follow(e); }
    void onDrag(const PointerEvent& e) override { follow(e); }
    bool followsDrag() const override { return true; }
    void awake() override { refreshLook(); }

private:
    float clamped(float v) const;
    void follow(const PointerEvent& e);
    void refreshLook();
    float value_ = 0.0f;
};

} // namespace skyramp
