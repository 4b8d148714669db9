#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiLayout.h"

namespace skyramp {

class BackKey;
class Canvas;
class FontLibrary;
class InputField;
class SceneObject;
class UiSelectable;

// The user interface of the loaded scenes: lays out every enabled canvas, draws it into the
// renderer's 2D layer, and routes pointers, typed text and the back key to the controls.
// Without a renderer it still lays out, hit-tests and runs handlers. Layout uses the
// device's screen size (Device::screenWidth/screenHeight) and is computed when needed, so
// a change made by a handler is seen by the next hit test at once.
class UiSystem : public EngineSystem, public OverlaySource {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    Engine& engine() const { return engine_; }
    glm::vec2 screenSize() const;

    // Drawing (called by the renderer once per frame).
    void buildOverlay(OverlayList& list) override;

    // Hit testing: the topmost object under a screen point that a pointer hits, and the
    // control a press there goes to (null when nothing is hit or the hit object has no control
    // above it, as for a panel covering a button).
    SceneObject* objectAt(glm::vec2 screen) const;
    UiSelectable* controlAt(glm::vec2 screen) const;

    // Pointers (mouse as pointer 0, touches with their own ids), in screen pixels.
    void pointerDown(int pointerId, glm::vec2 screen);
    void pointerMove(int pointerId, glm::vec2 screen);
    void pointerUp(int pointerId, glm::vec2 screen);
    // A press delivered straight to a control, as a finger on it would (test hooks, scripts).
    // The matching pointerUp clicks the control even if something else is now on top.
    void pointerDownOn(int pointerId, UiSelectable& control);
    bool pointerHeld(int pointerId) const { return pointers_.count(pointerId) != 0; }
    UiSelectable* pressedControl(int pointerId) const;

    // A mouse wheel at a screen point scrolls the scroll strip under it, if any.
    void wheel(glm::vec2 screen, float notches);

    // Typing goes to the focused text field.
    void focus(InputField* field);
    void unfocus(InputField* field); // only if it has the focus
    InputField* focusedField() const;
    void textInput(std::string_view utf8);
    void backspace();
    void submit(); // Enter: ends editing

    // The back key (Escape, Android Back): the most recently shown BackKey handles it.
    // Returns whether one did.
    bool back();

    // Registration, by the components themselves.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    void addBackKey(BackKey* key);
    void removeBackKey(BackKey* key);

    FontLibrary& fonts() { return *fonts_; }
    // The shown canvases, bottom first (the interface report walks them).
    std::vector<Canvas*> canvasesInDrawOrder() const;

    void sceneUnloading(Engine&, Scene&) override;

private:
    struct Pressed {
        WeakRef<UiSelectable> control;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        bool forced = false; // delivered by name: the release always clicks
    };
    void press(int pointerId, UiSelectable* control, glm::vec2 screen, bool forced);
    void handToScrollStrip(Pressed& p, glm::vec2 screen, int pointerId);

    Engine& engine_;
    std::unique_ptr<FontLibrary> fonts_;
    struct CanvasEntry {
        WeakRef<Canvas> canvas;
        uint64_t order;
    };
    std::vector<CanvasEntry> canvases_;
    std::vector<WeakRef<BackKey>> backKeys_;
    std::map<int, Pressed> pointers_;
    WeakRef<InputField> focused_;
    uint64_t nextOrder_ = 0;
    mutable std::vector<UiNode> nodes_; // scratch, reused between frames
};

} // namespace skyramp
