#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Device.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

namespace skyramp {

class KeyValueStore;

// The engine: owns the clock, the scheduler, the loaded scene, resources, the saved-state
// store, the debug log, device facts, the plugged-in systems and what modules keep per engine,
// and runs frames.
// The frame order and time rules are in docs/engine-frame.md.
// One engine is current at a time (Engine::current()); components reach it through it.
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&, Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // Runs one frame of the given real length (seconds).
    void runFrame(float unscaledSeconds);
    bool inFrame() const { return inFrame_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Log& log() { return log_; }
    Device& device() { return device_; }
    const Device& device() const { return device_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    KeyValueStore& store() { return *store_; }
    void setStore(std::unique_ptr<KeyValueStore> store);

    template <class T, class... Args> T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        foundSystems_.clear();
        return ref;
    }
    // The system of this kind the engine has, or a new one added at the end of the list: an
    // assembly that finds one in place (a test's own window) keeps it where it is.
    template <class T, class... Args> T& systemOrAdd(Args&&... args) {
        if (T* t = system<T>())
            return *t;
        return addSystem<T>(std::forward<Args>(args)...);
    }
    template <class F> void forEachSystem(F&& f) const {
        for (auto& s : systems_)
            f(*s);
    }
    // Each kind asked for is found once and remembered until a system is added: components ask
    // for theirs every frame, and a dynamic_cast per system each time adds up.
    template <class T> T* system() const {
        const void* key = &systemKey<T>;
        for (const FoundSystem& f : foundSystems_)
            if (f.key == key)
                return static_cast<T*>(f.system);
        T* hit = nullptr;
        for (auto& s : systems_)
            if ((hit = dynamic_cast<T*>(s.get())))
                break;
        foundSystems_.push_back({key, hit});
        return hit;
    }

    // What a module keeps for one engine (a registry, a cache, a folder setting): made with the
    // module's first request, freed with the engine after its systems, so two engines in one
    // process never share it. T is default-constructed; callable from loader threads.
    template <class T> T& moduleState() {
        std::lock_guard guard(moduleStatesLock_);
        std::shared_ptr<void>& slot = moduleStates_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Objects. New objects go to the loaded scene (or under the given parent).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
    SceneObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    // By resource name; logs and returns nullptr when there is no such resource.
    SceneObject* instantiate(std::string_view resourceName, SceneObject* parent = nullptr);
    // Destroyed at the end of the frame (or after `delay` seconds of scaled time).
    void destroy(SceneObject* object, float delay = 0.0f);
    void destroy(Component* component);

    // Builds objects with their components' creation held back until the scope closes, so a
    // builder can set public fields before awake runs. Scopes nest.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& e);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& engine_;
    };

    // Look-ups in the loaded scene and the persistent scene; active objects only.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    SceneObject* find(std::string_view name) const;
    template <class T> T* findComponent() const {
        T* found = nullptr;
        forEachScene([&](Scene& s) {
            for (size_t i = 0; i < s.rootCount() && !found; ++i)
                found = s.root(i)->getComponentInChildren<T>();
        });
        return found;
    }

    // Scenes, in build order: the first registered has build index 0.
    int registerScene(std::string name, SceneBuilder builder);
    int sceneCountInBuild() const { return int(sceneDefs_.size()); }
    int buildIndexOf(std::string_view name) const; // -1 when not in the build
    std::string sceneNameAt(int index) const;
    // Loads at the end of the current frame (at once when called between frames).
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    struct AsyncLoad {
        std::string sceneName;
        bool isDone = false;
        float progress = 0.0f;
    };
    // Loads in the background: completes at the end of the next frame.
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    int scenesLoaded() const { return scenesLoaded_; }

    // Used by SceneObject and Component; not for game code.
    void onComponentAttached(Component* c);
    void onActiveChanged(SceneObject& object, bool nowActive);
    void onEnabledChanged(Component* c);
    size_t componentCount() const;

private:
    void activateComponent(Component* c);
    void deactivateComponent(Component* c);
    void runStarts();
    template <class F> void forEachLive(uint8_t idleBit, F&& f);
    static uint8_t hookMask(const Component& c);
    void refreshHookMask(Component* c);
    void setHookMask(size_t index, uint8_t mask);
    void processDestroys();
    void destroyNow(SceneObject* object);
    void destroyComponentNow(Component* c);
    void forgetComponent(Component* c);
    void compactRegistry();
    void flushConstruction();
    void applyPendingLoad();
    void switchTo(int buildIndex);
    void unloadScene(Scene& scene);
    template <class F> void forEachScene(F&& f) const {
        f(*active_);
        f(*persistent_);
    }

    Log log_;
    Time time_;
    Scheduler scheduler_{time_};
    Device device_{log_};
    Random random_;
    Resources resources_;
    std::unique_ptr<KeyValueStore> store_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct FoundSystem {
        const void* key;
        void* system; // the T* found for the kind, or null
    };
    mutable std::vector<FoundSystem> foundSystems_;
    template <class T> static constexpr char systemKey = 0; // its address names the type
    std::recursive_mutex moduleStatesLock_; // a module's state may ask for another's as it is made
    std::unordered_map<std::type_index, std::shared_ptr<void>> moduleStates_;

    struct SceneDef {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneDef> sceneDefs_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int scenesLoaded_ = 0;
    int framesSinceLoad_ = 0;
    static constexpr int kFramesBeforeHeapRelease = 3;
    struct PendingLoad {
        int buildIndex = -1;
        int64_t notBeforeFrame = 0;
        std::shared_ptr<AsyncLoad> handle;
    };
    std::vector<PendingLoad> pendingLoads_;

    std::vector<Component*> registry_; // every live component, creation order
    // Per registry_ entry: the hooks it was found not to have, and whether it is live (started,
    // enabled, not destroyed); kept in step wherever those change.
    std::vector<uint8_t> hookMasks_;
    // Per frame hook (fixedUpdate, update, lateUpdate): the registry_ indices whose mask lets the
    // hook run, as of masksVersion_ (which grows with every change to hookMasks_), so a pass
    // visits only the components with work instead of reading every mask.
    struct HookList {
        std::vector<uint32_t> indices;
        uint64_t builtFor = ~0ull;
    };
    HookList hookLists_[3];
    uint64_t masksVersion_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> constructionQueue_;
    int constructionDepth_ = 0;
    struct PendingDestroy {
        std::weak_ptr<void> token;
        SceneObject* object = nullptr;
        Component* component = nullptr;
        double due = 0.0;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    bool inFrame_ = false;
    bool registryDirty_ = false;
};

} // namespace skyramp
