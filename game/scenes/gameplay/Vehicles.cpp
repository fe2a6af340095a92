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

#include <algorithm>
#include <string>

namespace game::scenes {

namespace {

constexpr engine::Color kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr engine::Color kGlass{0.15f, 0.22f, 0.30f, 1.0f};
constexpr engine::Color kLamp{1.0f, 0.95f, 0.7f, 1.0f};
constexpr engine::Color kTailLamp{0.85f, 0.08f, 0.06f, 1.0f};
constexpr engine::Color kTrim{0.12f, 0.12f, 0.13f, 1.0f};
constexpr engine::Color kRim{0.72f, 0.74f, 0.78f, 1.0f};
constexpr engine::Color kChrome{0.90f, 0.91f, 0.93f, 1.0f};
constexpr const char* kPlayerCarTag = "PlayerCar";

/// A drawn part of a car's look (no collider: the chassis box is what is felt).
engine::GameObject& carPart(engine::Scene& scene, engine::GameObject& parent, const char* name,
                            engine::PrimitiveType type, const glm::vec3& at, const glm::vec3& size,
                            const engine::Color& color) {
    return drawnShape(scene, &parent, name, type, at, size, color);
}

/// What the car wears beyond its body, cabin and lamps: a roof in its paint over the windows,
/// tail lamps, bumpers, and the piece of its outline its design names. The parts on the body
/// (lamps, bumpers) go in with a dent as the metal under them does.
void dressCar(engine::Scene& scene, engine::GameObject& car, const VehicleDesign& design, const glm::vec3& bodyCentre,
              game::CarBodyMesh* dents) {
    using engine::PrimitiveType;
    const glm::vec3 body = design.bodySize;
    const glm::vec3 cabin = design.cabinSize;
    const float bodyTop = bodyCentre.y + body.y * 0.5f;
    const float roofY = bodyTop + cabin.y + 0.035f;
    carPart(scene, car, "Roof", PrimitiveType::Box, {0.0f, roofY, design.cabinOffset},
            {cabin.x + 0.04f, 0.07f, cabin.z * 0.92f}, design.paint);
    const bool isChrome = design.silhouette == Silhouette::Chrome;
    for (float end : {-1.0f, 1.0f}) {
        auto& bumper = carPart(scene, car, "Bumper", PrimitiveType::Box,
                               {0.0f, bodyCentre.y - body.y * 0.3f, end * (body.z * 0.5f + 0.05f)},
                               {body.x * 0.96f, 0.14f, 0.12f}, isChrome ? kChrome : kTrim);
        if (dents) dents->fittings.emplace_back(&bumper);
    }
    for (float side : {-1.0f, 1.0f}) {
        auto& lamp = carPart(scene, car, "TailLamp", PrimitiveType::Box,
                             {side * body.x * 0.34f, bodyCentre.y + 0.1f, -body.z * 0.5f - 0.01f}, {0.32f, 0.14f, 0.04f},
                             kTailLamp);
        if (dents) dents->fittings.emplace_back(&lamp);
    }
    const float rearZ = -body.z * 0.5f;
    switch (design.silhouette) {
    case Silhouette::Spoiler:
        for (float side : {-1.0f, 1.0f})
            carPart(scene, car, "SpoilerPost", PrimitiveType::Box, {side * body.x * 0.3f, bodyTop + 0.13f, rearZ + 0.3f},
                    {0.06f, 0.26f, 0.08f}, kTrim);
        carPart(scene, car, "Spoiler", PrimitiveType::Box, {0.0f, bodyTop + 0.28f, rearZ + 0.28f},
                {body.x * 0.92f, 0.05f, 0.38f}, design.paint);
        break;
    case Silhouette::RollCage:
        for (float end : {-1.0f, 1.0f}) {
            const float z = design.cabinOffset + end * cabin.z * 0.45f;
            carPart(scene, car, "CageBar", PrimitiveType::Box, {0.0f, roofY + 0.12f, z}, {cabin.x + 0.1f, 0.07f, 0.07f},
                    kTrim);
            for (float side : {-1.0f, 1.0f})
                carPart(scene, car, "CagePost", PrimitiveType::Box,
                        {side * (cabin.x * 0.5f + 0.05f), bodyTop + (cabin.y + 0.16f) * 0.5f, z},
                        {0.07f, cabin.y + 0.16f, 0.07f}, kTrim);
        }
        break;
    case Silhouette::RoofRack: {
        carPart(scene, car, "RoofRack", PrimitiveType::Box, {0.0f, roofY + 0.1f, design.cabinOffset},
                {cabin.x * 0.92f, 0.08f, cabin.z * 0.8f}, kTrim);
        auto& spare = carPart(scene, car, "SpareWheel", PrimitiveType::Cylinder,
                              {0.0f, bodyCentre.y + 0.1f, rearZ - 0.2f}, {0.62f, 0.2f, 0.62f}, kTyre);
        spare.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
        break;
    }
    case Silhouette::Stacks:
        for (float side : {-1.0f, 1.0f})
            carPart(scene, car, "ExhaustStack", PrimitiveType::Cylinder,
                    {side * (body.x * 0.5f - 0.15f), bodyTop + 0.6f, design.cabinOffset - cabin.z * 0.5f - 0.15f},
                    {0.14f, 0.6f, 0.14f}, kChrome);
        break;
    case Silhouette::Plain:
    case Silhouette::Chrome:
        break;
    }
}
// Fine enough that a dent shows its shape, and that the damage a crash reports (which counts
// how far the body's vertices were pushed) grows with the dent's size.
constexpr float kBodyMeshCell = 0.08f;

} // namespace

glm::vec3 carBodyCentre(const VehicleDesign& design) {
    const float wheelTop = design.tuning.wheelPositions[0].y - design.tuning.suspensionRestLength +
                           design.tuning.wheelRadius;
    const float bodyBottom = wheelTop - 0.15f;
    return {0.0f, bodyBottom + design.bodySize.y * 0.5f, 0.0f};
}

std::array<engine::GameObject*, 4> buildCarLook(engine::Scene& scene, engine::GameObject& car,
                                                const VehicleDesign& design, game::CarBodyMesh* dents) {
    const glm::vec3 bodyCentre = carBodyCentre(design);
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
        if (dents) dents->fittings.emplace_back(&lamp); // a hit on the nose pushes the lamps in too
    }
    dressCar(scene, car, design, bodyCentre, dents);

