#pragma once
// VehicleController: a drivable car. A raycast vehicle on the Rigidbody of its object: four wheels
// hang from suspension rays under the chassis, the engine and brakes push at the wheels' contact
// with the ground, and the chassis colliders (children tagged by the scene) take the crashes.
//
// Speeds are in km/h, measured along the car's forward (+z) axis. Above the top speed the engine
// gives nothing. While no wheel touches the ground the player pitches and rolls the car.
//
// Input: the keyboard through the engine's input (W/S or up/down: throttle and reverse, A/D or
// left/right: steering, space: brake; in the air W/S pitch and A/D roll) and, for on-screen
// buttons, a gamepad or scripts, the set...() calls. The stronger of the two wins per control.
//
// Crashes dent the body mesh (bodyMesh, in the car's local space). After every collision that
// moved vertices the crash report is called with
//     (vertex displacements made by that collision) x |relative velocity| / 600000
// and the count starts again from zero; collisions that move nothing report nothing. A
// displacement is 0.05 mm of one vertex's travel (DeformationSettings), so a
// hard hit that dents a wide patch deeply reports far more than a knock that marks a corner: a
// 60 km/h head-on hit into a wall costs a fifth or so of the damage bar, a bump at walking pace
// nothing.

#include "BodyDeformer.h"
#include "DeformableMesh.h"
#include "PhysicsWorld.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

class btRaycastVehicle;
class btRigidBody;
class btVehicleRaycaster;

namespace engine {

class Rigidbody;

/// The driver's controls, each from -1 to 1 (brake from 0 to 1).
struct DriverInput {
    float throttle = 0.0f; ///< forwards > 0, reverse < 0 (brakes first while still rolling forwards)
    float steer = 0.0f;    ///< right > 0
    float brake = 0.0f;
    float airPitch = 0.0f; ///< nose down > 0
    float airRoll = 0.0f;  ///< roll to the right > 0
};

struct VehicleTuning {
    float mass = 1200.0f;              ///< kg, for the Rigidbody the controller adds when there is none
    float maxEngineForce = 7500.0f;    ///< N, shared by the four wheels
    float maxReverseForce = 3500.0f;   ///< N
    float reverseTopSpeed = 40.0f;     ///< km/h
    float maxBrakeForce = 12000.0f;    ///< N
    float rollingResistance = 1200.0f; ///< N, while the engine does not drive
    float airDrag = 0.45f;             ///< N per (m/s)²
    float downforce = 0.6f;            ///< N per (m/s)², while a wheel touches the ground
    float maxSteerAngle = 32.0f;       ///< degrees, at low speed
    /// At speed the lock shrinks to what the tyres can hold: a turn of about this many g.
    float steerGrip = 1.3f;
    float steerRate = 4.0f; ///< how fast the wheel turns, in full locks per second

    float wheelRadius = 0.36f;
    float suspensionRestLength = 0.30f;
    float suspensionTravel = 0.25f;    ///< m, either way from rest
    float suspensionStiffness = 30.0f; ///< per unit of chassis mass
    float dampingCompression = 3.0f;
    float dampingRelaxation = 4.0f;
    float maxSuspensionForce = 60000.0f; ///< N per wheel
    float frictionSlip = 2.2f;
    float rollInfluence = 0.1f; ///< 1 = real roll from cornering, 0 = none
    /// Suspension mounts in the car's local space: front left, front right, rear left, rear right.
    std::array<glm::vec3, 4> wheelPositions{
        {{-0.8f, 0.58f, 1.35f}, {0.8f, 0.58f, 1.35f}, {-0.8f, 0.58f, -1.35f}, {0.8f, 0.58f, -1.35f}}};
    /// Low, between the axles: the car lands on its wheels rather than its nose.
    glm::vec3 centerOfMass{0.0f, 0.45f, 0.05f};

    float airPitchAcceleration = 5.0f; ///< rad/s²
    float airRollAcceleration = 5.0f;  ///< rad/s²
    float maxAirSpin = 3.5f;           ///< rad/s the player can spin the car up to
    float airSpinDamping = 0.5f;       ///< share of pitch and roll spin lost per second without input

