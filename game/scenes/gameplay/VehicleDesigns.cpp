#include "VehicleDesigns.h"

namespace game::scenes {

namespace {

std::array<glm::vec3, 4> wheelMounts(float halfTrack, float halfBase, float height) {
    return {{{-halfTrack, height, halfBase},
             {halfTrack, height, halfBase},
             {-halfTrack, height, -halfBase},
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
    d.engine = {{.firingHz = 64, .brightness = 0.45f, .roughness = 0.10f}, 0.85f, 2.60f}; // a buzzy four that revs high
    return d;
}

VehicleDesign muscle() {
    VehicleDesign d;
    d.name = "Muscle";
    d.silhouette = Silhouette::Spoiler;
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
    d.engine = {{.firingHz = 40, .brightness = 0.35f, .roughness = 0.55f}, 0.90f, 2.20f}; // a deep, lumpy eight
    return d;
}

VehicleDesign buggy() {
    VehicleDesign d;
    d.name = "Dune Buggy";
    d.silhouette = Silhouette::RollCage;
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
    d.engine = {{.firingHz = 76, .brightness = 0.60f, .roughness = 0.25f}, 0.80f, 2.70f}; // a small rattling motor
    return d;
}

// The six newer vehicles of the garage, each with its own feel and look.

VehicleDesign racer() {
    VehicleDesign d = hatch();
    d.name = "Le Mans";
    d.silhouette = Silhouette::Spoiler;
    d.topSpeed = 134.0f;
    d.tuning.mass = 1050.0f;
    d.tuning.maxEngineForce = 9800.0f;
    d.tuning.frictionSlip = 3.0f; // sticks to the road
    d.tuning.suspensionStiffness = 42.0f;
    d.tuning.suspensionTravel = 0.18f;
    d.tuning.rollInfluence = 0.04f;
    d.tuning.maxSteerAngle = 28.0f;
    d.tuning.downforce = 1.1f;
    d.tuning.wheelRadius = 0.34f;
    d.tuning.wheelPositions = wheelMounts(0.85f, 1.5f, 0.5f);
    d.bodySize = {1.95f, 0.5f, 4.7f};
    d.cabinSize = {1.2f, 0.42f, 1.6f};
    d.cabinOffset = 0.1f;
    d.paint = {0.95f, 0.95f, 0.97f, 1.0f};
    d.engine = {{.firingHz = 70, .brightness = 0.55f, .roughness = 0.05f}, 0.90f, 3.00f}; // a smooth screamer
    return d;
}

VehicleDesign hypercar() {
    VehicleDesign d = muscle();
    d.name = "Hypercar";
    d.silhouette = Silhouette::Spoiler;
    d.topSpeed = 135.0f;
    d.tuning.mass = 1350.0f;
    d.tuning.maxEngineForce = 14000.0f; // the quickest off the line
    d.tuning.frictionSlip = 2.7f;
    d.tuning.rollInfluence = 0.06f;
    d.tuning.maxSteerAngle = 27.0f;
    d.tuning.airPitchAcceleration = 4.5f;
    d.tuning.airRollAcceleration = 4.5f;
    d.bodySize = {1.95f, 0.55f, 4.4f};
    d.cabinSize = {1.4f, 0.45f, 1.7f};
    d.cabinOffset = -0.1f;
    d.paint = {0.10f, 0.10f, 0.14f, 1.0f};
    d.engine = {{.firingHz = 56, .brightness = 0.50f, .roughness = 0.08f}, 0.85f, 2.90f}; // a hard, even howl
    return d;
}

VehicleDesign sedan() {
    VehicleDesign d = hatch();
    d.name = "Sedan";
    d.topSpeed = 130.0f;
    d.tuning.mass = 1300.0f;
    d.tuning.maxEngineForce = 8800.0f;
    d.tuning.frictionSlip = 2.4f;
    d.tuning.suspensionStiffness = 26.0f; // soft and comfortable
    d.tuning.rollInfluence = 0.12f;
    d.tuning.wheelPositions = wheelMounts(0.82f, 1.4f, 0.58f);
    d.bodySize = {1.85f, 0.7f, 4.5f};
    d.cabinSize = {1.55f, 0.6f, 2.3f};
    d.cabinOffset = -0.15f;
    d.paint = {0.18f, 0.55f, 0.35f, 1.0f};
    d.engine = {{.firingHz = 60, .brightness = 0.20f, .roughness = 0.05f}, 0.80f, 2.10f}; // a quiet, round hum
    return d;
}

VehicleDesign jeep() {
    VehicleDesign d = buggy();
    d.name = "Jeep";
    d.silhouette = Silhouette::RoofRack;
    d.topSpeed = 128.0f;
    d.tuning.mass = 1400.0f;
    d.tuning.maxEngineForce = 10500.0f;
    d.tuning.frictionSlip = 2.6f;
    d.tuning.suspensionStiffness = 22.0f;
    d.tuning.suspensionTravel = 0.4f;
    d.tuning.rollInfluence = 0.1f;
    d.tuning.maxSteerAngle = 30.0f;
    d.tuning.airPitchAcceleration = 4.0f;
    d.tuning.airRollAcceleration = 4.0f;
    d.tuning.wheelRadius = 0.45f;
    d.tuning.wheelPositions = wheelMounts(0.9f, 1.3f, 0.75f);
    d.bodySize = {1.85f, 0.8f, 3.9f};
    d.cabinSize = {1.7f, 0.75f, 1.9f};
    d.cabinOffset = -0.4f;
    d.paint = {0.40f, 0.45f, 0.22f, 1.0f};
    d.engine = {{.firingHz = 46, .brightness = 0.30f, .roughness = 0.40f}, 0.80f, 2.00f}; // a low, uneven growl
    return d;
}

VehicleDesign classic() {
    VehicleDesign d = hatch();
    d.name = "Classic";
    d.silhouette = Silhouette::Chrome;
    d.topSpeed = 129.0f;
    d.tuning.mass = 950.0f;
    d.tuning.maxEngineForce = 7000.0f;
    d.tuning.frictionSlip = 2.5f;
    d.tuning.suspensionStiffness = 30.0f;
    d.tuning.rollInfluence = 0.1f;
    d.tuning.maxSteerAngle = 33.0f;
    d.tuning.airPitchAcceleration = 6.0f;
    d.tuning.airRollAcceleration = 6.0f;
    d.tuning.wheelRadius = 0.33f;
    d.tuning.wheelPositions = wheelMounts(0.72f, 1.2f, 0.56f);
    d.bodySize = {1.6f, 0.7f, 3.6f};
    d.cabinSize = {1.4f, 0.6f, 1.7f};
    d.cabinOffset = -0.1f;
    d.paint = {0.55f, 0.80f, 0.90f, 1.0f};
    d.engine = {{.firingHz = 66, .brightness = 0.40f, .roughness = 0.30f}, 0.85f, 2.30f}; // an old, slightly rough four
    return d;
}

VehicleDesign pickup() {
    VehicleDesign d = jeep();
    d.name = "Truck";
    d.silhouette = Silhouette::Stacks;
    d.topSpeed = 127.0f;
    d.tuning.mass = 1800.0f;
    d.tuning.maxEngineForce = 13000.0f;
    d.tuning.maxBrakeForce = 16000.0f;
    d.tuning.frictionSlip = 2.4f;
    d.tuning.suspensionStiffness = 30.0f;
    d.tuning.rollInfluence = 0.12f;
    d.tuning.maxSteerAngle = 26.0f;
    d.tuning.airPitchAcceleration = 3.0f;
    d.tuning.airRollAcceleration = 3.0f;
    d.tuning.wheelPositions = wheelMounts(0.95f, 1.65f, 0.75f);
    d.bodySize = {2.0f, 0.85f, 5.0f};
    d.cabinSize = {1.9f, 0.8f, 1.8f};
    d.cabinOffset = 0.8f;
    d.paint = {0.80f, 0.35f, 0.10f, 1.0f};
    d.engine = {{.firingHz = 34, .brightness = 0.25f, .roughness = 0.50f}, 0.85f, 1.90f}; // a slow diesel rumble
    return d;
}

} // namespace

const std::array<VehicleDesign, kVehicleCount>& vehicleDesigns() {
    static const std::array<VehicleDesign, kVehicleCount> designs{
        {hatch(), muscle(), buggy(), racer(), hypercar(), sedan(), jeep(), classic(), pickup()}};
    return designs;
}

} // namespace game::scenes