    std::array<engine::GameObject*, 4> wheels{};
    for (int w = 0; w < 4; ++w) {
        auto& wheel = scene.createObject("Wheel" + std::to_string(w), &car);
        wheel.transform().setLocalPosition(design.tuning.wheelPositions[static_cast<std::size_t>(w)] -
                                           glm::vec3(0.0f, design.tuning.suspensionRestLength, 0.0f));
        auto& tyre = scene.createObject("Tyre", &wheel);
        const float d = design.tuning.wheelRadius * 2.0f;
        tyre.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
        tyre.transform().setLocalScale({d, 0.32f, d});
        tyre.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::PrimitiveType::Cylinder), litMaterial(kTyre));
        // The rim, showing on both faces of the tyre.
        auto& rim = scene.createObject("Rim", &wheel);
        rim.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
        rim.transform().setLocalScale({d * 0.6f, 0.34f, d * 0.6f});
        rim.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::PrimitiveType::Cylinder),
                                               litMaterial(design.silhouette == Silhouette::Chrome ? kChrome : kRim));
        wheels[static_cast<std::size_t>(w)] = &wheel;
    }
    return wheels;
}

engine::GameObject& buildShowcaseCar(engine::Scene& scene, engine::GameObject& parent, int vehicleNo) {
    const VehicleDesign& design = vehicleDesigns()[static_cast<std::size_t>(std::clamp(vehicleNo, 0, kVehicleCount - 1))];
    auto& car = scene.createObject("ShowcaseCar", &parent);
    // Standing on its tyres: the lowest point of a wheel at rest touches the parent's floor.
    const glm::vec3& mount = design.tuning.wheelPositions[0];
    car.transform().setLocalPosition(
        {0.0f, design.tuning.suspensionRestLength + design.tuning.wheelRadius - mount.y, 0.0f});
    auto& body = scene.createObject("Body", &car);
    body.transform().setLocalPosition(carBodyCentre(design));
    body.transform().setLocalScale(design.bodySize);
    body.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::PrimitiveType::Box), litMaterial(design.paint));
    buildCarLook(scene, car, design, nullptr);
    return car;
}

std::vector<VehicleObjects> buildVehicles(engine::Scene& scene, const std::function<bool(int)>& isWanted) {
    std::vector<VehicleObjects> cars(static_cast<std::size_t>(kVehicleCount));
    for (int i = 0; i < kVehicleCount; ++i) {
        if (!isWanted(i)) continue;
        const VehicleDesign& design = vehicleDesigns()[static_cast<std::size_t>(i)];
        auto& car = scene.createObject("Vehicle" + std::to_string(i));
        car.setTag(kPlayerCarTag);
        car.addComponent<engine::Rigidbody>(design.tuning.mass);

        // The chassis: what crashes, what the zones see.
        const glm::vec3 bodyCentre = carBodyCentre(design);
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

        const auto wheels = buildCarLook(scene, car, design, &dents);
        dents.lateUpdate();
        for (std::size_t w = 0; w < wheels.size(); ++w) controller.wheelModels[w] = wheels[w];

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
        cars[static_cast<std::size_t>(i)] = {&car, &controller, &camera};
    }
    return cars;
}

} // namespace game::scenes