    DeformationSettings deformation;
    /// Cell size (m) of the box mesh made for a body without a mesh of its own.
    float bodyMeshCellSize = 0.05f;
};

class VehicleController : public Behaviour, public PhysicsStepListener {
    SD_COMPONENT(VehicleController, Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    VehicleController();
    ~VehicleController() override;

    /// The on-screen driving controls and the camera that follows this car (set by the scene).
    SD_PROPERTY(Ref<GameObject>, drivingControls);
    SD_PROPERTY(Ref<GameObject>, drivingCamera);
    /// Optional wheel models, moved to their wheels after every step (same order as wheelPositions).
    using WheelModels = std::array<Ref<GameObject>, 4>;
    SD_PROPERTY(WheelModels, wheelModels);
    /// Called after every deforming collision (see the top of this file).
    std::function<void(float)> crashReport;
    /// The sum of every crash report this car has made, whether anyone listened or not.
    float damageTaken() const { return m_damageTaken; }
    /// The car body, in the car's local space; a box over the chassis colliders unless set.
    DeformableMesh bodyMesh;
    VehicleTuning tuning;
    /// Reads the keyboard (off for a car driven only by code).
    SD_PROPERTY(bool, readsKeyboard) = true;

    /// km/h along the car's forward axis; negative when reversing.
    float currentSpeed() const;
    /// Sets the chassis speed along its forward axis, keeping its sideways and vertical motion.
    void setCurrentSpeed(float kmh);
    float topSpeed() const { return m_topSpeed; }
    void setTopSpeed(float kmh);

    /// All four wheels touched the ground in the last physics step.
    bool areAllWheelsGrounded() const { return m_groundedWheels == 4; }
    int groundedWheelCount() const { return m_groundedWheels; }
    bool isWheelGrounded(int wheel) const;

    // Controls from code (on-screen buttons, a gamepad, tests). They stay until changed.
    void setThrottle(float value);
    void setSteer(float value);
    void setBrake(float value);
    void setAirPitch(float value);
    void setAirRoll(float value);
    void setDriverInput(const DriverInput& input);
    const DriverInput& driverInput() const { return m_codeInput; }
    /// Held: full brake and nothing else, whatever the keys and the code ask, until released
    /// (a car whose run is over); once it is slower than `kParkBelowKmh` on all four wheels it
    /// stays where it is.
    void setHeld(bool isHeld) { m_isHeld = isHeld; }
    static constexpr float kParkBelowKmh = 1.5f;
    bool isHeld() const { return m_isHeld; }
    /// What went into the last physics step, keyboard and code together.
    const DriverInput& appliedInput() const { return m_applied; }

    /// Call after changing `tuning` while driving: the wheels are rebuilt at the next step.
    void tuningChanged();
    /// Undoes every dent.
    void repairBody();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onCollisionEnter(const Collision& collision) override;

    void beforePhysicsStep(float dt) override;
    void afterPhysicsStep(float dt) override;
    void physicsBodyRemoved(Rigidbody& body) override;

private:
    void makeVehicle(btRigidBody& chassis);
    void dropVehicle();
    void buildBodyMesh();
    DriverInput gatherInput() const;
    void applyDriving(btRigidBody& chassis, const DriverInput& in, float dt);
    void applyAirControl(btRigidBody& chassis, const DriverInput& in, float dt);
    void placeWheelModels();

    Ref<Rigidbody> m_rigidbody;
    float m_topSpeed = 200.0f;
    // The last speed written and the velocity it gave: read back as written until the body moves.
    float m_writtenSpeed = 0.0f;
    glm::vec3 m_writtenVelocity{NAN};
    DriverInput m_codeInput;
    bool m_isHeld = false;
    float m_damageTaken = 0.0f;
    DriverInput m_applied;
    float m_steer = 0.0f;
    int m_groundedWheels = 0;
    std::array<bool, 4> m_isWheelGrounded{};
    BodyDeformer m_deformer;

    std::unique_ptr<btVehicleRaycaster> m_raycaster;
    std::unique_ptr<btRaycastVehicle> m_vehicle;
    btRigidBody* m_vehicleChassis = nullptr;
    std::uint32_t m_vehicleGeneration = 0;
};

} // namespace engine
