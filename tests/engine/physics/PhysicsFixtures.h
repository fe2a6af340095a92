#pragma once
// Small scenes for the physics tests: a floor, boxes and balls, a car, and a behaviour that
// records every trigger and collision callback it hears.

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace physics_fixtures {

/// A static floor whose top is at y = 0.
inline engine::GameObject& makeFloor(engine::Scene& scene, float size = 400.0f) {
    auto& floor = scene.createObject("Floor");
    floor.setTag("Ground");
    floor.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<engine::BoxCollider>(glm::vec3(size, 1.0f, size));
    return floor;
}

inline engine::GameObject& makeBox(engine::Scene& scene, const std::string& name, const glm::vec3& position,
                                   float mass = 1.0f, const glm::vec3& size = glm::vec3(1.0f)) {
    auto& box = scene.createObject(name);
    box.transform().setLocalPosition(position);
    box.addComponent<engine::Rigidbody>(mass);
    box.addComponent<engine::BoxCollider>(size);
    return box;
}

/// Writes down every trigger and collision callback of its object, in order.
class Recorder : public engine::Behaviour {
    SD_COMPONENT(Recorder, engine::Behaviour)

public:
    struct Entry {
        std::string what;      // "enter", "exit", "collision"
        std::string otherName; // the other collider's object
        std::string otherTag;
        engine::Collision collision;
    };
    std::vector<Entry> entries;

    int count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries)
            n += e.what == what ? 1 : 0;
        return n;
    }
    void onTriggerEnter(engine::Collider& other) override {
        entries.push_back({"enter", other.gameObject().name(), other.tag(), {}});
    }
    void onTriggerExit(engine::Collider& other) override {
        entries.push_back({"exit", other.gameObject().name(), other.tag(), {}});
    }
    void onCollisionEnter(const engine::Collision& collision) override {
        entries.push_back(
            {"collision", collision.collider->gameObject().name(), collision.gameObject->tag(), collision});
    }
};

} // namespace physics_fixtures
