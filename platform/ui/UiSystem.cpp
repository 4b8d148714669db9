/*
 * Holds canvases, back keys and the focused field by weak reference, and computes layout afresh
 * for drawing and for hit tests. A pointer lives in pointers_ from press to release, tied to the
 * control it landed on, which handToScrollStrip may swap during a move. Drawing walks the nodes
 * forwards and hit testing walks them backwards, so what is drawn last is hit first. Both refill
 * the same nodes_ buffer, so neither may run while the other loops over it.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiSelectable.h"

namespace skyramp {

namespace {
// How far a press on a button may travel before a scroll strip behind it takes the drag.
constexpr float kDragThreshold = 12.0f;

// Being inside the box is not enough: an enabled graphic must also be a raycast target and accept
// the point. An object without such a graphic lets the pointer through to what lies below.
bool hitsGraphic(const UiNode& node, glm::vec2 p) {
    if (!node.hitAt(p))
        return false;
    for (auto* g : node.object->getComponents<UiGraphic>())
        if (g->enabled() && g->raycastTarget && g->takesHitAt(node, p))
            return true;
    return false;
}

// Starts at the object itself, and a null object gives null. The interactable flag is not looked
// at, so a control with it off still gets the press instead of one further up.
UiSelectable* controlAbove(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto* s : o->getComponents<UiSelectable>())
            if (s->enabled())
                return s;
    return nullptr;
}

// A weak reference can still lead to a control that is disabled, hidden or waiting for
// destruction; such a control gets no press, drag or release.
bool usable(UiSelectable* s) {
    return s && s->isActiveAndEnabled() && !s->gameObject().pendingDestroy();
}
} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), fonts_(std::make_unique<FontLibrary>()) {}

UiSystem::~UiSystem() = default;

glm::vec2 UiSystem::screenSize() const {
    return {float(engine_.device().screenWidth()), float(engine_.device().screenHeight())};
}

void UiSystem::addCanvas(Canvas* canvas) {
    // Removing first keeps one entry per canvas and gives a canvas added again the newest number,
    // placing it above others with the same sortOrder.
    removeCanvas(canvas);
    canvases_.push_back({WeakRef<Canvas>(canvas), nextOrder_++});
}

void UiSystem::removeCanvas(Canvas* canvas) {
    // Entries whose canvas is gone are swept out on the same pass.
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == canvas; });
}

void UiSystem::addBackKey(BackKey* key) {
    // Adding a key again moves it to the end of the list, where back() starts looking.
    removeBackKey(key);
    backKeys_.emplace_back(key);
}

void UiSystem::removeBackKey(BackKey* key) {
    std::erase_if(backKeys_, [&](const WeakRef<BackKey>& k) { return !k || k.get() == key; });
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<const CanvasEntry*> live;
    for (const auto& e : canvases_)
        if (e.canvas && e.canvas->isActiveAndEnabled())
            live.push_back(&e);
    // sortOrder decides first and registration breaks ties: sortOrder 0 with order 5 is drawn
    // before sortOrder 1 with order 2.
    std::stable_sort(live.begin(), live.end(), [](const CanvasEntry* a, const CanvasEntry* b) {
        if (a->canvas->sortOrder != b->canvas->sortOrder)
            return a->canvas->sortOrder < b->canvas->sortOrder;
        return a->order < b->order;
    });
    std::vector<Canvas*> out;
    for (auto* e : live)
        out.push_back(e->canvas.get());
    return out;
}

void UiSystem::buildOverlay(OverlayList& list) {
    glm::vec2 screen = screenSize();
    UiPainter painter(list, *fonts_);
    for (Canvas* canvas : canvasesInDrawOrder()) {
        nodes_.clear();
        layoutCanvas(*canvas, screen, nodes_);
        for (const UiNode& node : nodes_)
            for (auto* g : node.object->getComponents<UiGraphic>())
                if (g->enabled())
                    g->draw(painter, node);
    }
    fonts_->endRound();
}

SceneObject* UiSystem::objectAt(glm::vec2 p) const {
    glm::vec2 screen = screenSize();
    auto canvases = canvasesInDrawOrder();
    // The first hit from the top ends the search, even if that object has no control, so a plain
    // graphic blocks the buttons beneath it.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        nodes_.clear();
        layoutCanvas(**c, screen, nodes_);
        for (auto n = nodes_.rbegin(); n != nodes_.rend(); ++n)
            if (hitsGraphic(*n, p))
                return n->object;
    }
    return nullptr;
}

UiSelectable* UiSystem::controlAt(glm::vec2 p) const {
    return controlAbove(objectAt(p));
}

UiSelectable* UiSystem::pressedControl(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.control.get();
}

void UiSystem::press(int pointerId, UiSelectable* control, glm::vec2 screen, bool forced) {
    // A press anywhere but on the focused field, empty space included, ends editing before the
    // pressed control hears of it.
    if (InputField* f = focusedField(); f && static_cast<UiSelectable*>(f) != control)
        focus(nullptr);
    Pressed p;
    p.control.reset(control);
    p.pressPosition = p.lastPosition = screen;
    p.forced = forced;
    // Stored even for a null control, so the pointer counts as held until its release, and stored
    // before the handler runs, so pressedControl() already answers for it.
    pointers_[pointerId] = p;
    if (usable(control))
        control->onPointerDown({pointerId, screen, screen});
}

void UiSystem::pointerDown(int pointerId, glm::vec2 screen) {
    press(pointerId, controlAt(screen), screen, false);
}

void UiSystem::pointerDownOn(int pointerId, UiSelectable& control) {
    // The screen centre stands in when the control has no laid-out node.
    glm::vec2 at = screenSize() * 0.5f;
    if (auto node = layoutOf(control.gameObject(), screenSize()))
        at = node->screen.center();
    press(pointerId, &control, at, true);
}

void UiSystem::handToScrollStrip(Pressed& p, glm::vec2 screen, int pointerId) {
    UiSelectable* current = p.control.get();
    // Distance is measured from the press point, not from the last move: 6 across and 8 down is 10
    // and stays with the control, 9 and 12 is 15 and may be handed over.
    if (!current || current->followsDrag() || glm::length(screen - p.pressPosition) < kDragThreshold)
        return;
    for (SceneObject* o = current->gameObject().parent(); o; o = o->parent())
        for (auto* s : o->getComponents<UiSelectable>())
            if (s->isActiveAndEnabled() && s->scrollsChildren()) {
                // The old control is cancelled before the strip is pressed, so the two never hold
                // the pointer together. The strip's press is placed at the original point, so its
                // first drag covers the whole distance travelled.
                current->onPointerCancel();
                p.control.reset(s);
                // From here the release must land on the strip to click it.
                p.forced = false;
                s->onPointerDown({pointerId, p.pressPosition, p.pressPosition});
                return;
            }
}

void UiSystem::pointerMove(int pointerId, glm::vec2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    Pressed& p = it->second;
    handToScrollStrip(p, screen, pointerId);
    p.lastPosition = screen;
    if (UiSelectable* c = p.control.get(); usable(c))
        c->onDrag({pointerId, screen, p.pressPosition});
}

void UiSystem::pointerUp(int pointerId, glm::vec2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    // Copied and erased before any handler runs, so a handler that presses or releases pointers
    // cannot disturb this one and sees it as no longer held.
    Pressed p = it->second;
    pointers_.erase(it);
    UiSelectable* c = p.control.get();
    if (!usable(c))
        return;
    PointerEvent ev{pointerId, screen, p.pressPosition};
    c->onPointerUp(ev);
    // The release may have run a handler that hid the control; a hidden control never clicks.
    if (usable(c) && (p.forced || controlAt(screen) == c))
        c->onPointerClick(ev);
}

void UiSystem::unfocus(InputField* field) {
    if (focused_.get() == field)
        focus(nullptr);
}

void UiSystem::focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field)
        return;
    // The new field is recorded before either callback, so focusedField() no longer gives the old
    // one while they run.
    focused_.reset(field);
    if (old)
        old->focusChanged(false);
    if (field)
        field->focusChanged(true);
}

InputField* UiSystem::focusedField() const {
    InputField* f = focused_.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void UiSystem::textInput(std::string_view utf8) {
    if (InputField* f = focusedField())
        f->typeText(utf8);
}

void UiSystem::backspace() {
    if (InputField* f = focusedField())
        f->eraseLast();
}

void UiSystem::submit() {
    if (focusedField())
        focus(nullptr);
}

bool UiSystem::back() {
    // The newest key that is active and has a handler wins. The loop is left right after the call,
    // since a handler may add or remove keys and invalidate the iterator.
    for (auto it = backKeys_.rbegin(); it != backKeys_.rend(); ++it)
        if (BackKey* k = it->get(); k && k->isActiveAndEnabled() && k->onBack) {
            k->onBack();
            return true;
        }
    return false;
}

void UiSystem::sceneUnloading(Engine&, Scene&) {
    // Presses and focus are dropped without calling onPointerCancel or focusChanged. Canvases and
    // back keys stay until they are removed or swept.
    pointers_.clear();
    focused_.reset(nullptr);
}

void UiSystem::wheel(glm::vec2 screen, float notches) {
    // Climbs from the topmost hit object to its nearest enabled strip, so something covering a
    // strip from outside keeps the wheel from it.
    for (SceneObject* o = objectAt(screen); o; o = o->parent())
        if (auto* strip = o->getComponent<ScrollStrip>(); strip && strip->enabled()) {
            strip->wheel(notches);
            return;
        }
}

} // namespace skyramp
