/*
 * Resolves the object tree under a canvas into nodes with screen rectangles, clips and alpha. Each
 * node is computed from its parent's finished node alone, so parents must come first. layoutCanvas
 * appends the whole active tree in drawing order, while layoutOf follows a single path with the
 * same childNode step.
 */
#include "platform/ui/UiLayout.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace skyramp {

namespace {

constexpr float kFar = 1e9f;

UiBox normalised(const UiBox& b) {
    return {glm::min(b.min, b.max), glm::max(b.min, b.max)};
}

UiNode rootNode(const Canvas& canvas, glm::vec2 screen) {
    UiNode n;
    n.object = &canvas.gameObject();
    float k = canvas.scaleFor(screen);
    n.local = {glm::vec2(0.0f), canvas.sizeFor(screen)};
    n.toScreen = {glm::vec2(k), glm::vec2(0.0f)};
    n.screen = n.toScreen.apply(n.local);
    n.clip = {glm::vec2(-kFar), glm::vec2(kFar)};
    return n;
}

UiNode childNode(const UiNode& parent, SceneObject& child) {
    UiNode n;
    n.object = &child;
    n.rect = child.getComponent<UiRect>();
    n.clip = parent.clip;
    // The parent's own rectangle limits its children, not itself.
    if (parent.rect && parent.rect->clipChildren)
        n.clip = parent.clip.intersect(parent.screen);
    if (!n.rect || !n.rect->enabled()) {
        // An object without an enabled UiRect passes its parent's space through; clearing the
        // pointer also stops a disabled rect from clipping.
        n.rect = nullptr;
        n.local = parent.local;
        n.toScreen = parent.toScreen;
        n.alpha = parent.alpha;
    } else {
        const UiRect& r = *n.rect;
        n.local = r.layoutIn(parent.local);
        glm::vec2 s = r.scale * r.motion.scale;
        // Scaling about the pivot keeps that point still: at 10 with scale 2 the offset is -10,
        // and 10 maps back to 10.
        n.toScreen = parent.toScreen.after(UiAffine::scaleAbout(r.pivotIn(parent.local), s));
        n.alpha = parent.alpha * r.alpha * r.motion.alpha;
        n.rotation = r.rotation + r.motion.rotation;
    }
    // A negative scale swaps min and max, so they are put back in order.
    n.screen = normalised(n.toScreen.apply(n.local));
    return n;
}

void walk(const UiNode& node, std::vector<UiNode>& out) {
    out.push_back(node);
    SceneObject& o = *node.object;
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject* c = o.child(i);
        if (c->activeInHierarchy() && !c->pendingDestroy())
            walk(childNode(node, *c), out);
    }
}

} // namespace

void layoutCanvas(const Canvas& canvas, glm::vec2 screen, std::vector<UiNode>& out) {
    walk(rootNode(canvas, screen), out);
}

std::optional<UiNode> layoutOf(const SceneObject& object, glm::vec2 screen) {
    if (!object.activeInHierarchy())
        return std::nullopt;
    std::vector<SceneObject*> path;
    const Canvas* canvas = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        // The search stops at the nearest enabled canvas, which is not added to the path because
        // rootNode supplies its node.
        if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) {
            canvas = c;
            break;
        }
        path.push_back(const_cast<SceneObject*>(o));
    }
    if (!canvas)
        return std::nullopt;
    UiNode n = rootNode(*canvas, screen);
    // The path was gathered from the object upwards, so it is walked in reverse.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        n = childNode(n, **it);
    return n;
}

} // namespace skyramp
