/*
 * Drives the game frame by frame and owns the life cycle of components, objects and scenes.
 * Components enter a flat registry on attachment, get awake, onEnable and start as their flags
 * allow, and are then visited by three per-frame passes that a byte mask per component keeps
 * short. Destroys and scene loads asked for during a frame are queued and carried out after
 * rendering, so a running pass keeps valid pointers and indices. Destroyed components leave null
 * slots in the registry, which are closed up only once the passes are over.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/ProcessHeap.h"
#include "platform/store/KeyValueStore.h"

namespace skyramp {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : store_(KeyValueStore::inMemory(log_)), active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // The engine constructed last becomes the current one, even if another is still alive.
    g_current = this;
}

Engine::~Engine() {
    // Scenes go first because their onDisable and onDestroy hooks, and the sceneUnloading calls,
    // still need the systems in place.
    unloadScene(*active_);
    unloadScene(*persistent_);
    // Systems going away may still look each other up, and module states freed after them may
    // too: neither may be answered from what was found before (the second clear drops what the
    // systems found while they went).
    foundSystems_.clear();
    systems_.clear();
    foundSystems_.clear();
    // Module state is freed before g_current is cleared, so a destructor that asks for the current
    // engine can still be answered.
    moduleStates_.clear();
    if (g_current == this)
        g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::hasCurrent() {
    return g_current != nullptr;
}

// The previous store is freed here, so a reference obtained from store() earlier must not be used
// afterwards.
void Engine::setStore(std::unique_ptr<KeyValueStore> store) {
    store_ = std::move(store);
}

// ---- frame ---------------------------------------------------------------------------------

namespace {
// Shares a byte with the idle bits 1, 2 and 4 of Component without overlapping them, so one AND
// tests both liveness and a missing hook.
constexpr uint8_t kNotLive = 0x80;
} // namespace

// A live component whose update was found idle gives 0x01; the same component disabled gives 0x81.
uint8_t Engine::hookMask(const Component& c) {
    const bool live = c.started_ && c.enableNotified_ && !c.destroyed_;
    return uint8_t(c.idleHooks_ | (live ? 0 : kNotLive));
}

// The slot is compared with the component because a forgotten component keeps its old index and an
// unattached one has index 0, which may belong to another.
void Engine::refreshHookMask(Component* c) {
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c)
        setHookMask(c->registryIndex_, hookMask(*c));
}

// The version grows only on a real change, so frames in which no mask changes reuse the cached
// index lists.
void Engine::setHookMask(size_t index, uint8_t mask) {
    if (hookMasks_[index] != mask) {
        hookMasks_[index] = mask;
        ++masksVersion_;
    }
}

template <class F> void Engine::forEachLive(uint8_t idleBit, F&& f) {
    // Components created during this pass are not visited (they have not started yet).
    // Whether each one is live and which hooks it lacks is kept in the engine's own compact
    // list, and the indices that pass for this hook are kept while no mask changes, so the many
    // components that are hidden or have no per-frame work are not even looked at.
    const size_t n = registry_.size();
    // For the update pass this is 0x81: a mask of 0x02 (no lateUpdate) gets through, while 0x01
    // and 0x80 are skipped.
    const uint8_t skip = idleBit | kNotLive;
    HookList& list = hookLists_[idleBit == Component::kIdleFixedUpdate ? 0
                                : idleBit == Component::kIdleUpdate    ? 1
                                                                       : 2];
    // builtFor starts at the largest 64-bit value and masksVersion_ at 0, so the first pass builds
    // its list.
    if (list.builtFor != masksVersion_) {
        list.indices.clear();
        for (size_t i = 0; i < n; ++i)
            if (!(hookMasks_[i] & skip))
                list.indices.push_back(uint32_t(i));
        list.builtFor = masksVersion_;
    }
    // Takes an index rather than an iterator because a hook may attach components and make
    // registry_ reallocate.
    auto visit = [&](size_t i) {
        if (hookMasks_[i] & skip)
            return;
        Component* c = registry_[i];
        if (c && c->started_ && c->enableNotified_ && !c->destroyed_) {
            f(c);
            // This is where a newly found idle hook reaches the mask: the base update() sets bit 1
            // in idleHooks_, the mask goes from 0 to 1, and later update passes skip the
            // component. The slot is checked again in case the hook led to its being emptied.
            if (registry_[i] == c)
                setHookMask(i, hookMask(*c));
        }
    };
    // While the masks stay as the list was made from, its indices are exactly those a scan
    // would call; after a change the rest of the pass reads every mask, as it changes.
    size_t next = 0;
    const uint64_t version = masksVersion_;
    // With indices 0, 3 and 5, if the hook of 3 changes a mask, next is 4 and the scan below goes
    // on from there. A component at 4 that was just enabled is then visited, and none runs twice.
    for (const uint32_t i : list.indices) {
        if (masksVersion_ != version)
            break;
        visit(i);
        next = size_t(i) + 1;
    }
    if (masksVersion_ != version)
        for (size_t i = next; i < n; ++i)
            visit(i);
}

void Engine::runFrame(float unscaledSeconds) {
    inFrame_ = true;
    for (auto& s : systems_)
        s->beginFrame(*this);

    const int fixedSteps = time_.beginFrame(unscaledSeconds);
    // Starts run before the fixed steps, so start also comes before a component's first
    // fixedUpdate. A component first enabled later in the frame waits for the next call.
    runStarts();

    for (int step = 0; step < fixedSteps; ++step) {
        time_.setInFixedStep(true);
        forEachLive(Component::kIdleFixedUpdate, [](Component* c) { c->fixedUpdate(); });
        for (auto& s : systems_)
            s->physicsStep(*this, time_.fixedDeltaTime());
        time_.setInFixedStep(false);
    }

    forEachLive(Component::kIdleUpdate, [](Component* c) { c->update(); });
    scheduler_.runDue();
    forEachLive(Component::kIdleLateUpdate, [](Component* c) { c->lateUpdate(); });

    for (auto& s : systems_)
        s->render(*this);
    scheduler_.runEndOfFrame();

    // Destroys come before the load, so objects already due to go are not left for unloadScene,
    // and compaction comes last because both steps empty registry slots.
    processDestroys();
    applyPendingLoad();
    compactRegistry();
    // Cleared before endFrame, so a system that calls loadScene from there switches scenes at once
    // instead of queueing.
    inFrame_ = false;
    for (auto& s : systems_)
        s->endFrame(*this);
    // The first frames of a scene send its meshes and pictures to the GPU: their temporaries go.
    if (++framesSinceLoad_ == kFramesBeforeHeapRelease)
        releaseFreedHeap();
}

void Engine::runStarts() {
    std::vector<Component*> waiting;
    // Swapping gives components enabled by a start() a fresh list, so they wait for the next frame
    // and do not disturb this loop.
    waiting.swap(pendingStart_);
    for (size_t i = 0; i < waiting.size(); ++i) {
        Component* c = waiting[i];
        if (!c || c->destroyed_)
            continue;
        if (c->enableNotified_ && !c->started_) {
            c->started_ = true;
            c->startQueued_ = false;
            refreshHookMask(c);
            c->start();
        } else if (!c->started_) {
            // startQueued_ stays true here, which keeps activateComponent from adding a second
            // entry when the component is enabled again.
            pendingStart_.push_back(c); // disabled or hidden: starts when it first runs
        }
    }
}

// ---- components ----------------------------------------------------------------------------

void Engine::onComponentAttached(Component* c) {
    // The index, the registry entry and the mask must be added together, since all three are
    // matched by position.
    c->registryIndex_ = registry_.size();
    registry_.push_back(c);
    hookMasks_.push_back(hookMask(*c));
    ++masksVersion_;
    if (constructionDepth_ > 0) {
        c->constructionPending_ = true;
        constructionQueue_.push_back(c);
    } else {
        activateComponent(c);
    }
}

// Can be called repeatedly: the flags let awake run once and onEnable run once per enabling. A
// disabled component on an active object still gets awake, but neither onEnable nor a place in the
// start queue.
void Engine::activateComponent(Component* c) {
    if (c->destroyed_ || c->constructionPending_ || !c->object_->activeInHierarchy())
        return;
    if (!c->awoken_) {
        // Set before the call, so an awake that toggles its own component and comes back here does
        // not run twice.
        c->awoken_ = true;
        c->awake();
    }
    // Everything is tested again because awake may have disabled the component or hidden its
    // object.
    if (c->enabled_ && !c->enableNotified_ && !c->destroyed_ && c->object_->activeInHierarchy()) {
        c->enableNotified_ = true;
        refreshHookMask(c);
        c->onEnable();
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    }
}

// Does nothing unless onEnable was delivered, so the two hooks stay paired however often this is
// called. The flag and mask change first, taking the component out of the passes before onDisable
// runs.
void Engine::deactivateComponent(Component* c) {
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        refreshHookMask(c);
        c->onDisable();
    }
}

void Engine::onActiveChanged(SceneObject& object, bool nowActive) {
    // The size is read on each turn because a hook may add components to this same object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (nowActive)
            activateComponent(c);
        else
            deactivateComponent(c);
    }
}

void Engine::onEnabledChanged(Component* c) {
    if (c->enabled_)
        activateComponent(c);
    else
        deactivateComponent(c);
}

size_t Engine::componentCount() const {
    return size_t(
        std::count_if(registry_.begin(), registry_.end(), [](Component* c) { return c != nullptr; }));
}

// Moves components to new indices, so it must not run inside a forEachLive pass. For A, null, C,
// the index of C goes from 2 to 1, its mask is rebuilt from its flags, and the version bump
// discards the cached lists.
void Engine::compactRegistry() {
    if (!registryDirty_)
        return;
    std::erase(registry_, nullptr);
    hookMasks_.resize(registry_.size());
    for (size_t i = 0; i < registry_.size(); ++i) {
        registry_[i]->registryIndex_ = i;
        hookMasks_[i] = hookMask(*registry_[i]);
    }
    ++masksVersion_;
    registryDirty_ = false;
}

Engine::ConstructionScope::ConstructionScope(Engine& e) : engine_(e) {
    ++engine_.constructionDepth_;
}

Engine::ConstructionScope::~ConstructionScope() {
    // Only the outermost scope flushes: a builder that instantiates another prefab takes the depth
    // 1, 2, 1, 0, and the inner prefab's components wait for the outer one to finish.
    if (--engine_.constructionDepth_ == 0)
        engine_.flushConstruction();
}

void Engine::flushConstruction() {
    std::vector<Component*> built;
    // Taken out first, because an awake may open a scope of its own and fill the queue again.
    built.swap(constructionQueue_);
    // Cleared for all before the first awake, since activateComponent ignores a component still
    // marked pending.
    for (Component* c : built)
        c->constructionPending_ = false;
    // Every component of the tree is created before any is enabled, so awake can find the
    // others and onEnable sees them awake.
    for (Component* c : built)
        if (!c->destroyed_ && !c->awoken_ && c->object_->activeInHierarchy()) {
            c->awoken_ = true;
            c->awake();
        }
    // Also gives awake to a component whose object became active only during the loop above.
    for (Component* c : built)
        activateComponent(c);
}

// ---- objects -------------------------------------------------------------------------------

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *owned;
    if (parent) {
        obj.parent_ = parent;
        // A child takes its parent's scene and active state, so one created under a hidden parent
        // starts hidden and its components are not awakened yet.
        obj.scene_ = parent->scene_;
        obj.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        obj.scene_ = active_.get();
        active_->roots_.push_back(std::move(owned));
    }
    return obj;
}

SceneObject* Engine::instantiate(const Prefab& prefab, SceneObject* parent) {
    ConstructionScope scope(*this);
    SceneObject& root = createObject(prefab.name, parent);
    if (prefab.build)
        prefab.build(root);
    return &root;
}

SceneObject* Engine::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
    ConstructionScope scope(*this);
    SceneObject& root = createObject(prefab.name, parent);
    // The placement is set before build, so the builder and every awake that follows see the
    // object where it belongs.
    root.setPosition(position);
    root.setRotation(rotation);
    if (prefab.build)
        prefab.build(root);
    return &root;
}

SceneObject* Engine::instantiate(std::string_view resourceName, SceneObject* parent) {
    const Prefab* prefab = resources_.find(resourceName);
    if (!prefab) {
        log_.error("Resource not found: " + std::string(resourceName));
        return nullptr;
    }
    return instantiate(*prefab, parent);
}

// An immediate request marks the object at once but frees it in processDestroys. A delayed one
// stays unmarked until due: at time 12 with a delay of 2, due is 14, while 0 means no wait.
void Engine::destroy(SceneObject* object, float delay) {
    if (!object)
        return;
    if (delay <= 0.0f)
        object->pendingDestroy_ = true;
    pendingDestroys_.push_back(
        {object->lifeToken(), object, nullptr, delay > 0.0f ? time_.time() + delay : 0.0});
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyed_)
        return;
    // Nothing is marked here, so the component keeps receiving its hooks until the queue is
    // processed.
    pendingDestroys_.push_back({component->lifeToken(), nullptr, component, 0.0});
}

void Engine::processDestroys() {
    // Index loop: onDestroy may ask for more destroys, which are handled in this same pass.
    std::vector<PendingDestroy> later;
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        // Copied because a destroy requested from onDestroy can reallocate the vector.
        PendingDestroy d = pendingDestroys_[i];
        // Covers duplicate requests and children already freed with their parent.
        if (d.token.expired())
            continue;
        // The small tolerance absorbs rounding: with due at 14, a clock at 13.9999995 counts as
        // having arrived.
        if (d.due > 0.0 && time_.time() + 1e-6 < d.due) {
            later.push_back(d);
            continue;
        }
        if (d.object)
            destroyNow(d.object);
        else if (d.component && !d.component->destroyed_)
            destroyComponentNow(d.component);
    }
    pendingDestroys_ = std::move(later);
}

// Removes the engine's raw pointers to the component before its memory is freed; both destroy
// paths must call it first.
void Engine::forgetComponent(Component* c) {
    scheduler_.forget(c);
    c->destroyed_ = true;
    if (c->object_)
        c->object_->forgetLookups();
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
        // The slot is emptied rather than erased so the other components keep their indices until
        // compactRegistry. The mask 0xff makes all three passes skip it.
        registry_[c->registryIndex_] = nullptr;
        setHookMask(c->registryIndex_, 0xff);
        registryDirty_ = true;
    }
    std::erase(pendingStart_, c);
    std::erase(constructionQueue_, c);
}

void Engine::destroyNow(SceneObject* object) {
    object->pendingDestroy_ = true;
    // The whole tree is disabled before any onDestroy runs, and no memory is freed until both
    // walks are done, so onDestroy can still reach the other objects of the tree.
    object->forEachInTree([&](SceneObject& o) {
        for (auto& c : o.components_)
            deactivateComponent(c.get());
    });
    object->forEachInTree([&](SceneObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->destroyed_)
                continue;
            // A component that was never awake gets no onDestroy.
            if (c->awoken_)
                c->onDestroy();
            forgetComponent(c);
        }
    });
    std::unique_ptr<SceneObject> owned;
    if (object->parent_) {
        owned = object->parent_->detachChild(object);
    } else if (object->scene_) {
        auto& roots = object->scene_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == object; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    // `owned` goes out of scope here and frees the tree.
}

void Engine::destroyComponentNow(Component* c) {
    deactivateComponent(c);
    if (c->awoken_)
        c->onDestroy();
    forgetComponent(c);
    // Read before the erase below, which frees the component.
    SceneObject* object = c->object_;
    auto& list = object->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end())
        list.erase(it);
    object->forgetLookups();
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    if (SceneObject* hit = active_->findWithTag(tag))
        return hit;
    return persistent_->findWithTag(tag);
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    auto out = active_->findObjectsWithTag(tag);
    auto more = persistent_->findObjectsWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

SceneObject* Engine::find(std::string_view name) const {
    if (SceneObject* hit = active_->find(name))
        return hit;
    return persistent_->find(name);
}

// ---- scenes --------------------------------------------------------------------------------

int Engine::registerScene(std::string name, SceneBuilder builder) {
    sceneDefs_.push_back({std::move(name), std::move(builder)});
    return int(sceneDefs_.size()) - 1;
}

int Engine::buildIndexOf(std::string_view name) const {
    // When two scenes share a name, the one registered first is found.
    for (size_t i = 0; i < sceneDefs_.size(); ++i)
        if (sceneDefs_[i].name == name)
            return int(i);
    return -1;
}

std::string Engine::sceneNameAt(int index) const {
    return index >= 0 && index < int(sceneDefs_.size()) ? sceneDefs_[size_t(index)].name : std::string{};
}

bool Engine::loadScene(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        log_.error("Scene '" + std::string(name) + "' is not in the build");
        return false;
    }
    return loadScene(index);
}

bool Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(sceneDefs_.size())) {
        log_.error("No scene at build index " + std::to_string(buildIndex));
        return false;
    }
    if (!inFrame_) {
        switchTo(buildIndex);
        return true;
    }
    pendingLoads_.push_back({buildIndex, time_.frameCount(), nullptr});
    return true;
}

std::shared_ptr<Engine::AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        log_.error("Scene '" + std::string(name) + "' is not in the build");
        return nullptr;
    }
    return loadSceneAsync(index);
}

std::shared_ptr<Engine::AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(sceneDefs_.size())) {
        log_.error("No scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto handle = std::make_shared<AsyncLoad>();
    handle->sceneName = sceneDefs_[size_t(buildIndex)].name;
    // A request made during frame 10 is held at the end of that frame, with progress 0.5, and
    // completes at the end of frame 11.
    pendingLoads_.push_back({buildIndex, time_.frameCount() + 1, handle});
    return handle;
}

void Engine::applyPendingLoad() {
    const int64_t frame = time_.frameCount();
    int chosen = -1;
    std::vector<std::shared_ptr<AsyncLoad>> finished;
    std::vector<PendingLoad> still;
    for (auto& p : pendingLoads_) {
        if (p.notBeforeFrame <= frame) {
            // If scenes 2 and 5 are both due, only 5 is loaded, yet both handles are finished so
            // that nobody waits on the first forever.
            chosen = p.buildIndex; // the latest request wins
            if (p.handle)
                finished.push_back(p.handle);
        } else {
            if (p.handle)
                p.handle->progress = 0.5f;
            still.push_back(p);
        }
    }
    // Stored before the switch, so a load requested by the new scene's awake is kept and applied
    // at the end of the next frame.
    pendingLoads_ = std::move(still);
    if (chosen >= 0)
        switchTo(chosen);
    for (auto& h : finished) {
        h->progress = 1.0f;
        h->isDone = true;
    }
}

void Engine::unloadScene(Scene& scene) {
    // Systems are told while the scene's objects still exist.
    for (auto& s : systems_)
        s->sceneUnloading(*this, scene);
    // The count is read again each time, so a root that an onDestroy adds to this scene is
    // destroyed too.
    while (scene.rootCount() > 0)
        destroyNow(scene.root(scene.rootCount() - 1));
    compactRegistry();
}

void Engine::switchTo(int buildIndex) {
    const SceneDef& def = sceneDefs_[size_t(buildIndex)];
    log_.info("Loading scene " + def.name);
    // The old scene is gone before the new one is built; the persistent scene is not touched.
    unloadScene(*active_);
    store_->retryHeld(); // writes held back by a busy or full disk get another chance
    // Delayed destroys of the old scene's objects have expired tokens; scheduled work of its
    // components was dropped with them.
    active_ = std::make_unique<Scene>(def.name, buildIndex);
    {
        // Closes before sceneLoaded is sent, so by then the components on active objects have had
        // awake.
        ConstructionScope scope(*this);
        if (def.builder)
            def.builder(*this, *active_);
    }
    ++scenesLoaded_;
    for (auto& s : systems_)
        s->sceneLoaded(*this, *active_);
    releaseFreedHeap(); // what building the scene used and let go
    // A load applied within a frame has that frame counted as the first, so the later heap release
    // comes two frames after it; a load between frames gets three full frames.
    framesSinceLoad_ = 0;
}

} // namespace skyramp
