#pragma once

namespace skyramp {

class Engine;
class Scene;

// A subsystem that plugs into the frame (physics, rendering, input, audio). Systems run in the
// order they were added; where each hook falls in the frame is in docs/engine-frame.md.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame(Engine&) {}              // before time advances: input, window events
    virtual void physicsStep(Engine&, float step) {} // after each fixed update
    virtual void render(Engine&) {}                  // after late update
    virtual void endFrame(Engine&) {}                // after destroys and scene switches
    virtual void sceneUnloading(Engine&, Scene&) {}  // before a scene's objects are destroyed
    virtual void sceneLoaded(Engine&, Scene&) {}     // after a scene was built and awoken
};

} // namespace skyramp
