#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace skyramp {

// One pointer's event as a control sees it. Positions are screen pixels, y down.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
};

// A control that pointers act on (buttons, sliders, toggles, fields, strips, on-screen
// driving controls). A pointer that lands on an object, or on any of its children that has no
// control of its own, goes to the nearest control up the hierarchy. The control that got the
// press receives the drags and the release; a click is a release over the pressed control.
class UiSelectable : public Component {
public:
    bool interactable = true;

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    // The press was taken away (a scroll strip took over the drag, or the object was hidden).
    virtual void onPointerCancel() {}
    // Controls that follow drags keep the pointer; others hand long drags to a scroll strip.
    virtual bool followsDrag() const { return false; }
    // Scroll strips take over drags that start on the controls inside them.
    virtual bool scrollsChildren() const { return false; }
};

} // namespace skyramp
