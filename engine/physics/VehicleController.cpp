#include "VehicleController.h"

#include "Collider.h"
#include "Collision.h"
#include "PhysicsBody.h"
#include "Rigidbody.h"
#include "SolidSweep.h"
#include "engine/core/Engine.h"

#include <bullet/BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <bullet/btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

SD_PROPERTY_TABLE(VehicleController)

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

constexpr float kMsToKmh = 3.6f;
// Divisor of the crash report: vertices moved x impact speed / this.
constexpr float kCrashReportDivisor = 600000.0f;

// Suspension rays see solid things only: not the car itself, and not trigger volumes.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
        : m_world(world), m_chassis(chassis) {}

    // Bullet's vehicle calls this for a wheel's suspension ray; a null return means the wheel
    // hangs free, and otherwise the result must be filled in, with the hit distance as a fraction
    // of the ray.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        physics_detail::SolidRay callback(&m_chassis, from, to,
                                          physics_detail::kGroupStatic | physics_detail::kGroupDynamic |
                                              physics_detail::kGroupKinematic);
        m_world.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    // Both are borrowed, so the raycaster must go before the chassis leaves the world;
    // dropVehicle() sees to that.
    btDynamicsWorld& m_world;
    const btCollisionObject& m_chassis;
};

// Lands exactly on the target once it is within one step, so the value cannot swing around it:
// from 0.9 towards 1 with a step of 0.2 gives 1, not 1.1.
float moveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

// The stronger of two inputs for one control.
float stronger(float a, float b) {
    // A tie goes to the first argument, but opposite inputs do not cancel: 0.3 and -1 give -1.
    return std::fabs(a) >= std::fabs(b) ? a : b;
}

// Share of the engine's force left at `speed`: all of it up to 95% of the top speed, none at it.
float engineShare(float speed, float top) {
    // Also keeps a top speed of zero from giving any force to a car that is rolling backwards.
    if (!(top > 0.0f)) return 0.0f;
    // With a top speed of 200 the force fades over the last 10 km/h, so 195 leaves half. The fade
    // is at least 1 km/h wide, which avoids a division by zero for tiny top speeds. Moving the
    // other way gives more than 1 before the clamp, hence full force.
    return std::clamp((top - speed) / std::max(1.0f, 0.05f * top), 0.0f, 1.0f);
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// Bullet types, which the header only declares.
VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
    dropVehicle();
}

float VehicleController::currentSpeed() const {
    const Rigidbody* rb = m_rigidbody.get();
    if (!rb) return 0.0f;
    const glm::vec3 v = rb->velocity();
    // Returns the exact number that was set, free of the rounding from km/h to m/s and back, until
    // the velocity changes. The initial NaN equals nothing, so this cannot match before the first
    // write.
    if (v == m_writtenVelocity) return m_writtenSpeed;
    return glm::dot(v, transform().forward()) * kMsToKmh;
}

void VehicleController::setCurrentSpeed(float kmh) {
    Rigidbody* rb = m_rigidbody.get();
    if (!rb || !std::isfinite(kmh)) return;
    const glm::vec3 forward = transform().forward();
    glm::vec3 v = rb->velocity();
    // Only the missing part along the forward axis is added: asking for 90 km/h (25 m/s) while
    // rolling at 10 m/s adds 15 m/s and leaves sideways and vertical motion alone.
    v += forward * (kmh / kMsToKmh - glm::dot(v, forward));
    rb->setVelocity(v);
    m_writtenSpeed = kmh;
    // Read back rather than copied from v, so that the comparison in currentSpeed() is with what
    // the body itself reports.
    m_writtenVelocity = rb->velocity();
}

void VehicleController::setTopSpeed(float kmh) {
    // NaN and infinity are ignored and keep the old limit; a negative value becomes 0, which
    // leaves no forward drive. Reverse has its own limit in the tuning.
    if (!std::isfinite(kmh)) return;
    m_topSpeed = std::max(0.0f, kmh);
}

bool VehicleController::isWheelGrounded(int wheel) const {
    return wheel >= 0 && wheel < 4 && m_isWheelGrounded[static_cast<std::size_t>(wheel)];
}

