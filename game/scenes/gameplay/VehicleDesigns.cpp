#include "VehicleDesigns.h"

namespace game::scenes {

namespace {

std::array<glm::vec3, 4> wheelMounts(float halfTrack, float halfBase, float height) {
    return {{{-halfTrack, height, halfBase}, {halfTrack, height, halfBase}, {-halfTrack, height, -halfBase},
             {halfTrack, height, -halfBase}}};
}

VehicleDesign hatch() {
    VehicleDesign d;
    d.name = "Rally Hatch";
    d.topSpeed = 132.0f;
    d.tuning.mass = 1150.0f;
    d.tuning.maxEngineForce = 8200.0f;
    d.tuning.frictionSlip = 2.6f;
    d.tuning.suspensionStiffness = 34.0f;
    d.tuning.rollInfluence = 0.08f;
    d.tuning.maxSteerAngle = 30.0f;
    d.paint = {0.86f, 0.14f, 0.10f, 1.0f};
    return d;
}

VehicleDesign muscle() {
    VehicleDesign d;
    d.name = "Muscle";
    d.topSpeed = 135.0f;
    d.tuning.mass = 1500.0f;
    d.tuning.maxEngineForce = 12500.0f;
    d.tuning.frictionSlip = 2.25f; // the tail steps out
    d.tuning.suspensionStiffness = 28.0f;
    d.tuning.rollInfluence = 0.14f;
    d.tuning.maxSteerAngle = 26.0f;
    d.tuning.airPitchAcceleration = 3.5f;
    d.tuning.airRollAcceleration = 3.5f;
    d.tuning.wheelRadius = 0.38f;
    d.tuning.wheelPositions = wheelMounts(0.85f, 1.45f, 0.6f);
    d.bodySize = {1.9f, 0.65f, 4.5f};
    d.cabinSize = {1.55f, 0.5f, 1.9f};
    d.cabinOffset = -0.45f;
    d.paint = {0.12f, 0.28f, 0.78f, 1.0f};
    return d;
}

VehicleDesign buggy() {
    VehicleDesign d;
    d.name = "Dune Buggy";
    d.topSpeed = 127.0f;
    d.tuning.mass = 850.0f;
    d.tuning.maxEngineForce = 6200.0f;
    d.tuning.frictionSlip = 2.9f;
    d.tuning.suspensionStiffness = 24.0f;
    d.tuning.suspensionTravel = 0.35f;
    d.tuning.suspensionRestLength = 0.38f;
    d.tuning.dampingCompression = 2.6f;
    d.tuning.rollInfluence = 0.05f;
    d.tuning.maxSteerAngle = 34.0f;
    d.tuning.airPitchAcceleration = 7.0f;
    d.tuning.airRollAcceleration = 7.0f;
    d.tuning.wheelRadius = 0.42f;
    d.tuning.wheelPositions = wheelMounts(0.9f, 1.2f, 0.7f);
    d.tuning.centerOfMass = {0.0f, 0.5f, 0.0f};
    d.bodySize = {1.7f, 0.6f, 3.4f};
    d.cabinSize = {1.3f, 0.6f, 1.4f};
    d.cabinOffset = -0.3f;
    d.paint = {0.98f, 0.70f, 0.08f, 1.0f};
    return d;
}

} // namespace

const std::array<VehicleDesign, kVehicleCount>& vehicleDesigns() {
    static const std::array<VehicleDesign, kVehicleCount> designs{{hatch(), muscle(), buggy()}};
    return designs;
}

} // namespace game::scenes
