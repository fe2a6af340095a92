#include "Vehicles.h"

#include "TrackPieces.h"
#include "VehicleDesigns.h"

#include "game/garage/CarBodyMesh.h"
#include "game/gameplay/CarImpactSounds.h"
#include "game/gameplay/EngineNote.h"
#include "game/garage/CarEffects.h"
#include "game/garage/ChaseCamera.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <string>

namespace game::scenes {

namespace {

constexpr engine::Color kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr engine::Color kGlass{0.15f, 0.22f, 0.30f, 1.0f};
constexpr engine::Color kLamp{1.0f, 0.95f, 0.7f, 1.0f};
constexpr const char* kPlayerCarTag = "PlayerCar";
// Fine enough that a dent shows its shape, and that the damage a crash reports (which counts
// how far the body's vertices were pushed) grows with the dent's size.
constexpr float kBodyMeshCell = 0.08f;

} // namespace

std::vector<VehicleObjects> buildVehicles(engine::Scene& scene) {
    std::vector<VehicleObjects> cars;
    for (int i = 0; i < kVehicleCount; ++i) {
        const VehicleDesign& design = vehicleDesigns()[static_cast<std::size_t>(i)];
        auto& car = scene.createObject("Vehicle" + std::to_string(i));
        car.setTag(kPlayerCarTag);
        car.addComponent<engine::Rigidbody>(design.tuning.mass);

        // The chassis: what crashes, what the zones see.
        const float wheelTop = design.tuning.wheelPositions[0].y - design.tuning.suspensionRestLength +
                               design.tuning.wheelRadius;
        const float bodyBottom = wheelTop - 0.15f;
        const glm::vec3 bodyCentre{0.0f, bodyBottom + design.bodySize.y * 0.5f, 0.0f};
        auto& chassis = scene.createObject("Chassis", &car);
        chassis.setTag(kPlayerCarTag);
        const glm::vec3 collider = design.bodySize + glm::vec3(0.0f, design.cabinSize.y, 0.0f);
        chassis.addComponent<engine::BoxCollider>(collider, bodyCentre + glm::vec3(0.0f, design.cabinSize.y * 0.5f, 0.0f));

        auto& controller = car.addComponent<engine::VehicleController>();
        controller.tuning = design.tuning;
        controller.setTopSpeed(design.topSpeed);
        // The body the controller dents, drawn through a mesh of our own.
        controller.bodyMesh = engine::DeformableMesh::box(bodyCentre - design.bodySize * 0.5f,
                                                          bodyCentre + design.bodySize * 0.5f, kBodyMeshCell);
        auto& body = scene.createObject("Body", &car);
        auto bodyMesh = std::make_shared<engine::Mesh>("CarBody");
        body.addComponent<engine::MeshRenderer>(bodyMesh, litMaterial(design.paint));
        auto& dents = body.addComponent<game::CarBodyMesh>();
        dents.vehicle = &controller;
        dents.mesh = bodyMesh;

        auto& cabin = scene.createObject("Cabin", &car);
        cabin.transform().setLocalPosition(
            {0.0f, bodyCentre.y + (design.bodySize.y + design.cabinSize.y) * 0.5f, design.cabinOffset});
        cabin.transform().setLocalScale(design.cabinSize);
        cabin.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::PrimitiveType::Box), litMaterial(kGlass));
        for (float side : {-1.0f, 1.0f}) {
            auto& lamp = scene.createObject("Headlamp", &car);
            lamp.transform().setLocalPosition({side * design.bodySize.x * 0.32f, bodyCentre.y + 0.1f,
                                               design.bodySize.z * 0.5f + 0.01f});
            lamp.transform().setLocalScale({0.35f, 0.15f, 0.04f});
            lamp.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::PrimitiveType::Box), litMaterial(kLamp));
            dents.fittings.emplace_back(&lamp); // a hit on the nose pushes the lamps in too
        }
        dents.lateUpdate();

        for (int w = 0; w < 4; ++w) {
            auto& wheel = scene.createObject("Wheel" + std::to_string(w), &car);
            wheel.transform().setLocalPosition(design.tuning.wheelPositions[static_cast<std::size_t>(w)] -
                                               glm::vec3(0.0f, design.tuning.suspensionRestLength, 0.0f));
            auto& tyre = scene.createObject("Tyre", &wheel);
            const float d = design.tuning.wheelRadius * 2.0f;
            tyre.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
            tyre.transform().setLocalScale({d, 0.32f, d});
            tyre.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::PrimitiveType::Cylinder), litMaterial(kTyre));
            controller.wheelModels[static_cast<std::size_t>(w)] = &wheel;
        }

        // The hum is made from the voice when the car is first placed.
        auto& note = car.addComponent<game::EngineNote>();
        note.vehicle = &controller;
        note.voice = design.engine.voice;
        note.idlePitch = design.engine.idlePitch;
        note.topPitch = design.engine.topPitch;
        car.addComponent<game::CarImpactSounds>().vehicle = &controller;

        auto& camera = scene.createObject("DrivingCamera", &car);
        auto& lens = camera.addComponent<engine::Camera>();
        lens.fieldOfView = 62.0f;
        lens.farClipPlane = 900.0f;
        auto& chase = camera.addComponent<game::ChaseCamera>();
        chase.target = &car;
        controller.drivingCamera = &camera;

        auto& effects = car.addComponent<game::CarEffects>();
        effects.vehicle = &controller;
        effects.chase = &chase;
        effects.lens = &lens;
        effects.halfLength = design.bodySize.z * 0.5f;
        effects.halfWidth = design.bodySize.x * 0.5f;
        effects.wheelRadius = design.tuning.wheelRadius;

        car.setActive(false);
        cars.push_back({&car, &controller, &camera});
    }
    return cars;
}

} // namespace game::scenes