void VehicleController::setThrottle(float value) {
    m_codeInput.throttle = std::clamp(value, -1.0f, 1.0f);
}
void VehicleController::setSteer(float value) {
    m_codeInput.steer = std::clamp(value, -1.0f, 1.0f);
}
void VehicleController::setBrake(float value) {
    m_codeInput.brake = std::clamp(value, 0.0f, 1.0f);
}
void VehicleController::setAirPitch(float value) {
    m_codeInput.airPitch = std::clamp(value, -1.0f, 1.0f);
}
void VehicleController::setAirRoll(float value) {
    m_codeInput.airRoll = std::clamp(value, -1.0f, 1.0f);
}

void VehicleController::setDriverInput(const DriverInput& input) {
    setThrottle(input.throttle);
    setSteer(input.steer);
    setBrake(input.brake);
    setAirPitch(input.airPitch);
    setAirRoll(input.airRoll);
}

void VehicleController::tuningChanged() {
    // The next beforePhysicsStep() finds no vehicle and builds one from the new values.
    dropVehicle();
}

void VehicleController::repairBody() {
    m_deformer.repair(bodyMesh);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void VehicleController::awake() {
    Rigidbody* rb = getComponent<Rigidbody>();
    // The tuned mass is used only for a body added here; a Rigidbody already on the object keeps
    // its own.
    if (!rb) rb = &gameObject().addComponent<Rigidbody>(tuning.mass);
    m_rigidbody = rb;
    // The car never falls asleep (a parked car must still feel the throttle), keeps its centre of
    // mass low, and has its air drag worked out here rather than as a plain damping.
    rb->setSleepingAllowed(false);
    rb->setCenterOfMass(tuning.centerOfMass);
    rb->setDrag(0.0f);
}

void VehicleController::start() {
    buildBodyMesh();
}

void VehicleController::onEnable() {
    PhysicsWorld::of(gameObject().engine()).addStepListener(*this);
}

void VehicleController::onDisable() {
    if (auto* world = PhysicsWorld::find(gameObject().engine())) world->removeStepListener(*this);
    dropVehicle();
    // No step callbacks arrive while disabled, so the contacts are cleared here instead of staying
    // at their last state.
    m_groundedWheels = 0;
    m_isWheelGrounded.fill(false);
}

void VehicleController::onDestroy() {
    dropVehicle();
}

void VehicleController::buildBodyMesh() {
    if (!bodyMesh.empty()) {
        // A mesh supplied beforehand is kept, and the deformer starts from it.
        m_deformer.reset(bodyMesh);
        return;
    }
    // A box over the car's solid colliders, in the car's local space.
    bool found = false;
    glm::vec3 lo(0.0f), hi(0.0f);
    const Transform& car = transform();
    for (Collider* c : gameObject().getComponentsInChildren<Collider>()) {
        // Colliders that belong to another body, such as one on a child with its own Rigidbody,
        // are not part of the car's shell.
        if (c->isTrigger() || c->attachedRigidbody() != m_rigidbody.get()) continue;
        glm::vec3 min, max;
        c->localBounds(min, max);
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the index choose min or max per axis: corner 5 (binary 101) is max
            // x, min y, max z. All eight are needed because a rotated collider's extremes in car
            // space can lie at any of them.
            const glm::vec3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                                  (corner & 4) ? max.z : min.z);
            const glm::vec3 p = car.inverseTransformPoint(c->transform().transformPoint(local));
            lo = found ? glm::min(lo, p) : p;
            hi = found ? glm::max(hi, p) : p;
            found = true;
        }
    }
    // Without a usable collider a car-sized default box is taken, so there is still a body to
    // dent.
    if (!found) {
        lo = {-0.9f, 0.4f, -2.1f};
        hi = {0.9f, 1.1f, 2.1f};
    }
    bodyMesh = DeformableMesh::box(lo, hi, tuning.bodyMeshCellSize);
    m_deformer.reset(bodyMesh);
}

// ---------------------------------------------------------------------------------------------
// The raycast vehicle

