#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"

namespace skyramp::test {

// An engine with a physics world whose frames are exactly one fixed step long.
struct PhysicsTestWorld {
    PhysicsTestWorld() { engine.log().echoToStderr(false); }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(engine.time().fixedDeltaTime());
    }
    void seconds(float s) { steps(int(s / engine.time().fixedDeltaTime() + 0.5f)); }

    // A static box whose top face is at y = top.
    SceneObject& ground(float top = 0.0f, Vec3 size = Vec3(400.0f, 2.0f, 400.0f)) {
        SceneObject& g = engine.createObject("Ground");
        g.setTag("Road");
        g.setPosition(Vec3(0.0f, top - size.y * 0.5f, 0.0f));
        g.addComponent<BoxCollider>()->setSize(size);
        return g;
    }

    SceneObject& box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), float mass = 1.0f) {
        Engine::ConstructionScope scope(engine);
        SceneObject& o = engine.createObject(name);
        o.setPosition(position);
        o.addComponent<BoxCollider>()->setSize(size);
        o.addComponent<Rigidbody>()->setMass(mass);
        return o;
    }

    Engine engine;
    PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
};

// Writes down every trigger and collision hook it receives, with the physics step it came in.
struct ContactLog : Component {
    struct Entry {
        std::string what;  // "enter", "stay", "exit", "collision"
        std::string other; // the other collider's object
        int64_t step;
    };
    std::vector<Entry> entries;
    Collision lastCollision;

    int64_t step() const;
    void onTriggerEnter(Collider& other) override { add("enter", other); }
    void onTriggerStay(Collider& other) override { add("stay", other); }
    void onTriggerExit(Collider& other) override { add("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        lastCollision = c;
        entries.push_back({"collision", c.gameObject->name(), step()});
    }
    void add(const char* what, Collider& other) {
        entries.push_back({what, other.gameObject().name(), step()});
    }
    size_t count(const std::string& what) const;
    // The entries' kinds in order, with consecutive stays folded into one: "enter stay exit".
    std::string sequence() const;
};

} // namespace skyramp::test
