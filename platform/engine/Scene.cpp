/*
 * Answers look-ups by walking the root trees recursively, in root order and parents before
 * children, so the first match in that order wins. Searches for a single object share one walker
 * that takes the test as a callable; collecting by tag and counting have their own. Nothing is
 * cached, and the pointers returned stay owned by the tree.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/SceneObject.h"

namespace skyramp {

namespace {

template <class Match> SceneObject* findFirst(SceneObject* o, bool activeOnly, Match&& match) {
    // An inactive object ends the search of its whole branch, since nothing below it can be active
    // in the hierarchy.
    if (activeOnly && !o->activeInHierarchy())
        return nullptr;
    if (match(*o))
        return o;
    for (size_t i = 0; i < o->childCount(); ++i)
        if (SceneObject* hit = findFirst(o->child(i), activeOnly, match))
            return hit;
    return nullptr;
}

void collectTagged(SceneObject* o, std::string_view tag, std::vector<SceneObject*>& out) {
    if (!o->activeInHierarchy())
        return;
    if (o->compareTag(tag))
        out.push_back(o);
    for (size_t i = 0; i < o->childCount(); ++i)
        collectTagged(o->child(i), tag, out);
}

size_t countTree(const SceneObject* o) {
    size_t n = 1;
    for (size_t i = 0; i < o->childCount(); ++i)
        n += countTree(o->child(i));
    return n;
}

} // namespace

// Defined here because destroying the roots needs the complete SceneObject type, which the header
// only forward-declares.
Scene::~Scene() = default;

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& r : roots_)
        if (SceneObject* hit = findFirst(r.get(), true, [&](SceneObject& o) { return o.compareTag(tag); }))
            return hit;
    return nullptr;
}

std::vector<SceneObject*> Scene::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& r : roots_)
        collectTagged(r.get(), tag, out);
    return out;
}

SceneObject* Scene::find(std::string_view name) const {
    for (auto& r : roots_)
        if (SceneObject* hit = findFirst(r.get(), true, [&](SceneObject& o) { return o.name() == name; }))
            return hit;
    return nullptr;
}

SceneObject* Scene::findIncludingInactive(std::string_view name) const {
    for (auto& r : roots_)
        if (SceneObject* hit = findFirst(r.get(), false, [&](SceneObject& o) { return o.name() == name; }))
            return hit;
    return nullptr;
}

size_t Scene::objectCount() const {
    size_t n = 0;
    for (auto& r : roots_)
        n += countTree(r.get());
    return n;
}

} // namespace skyramp