void VehicleController::makeVehicle(btRigidBody& chassis) {
    auto& world = PhysicsWorld::of(gameObject().engine()).bulletWorld();
    btRaycastVehicle::btVehicleTuning wheelTuning;
    wheelTuning.m_suspensionStiffness = tuning.suspensionStiffness;
    wheelTuning.m_suspensionCompression = tuning.dampingCompression;
    wheelTuning.m_suspensionDamping = tuning.dampingRelaxation;
    // Bullet takes the travel in centimetres: 0.25 m becomes 25.
    wheelTuning.m_maxSuspensionTravelCm = tuning.suspensionTravel * 100.0f;
    wheelTuning.m_frictionSlip = tuning.frictionSlip;
    wheelTuning.m_maxSuspensionForce = tuning.maxSuspensionForce;

    m_raycaster = std::make_unique<WheelRaycaster>(world, chassis);
    m_vehicle = std::make_unique<btRaycastVehicle>(wheelTuning, &chassis, m_raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    m_vehicle->setCoordinateSystem(0, 1, 2);
    // The Bullet body's frame sits at the centre of mass; the mounts are given in the car's frame.
    const glm::vec3 com = m_rigidbody->centerOfMass();
    for (std::size_t i = 0; i < 4; ++i) {
        // With the default tuning the front left mount (-0.8, 0.58, 1.35) less the centre of mass
        // (0, 0.45, 0.05) becomes (-0.8, 0.13, 1.30). The last argument marks the first two wheels
        // as front wheels.
        btWheelInfo& wheel = m_vehicle->addWheel(toBt(tuning.wheelPositions[i] - com), btVector3(0, -1, 0),
                                                 btVector3(-1, 0, 0), tuning.suspensionRestLength,
                                                 tuning.wheelRadius, wheelTuning, i < 2);
        wheel.m_rollInfluence = tuning.rollInfluence;
    }
    // The world keeps a plain pointer to the action and runs it in each step, so it has to be
    // removed before the vehicle is freed.
    world.addAction(m_vehicle.get());
    m_vehicleChassis = &chassis;
    // The mounts above are only right for this centre of mass; a later generation means they must
    // be worked out again.
    m_vehicleGeneration = m_rigidbody->bodyGeneration();
}

// May be called repeatedly and at any time, even from the destructor when the engine or its
// physics world is already gone. The order matters: the action leaves the world first, then the
// vehicle is freed, then the raycaster it points to.
void VehicleController::dropVehicle() {
    if (m_vehicle) {
        if (Engine* engine = Engine::currentOrNull())
            if (auto* world = PhysicsWorld::find(*engine)) world->bulletWorld().removeAction(m_vehicle.get());
    }
    m_vehicle.reset();
    m_raycaster.reset();
    m_vehicleChassis = nullptr;
}

void VehicleController::physicsBodyRemoved(Rigidbody& body) {
    // The vehicle holds a reference to the Bullet body, so it cannot outlive the body's removal.
    if (&body == m_rigidbody.get()) dropVehicle();
}

DriverInput VehicleController::gatherInput() const {
    if (m_isHeld) {
        DriverInput held;
        held.brake = 1.0f;
        return held;
    }
    DriverInput in = m_codeInput;
    if (!readsKeyboard) return in;
    const Input& keys = engine::input();
    const float vertical = keys.getAxisRaw("Vertical");
    const float horizontal = keys.getAxisRaw("Horizontal");
    in.throttle = stronger(in.throttle, vertical);
    in.steer = stronger(in.steer, horizontal);
    in.brake = std::max(in.brake, keys.getKey(KeyCode::Space) ? 1.0f : 0.0f);
    in.airPitch = stronger(in.airPitch, vertical);
    in.airRoll = stronger(in.airRoll, horizontal);
    return in;
}

void VehicleController::beforePhysicsStep(float dt) {
    Rigidbody* rb = m_rigidbody.get();
    btRigidBody* chassis = rb ? rb->bulletBody() : nullptr;
    if (!chassis || !rb->isActiveAndEnabled()) {
        dropVehicle();
        return;
    }
    if (m_vehicle && (m_vehicleChassis != chassis || m_vehicleGeneration != rb->bodyGeneration()))
        dropVehicle();
    if (!m_vehicle) makeVehicle(*chassis);

    m_applied = gatherInput();
    // A held car that has all but stopped on its wheels is parked: the brakes of a ray-cast
    // vehicle slip on a steep slope, and a held car must not creep down it into the props.
    if (m_isHeld && m_groundedWheels == 4 && std::fabs(currentSpeed()) < kParkBelowKmh) {
        // Only the sliding goes: the suspension keeps its own bounce.
        chassis->setLinearVelocity(btVector3(0, chassis->getLinearVelocity().getY(), 0));
    }
    applyDriving(*chassis, m_applied, dt);
    if (m_groundedWheels == 0) applyAirControl(*chassis, m_applied, dt);
}

void VehicleController::applyDriving(btRigidBody& chassis, const DriverInput& in, float dt) {
    const float speed = currentSpeed();
    float engineForce = 0.0f, brakeForce = 0.0f;
    if (in.throttle > 0.0f) {
        // Throttle against the direction of travel brakes until the car is within 2 km/h of
        // standstill, then drives. The margin keeps small speed changes around zero from flipping
        // between the two.
        if (speed < -2.0f) {
            brakeForce = in.throttle * tuning.maxBrakeForce;
        } else {
            engineForce = in.throttle * tuning.maxEngineForce * engineShare(speed, m_topSpeed);
        }
    } else if (in.throttle < 0.0f) {
        if (speed > 2.0f) {
            brakeForce = -in.throttle * tuning.maxBrakeForce;
        } else {
            engineForce = in.throttle * tuning.maxReverseForce * engineShare(-speed, tuning.reverseTopSpeed);
        }
    }
    if (in.brake > 0.0f) {
        // The larger demand counts, not the sum, so the total stays within maxBrakeForce; the
        // brake also cuts the engine.
        brakeForce = std::max(brakeForce, in.brake * tuning.maxBrakeForce);
        engineForce = 0.0f;
    }
    // Rolling resistance and engine braking slow a car that nothing drives.
    if (engineForce == 0.0f && brakeForce == 0.0f) brakeForce = tuning.rollingResistance;

    // At speed the lock is kept to what the tyres can hold, so that a full turn of the wheel
    // corners hard instead of spinning the car: a turn of radius wheelbase / tan(angle) at v
    // needs v² tan(angle) / wheelbase of sideways grip.
    m_steer = moveTowards(m_steer, in.steer, tuning.steerRate * dt);
    // The floor of 0.5 m keeps steering possible if the tuned axles are placed almost on top of
    // each other.
    const float wheelbase =
        std::max(0.5f, std::fabs(tuning.wheelPositions[0].z - tuning.wheelPositions[2].z));
    const float forwardSpeed = speed / kMsToKmh;
    // With the default tuning, 20 m/s allows atan(34.4 / 400), about 4.9 degrees, while 5 m/s
    // would allow 54 and the 32 degree lock decides. The small floor avoids dividing by zero at
    // rest.
    const float holdable =
        std::atan(tuning.steerGrip * 9.81f * wheelbase / std::max(forwardSpeed * forwardSpeed, 1e-3f));
    const float steerAngle = std::min(glm::radians(tuning.maxSteerAngle), holdable);

    for (int i = 0; i < 4; ++i) {
        m_vehicle->applyEngineForce(engineForce / 4.0f, i);
        // Bullet's brake is the most impulse the wheel's rolling friction may give in a step.
        m_vehicle->setBrake(brakeForce / 4.0f * dt, i);
        m_vehicle->setSteeringValue(i < 2 ? m_steer * steerAngle : 0.0f, i);
    }

    const btVector3 v = chassis.getLinearVelocity();
    const float vLength = v.length();
    // Multiplying v by its length makes the drag grow with the square of the speed: 0.45 at 30 m/s
    // gives 405 N.
    btVector3 force = -v * (tuning.airDrag * vLength);
    if (m_groundedWheels > 0) {
        // Downforce presses along the car's own up axis, so on a slope or a banked road it still
        // pushes towards the surface.
        const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
        force -= up * (tuning.downforce * forwardSpeed * forwardSpeed);
    }
    chassis.applyCentralForce(force);
}

void VehicleController::applyAirControl(btRigidBody& chassis, const DriverInput& in, float dt) {
    const btMatrix3x3& basis = chassis.getWorldTransform().getBasis();
    btVector3 local = chassis.getAngularVelocity() * basis; // world → car axes
    auto spin = [&](btScalar& axis, float input, float acceleration) {
        if (input != 0.0f) {
            // With a limit of 3.5, a spin of 3.45 that would pass it stays at 3.45, whereas a spin
            // of 5 from a crash can still be steered down.
            const float next = axis + input * acceleration * dt;
            // Input spins the car up to the limit, never past it; it always slows a spin down.
            if (std::fabs(next) <= tuning.maxAirSpin || std::fabs(next) < std::fabs(axis)) axis = next;
        } else {
            // The floor at zero stops a long step from reversing the spin.
            axis *= std::max(0.0f, 1.0f - tuning.airSpinDamping * dt);
        }
    };
    spin(local[0], in.airPitch, tuning.airPitchAcceleration); // about the right axis: nose down
    spin(local[2], -in.airRoll, tuning.airRollAcceleration);  // about the forward axis
    // The component about the car's up axis goes back unchanged: the player has no control over
    // yaw in the air.
    chassis.setAngularVelocity(basis * local);
}

void VehicleController::afterPhysicsStep(float) {
    // No vehicle took part in this step, so earlier contacts must not linger.
    if (!m_vehicle) {
        m_groundedWheels = 0;
        m_isWheelGrounded.fill(false);
        return;
    }
    m_groundedWheels = 0;
    for (int i = 0; i < 4; ++i) {
        const bool grounded = m_vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
        m_isWheelGrounded[static_cast<std::size_t>(i)] = grounded;
        m_groundedWheels += grounded ? 1 : 0;
    }
    placeWheelModels();
}

// Needs a live vehicle, which afterPhysicsStep() has checked.
void VehicleController::placeWheelModels() {
    const glm::quat carRotation = transform().rotation();
    for (int i = 0; i < 4; ++i) {
        GameObject* model = wheelModels[static_cast<std::size_t>(i)].get();
        if (!model) continue;
        // Brings the wheel's world transform up to date from the chassis pose after the step; its
        // origin is read below.
        m_vehicle->updateWheelTransform(i, false);
        const btWheelInfo& wheel = m_vehicle->getWheelInfo(i);
        // Read from right to left: the wheel rolls about its axle, then steers about the car's up
        // axis, then turns with the car. Another order would tilt the axle as the wheel rolls.
        const glm::quat rotation = carRotation * glm::angleAxis(wheel.m_steering, glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(wheel.m_rotation, glm::vec3(1, 0, 0));
        physics_detail::setWorldPose(model->transform(),
                                     {toGlm(m_vehicle->getWheelTransformWS(i).getOrigin()), rotation});
    }
}

// ---------------------------------------------------------------------------------------------
// Crashes

void VehicleController::onCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty()) return;
    // How hard the two met: the part of their closing speed along the contact normal.
    float impactSpeed = 0.0f;
    for (const auto& c : collision.contacts)
        impactSpeed = std::max(impactSpeed, std::fabs(glm::dot(collision.relativeVelocity, c.normal)));
    if (impactSpeed < tuning.deformation.minImpactSpeed) return;

    const Transform& car = transform();
    const glm::quat toCar = glm::inverse(car.rotation());
    int displaced = 0;
    for (const auto& c : collision.contacts) {
        // The normal points from what was hit towards the car: the body is pushed in along it.
        displaced += m_deformer.dent(bodyMesh, car.inverseTransformPoint(c.point), toCar * c.normal,
                                     impactSpeed, tuning.deformation);
    }
    if (displaced == 0) return;
    m_deformer.finish(bodyMesh);
    const float report =
        static_cast<float>(displaced) * glm::length(collision.relativeVelocity) / kCrashReportDivisor;
    m_damageTaken += report;
    if (crashReport) crashReport(report);
}

} // namespace engine
