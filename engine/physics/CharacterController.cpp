#include "CharacterController.h"

#include "PhysicsBody.h"
#include "PhysicsWorld.h"
#include "SolidSweep.h"
#include "engine/core/Engine.h"

#include <bullet/btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

SD_PROPERTY_TABLE(CharacterController)

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

constexpr int kSweepMask = physics_detail::kGroupStatic | physics_detail::kGroupDynamic |
                           physics_detail::kGroupKinematic | physics_detail::kGroupCharacter;

// Sums how far the capsule sits inside solid things, as the push that gets it out.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject* self) : m_self(self) {
        m_collisionFilterGroup = physics_detail::kGroupDynamic;
        m_collisionFilterMask = kSweepMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return physics_detail::isSolidOtherThan(proxy, m_self) &&
               ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but not touching; only a negative distance is
        // an overlap.
        if (point.getDistance() >= 0) return 0;
        const bool selfIsA = a->getCollisionObject() == m_self;
        const btCollisionObject* other = selfIsA ? b->getCollisionObject() : a->getCollisionObject();
        if (!other->hasContactResponse()) return 0;
        // Bullet's normal points from B towards A.
        btVector3 out = selfIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        // The negated distance is the depth. Contacts add up, so four points each 0.01 deep on one
        // face give a push of 0.04; recoverFromPenetration() limits the total.
        push += toGlm(out) * -point.getDistance();
        return 0;
    }
    glm::vec3 push{0.0f};

private:
    const btCollisionObject* m_self;
};

} // namespace

CharacterController::CharacterController() {
    // Half the height up, which puts the capsule's lower end at the object's origin.
    setCenter({0.0f, m_height * 0.5f, 0.0f});
}

CharacterController::~CharacterController() = default;

void CharacterController::setRadius(float radius) {
    m_radius = std::max(0.01f, std::fabs(radius));
    // Sweeps use their own cached capsule; unless it is dropped here they would go on with the old
    // size.
    m_sweepShape.reset();
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    // The floor of 0.02 is twice the smallest radius.
    m_height = std::max(0.02f, std::fabs(height));
    m_sweepShape.reset();
    shapeChanged();
}

void CharacterController::setWalkInput(float forward, float turn) {
    // x holds forward and y holds turn. The values stay in force until the next call or
    // clearWalkInput().
    m_walkInput = glm::vec2(std::clamp(forward, -1.0f, 1.0f), std::clamp(turn, -1.0f, 1.0f));
}

void CharacterController::clearWalkInput() {
    m_walkInput.reset();
}

void CharacterController::localBounds(glm::vec3& min, glm::vec3& max) const {
    const glm::vec3 half(m_radius, std::max(m_radius, m_height * 0.5f), m_radius);
    min = center() - half;
    max = center() + half;
}

std::unique_ptr<btCollisionShape> CharacterController::createShape(const glm::vec3&, bool) const {
    // The character keeps its size whatever the object's scale: walking code is tuned to it.
    return std::make_unique<btCapsuleShape>(m_radius, std::max(0.0f, m_height - 2.0f * m_radius));
}

// Built on first use after a size change, with the same dimensions as createShape() so that sweeps
// and contact tests agree. Bullet's height leaves out the caps: height 1.8 and radius 0.3 give a
// cylinder of 1.2.
btConvexShape& CharacterController::sweepShape() {
    if (!m_sweepShape)
        m_sweepShape = std::make_unique<btCapsuleShape>(m_radius, std::max(0.0f, m_height - 2.0f * m_radius));
    return *m_sweepShape;
}

glm::vec3 CharacterController::capsuleCentre() const {
    // The centre offset is added in world axes, without the object's rotation or scale; placeAt()
    // undoes exactly this sum.
    return transform().position() + center();
}

void CharacterController::placeAt(const glm::vec3& capsuleCentre) {
    transform().setPosition(capsuleCentre - center());
    // The Bullet object is moved along at once, because a contact test later in the same move
    // reads its transform.
    if (btCollisionObject* self = bulletObject()) {
        btTransform t = self->getWorldTransform();
        t.setOrigin(toBt(capsuleCentre));
        self->setWorldTransform(t);
    }
}

CharacterController::SweepResult CharacterController::sweep(const glm::vec3& from, const glm::vec3& motion) {
    SweepResult result;
    const float length = glm::length(motion);
    // Too short a motion counts as no hit, which also keeps callers clear of a direction that
    // cannot be normalised.
    if (length < 1e-6f) return result;
    auto* world = PhysicsWorld::find(gameObject().engine());
    if (!world) return result;
    const btVector3 a = toBt(from), b = toBt(from + motion);
    physics_detail::SolidSweep callback(bulletObject(), a, b, kSweepMask);
    // Identity rotation at both ends keeps the capsule upright however the object is turned.
    btTransform start(btQuaternion::getIdentity(), a), end(btQuaternion::getIdentity(), b);
    world->bulletWorld().convexSweepTest(&sweepShape(), start, end, callback, 0.0f);
    if (!callback.hasHit()) return result;
    result.hit = true;
    // The fraction runs from 0 to 1 along the motion: a hit at 0.25 of a 2 m sweep is 0.5 m away.
    result.distance = callback.m_closestHitFraction * length;
    result.normal = glm::normalize(toGlm(callback.m_hitNormalWorld));
    result.point = toGlm(callback.m_hitPointWorld);
    return result;
}

bool CharacterController::isWalkableUnder(const glm::vec3& point, const glm::vec3& normal) {
    // The capsule's round bottom meets a ledge's edge at a slant; what counts is the surface just
    // past that edge (away from the capsule), looked at from straight above.
    glm::vec3 away(-normal.x, 0.0f, -normal.z);
    // Looks 2 cm past the edge; with a vertical normal there is no sideways direction and the
    // point itself is used.
    const glm::vec3 at =
        point + (glm::dot(away, away) > 1e-8f ? glm::normalize(away) * 0.02f : glm::vec3(0.0f));
    auto* world = PhysicsWorld::find(gameObject().engine());
    if (!world) return false;
    const btVector3 from = toBt(at + glm::vec3(0.0f, 0.05f, 0.0f)),
                    to = toBt(at - glm::vec3(0.0f, 0.05f, 0.0f));
    // The ray spans 5 cm above to 5 cm below the point, so a surface further down does not count
    // as support.
    physics_detail::SolidRay callback(bulletObject(), from, to, kSweepMask);
    world->bulletWorld().rayTest(from, to, callback);
    return callback.hasHit() &&
           callback.m_hitNormalWorld.normalized().y() >= std::cos(glm::radians(slopeLimit));
}

// Each pass travels up to a surface and carries the rest of the motion along it, at most four
// times. Collision bits are added to `flags`, so those set earlier survive.
glm::vec3 CharacterController::slide(glm::vec3 position, const glm::vec3& motion, int& flags) {
    const float minWalkableY = std::cos(glm::radians(slopeLimit));
    glm::vec3 remaining = motion;
    for (int i = 0; i < 4; ++i) {
        const float length = glm::length(remaining);
        if (length < 1e-5f) break;
        const glm::vec3 direction = remaining / length;
        const SweepResult hit = sweep(position, remaining);
        if (!hit.hit) {
            position += remaining;
            break;
        }
        // Stops a skin width short of the surface so the next sweep does not start in contact.
        // When already inside that gap the travel is 0, not a step backwards.
        const float travel = std::max(0.0f, hit.distance - skinWidth);
        position += direction * travel;
        glm::vec3 normal = hit.normal;
        if (normal.y < minWalkableY) {
            // A wall, a ceiling or a slope too steep to climb: slide along it, never up it.
            flags |= normal.y < -0.3f ? kCollidedAbove : kCollidedSides;
            if (motion.y <= 0.0f || normal.y < 0.0f) {
                // With its vertical part kept, a steep slope's normal would turn sideways motion
                // into a climb.
                normal.y = 0.0f;
                // A flat ceiling has no sideways part left, so there is no direction to slide in.
                if (glm::dot(normal, normal) < 1e-6f) break;
                normal = glm::normalize(normal);
            }
        } else {
            flags |= kCollidedBelow;
        }
        glm::vec3 left = direction * (length - travel);
        // Takes out the part heading into the surface. With 0.6 m left at 45 degrees to a wall
        // whose normal is (-1, 0, 0), (0.424, 0, 0.424) becomes (0, 0, 0.424). A walkable slope
        // keeps its tilted normal, so there the result leads uphill.
        left -= glm::dot(left, normal) * normal;
        // Never turn back against the asked-for motion (that is how corners make characters jitter).
        if (glm::dot(left, motion) <= 0.0f) break;
        remaining = left;
    }
    return position;
}

glm::vec3 CharacterController::recoverFromPenetration(glm::vec3 position) {
    auto* world = PhysicsWorld::find(gameObject().engine());
    btCollisionObject* self = bulletObject();
    if (!world || !self) return position;
    for (int i = 0; i < 4; ++i) {
        // The contact test works from the object's own transform, so every pass has to place it
        // first. The push of the last pass is only returned; the caller places it.
        placeAt(position);
        PenetrationCallback callback(self);
        world->bulletWorld().contactTest(self, callback);
        if (glm::dot(callback.push, callback.push) < 1e-8f) break;
        // Out of overlaps gently: a body pressing into the character moves it a little per pass.
        glm::vec3 push = callback.push;
        const float length = glm::length(push);
        // At most 0.2 m per pass, hence 0.8 m over the four passes of one move.
        if (length > 0.2f) push *= 0.2f / length;
        position += push;
    }
    return position;
}

int CharacterController::move(const glm::vec3& motion) {
    auto& world = PhysicsWorld::of(gameObject().engine());
    world.syncPending();
    int flags = kCollidedNone;
    glm::vec3 position = capsuleCentre();
    if (!bulletObject()) {
        // Not in the world (disabled, or no shape): nothing to collide with.
        placeAt(position + motion);
        m_flags = flags;
        return flags;
    }
    const float minWalkableY = std::cos(glm::radians(slopeLimit));
    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    // Remembered here because the flag is cleared before the downward sweep, which still needs the
    // old value.
    const bool wasGrounded = m_isGrounded;

    // Up by a step's height first, so that a low ledge is walked onto rather than into.
    float raised = 0.0f;
    if (wasGrounded && stepOffset > 0.0f && glm::dot(horizontal, horizontal) > 1e-10f) {
        const SweepResult up = sweep(position, {0.0f, stepOffset, 0.0f});
        // Under a low ceiling the lift is smaller than stepOffset; the amount really gained is
        // what has to be taken back below.
        raised = up.hit ? std::max(0.0f, up.distance - skinWidth) : stepOffset;
        position.y += raised;
    }

    position = slide(position, horizontal, flags);

    if (motion.y > 0.0f) {
        const SweepResult up = sweep(position, {0.0f, motion.y, 0.0f});
        if (up.hit) flags |= kCollidedAbove;
        position.y += up.hit ? std::max(0.0f, up.distance - skinWidth) : motion.y;
    }

    // Down again: the step height, the fall, and (while walking on the ground) a little more to
    // follow the ground down a slope instead of running off it.
    const float drop = raised + std::max(0.0f, -motion.y);
    // With stepOffset 0.3, a full lift and a fall of 0.02, drop is 0.32 and the sweep reaches
    // 0.62. A rising motion gets no snap, so a jump is not pulled back to the ground.
    const float snap = (wasGrounded && motion.y <= 0.0f) ? stepOffset : 0.0f;
    m_isGrounded = false;
    if (drop + snap > 0.0f) {
        const SweepResult down = sweep(position, {0.0f, -(drop + snap), 0.0f});
        if (!down.hit) {
            // Nothing within reach: only the real drop is applied, not the snap, and the character
            // is now airborne.
            position.y -= drop;
        } else if (down.normal.y >= minWalkableY ||
                   (down.normal.y > 0.0f && isWalkableUnder(down.point, down.normal))) {
            position.y -= std::max(0.0f, down.distance - skinWidth);
            m_isGrounded = true;
            flags |= kCollidedBelow;
        } else {
            // Steep ground underfoot: drop onto it and slide down the rest of the fall.
            const float travel = std::min(drop, std::max(0.0f, down.distance - skinWidth));
            position.y -= travel;
            if (drop - travel > 0.0f) position = slide(position, {0.0f, -(drop - travel), 0.0f}, flags);
            flags |= kCollidedSides;
        }
    }

    // Sweeps only stop new contact; this deals with bodies that already overlap the capsule.
    position = recoverFromPenetration(position);
    placeAt(position);
    m_flags = flags;
    return flags;
}

void CharacterController::update() {
    float turn = m_walkInput ? m_walkInput->y : 0.0f;
    float mouseDegrees = 0.0f;
    if (readsInput) {
        const Input& in = input();
        // Clamped after adding, so scripted input and a held key together turn no faster than
        // either at full.
        turn = std::clamp(turn + in.getAxisRaw("Horizontal"), -1.0f, 1.0f);
        // Mouse movement is already an amount per frame, so unlike the key turn it is not scaled
        // by the frame time.
        if (in.getMouseButton(1)) mouseDegrees = in.getAxisRaw("Mouse X") * mouseTurnSpeed;
    }
    const float degrees = turn * turnSpeed * static_cast<float>(time().deltaTime()) + mouseDegrees;
    if (degrees == 0.0f) return;
    Transform& t = transform();
    // Multiplying from the left turns about the world's vertical axis, even when the object is
    // tilted.
    t.setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * t.rotation());
}

void CharacterController::fixedUpdate() {
    const float dt = static_cast<float>(time().fixedDeltaTime());
    float forward = m_walkInput ? m_walkInput->x : 0.0f;
    bool isRunning = false;
    if (readsInput) {
        const Input& in = input();
        forward = std::clamp(forward + in.getAxisRaw("Vertical"), -1.0f, 1.0f);
        isRunning = in.getKey(KeyCode::LeftShift) || in.getKey(KeyCode::RightShift);
    }
    glm::vec3 heading = transform().forward();
    heading.y = 0.0f;
    // Looking straight up or down leaves no horizontal heading, so world +Z stands in.
    heading = glm::dot(heading, heading) > 1e-8f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
    const glm::vec3 walk = heading * forward * (isRunning ? runSpeed : walkSpeed);

    // Only gravity's vertical part is used. At -9.81 with 0.02 s steps, a fall speed of -1 becomes
    // about -1.196 after one airborne step, and it is held at -50.
    const float gravity = PhysicsWorld::of(gameObject().engine()).gravity().y;
    // On the ground a small downward speed keeps the character pressed to it.
    m_fallSpeed = m_isGrounded ? -1.0f : std::max(m_fallSpeed + gravity * dt, -50.0f);

    const glm::vec3 before = transform().position();
    move((walk + glm::vec3(0.0f, m_fallSpeed, 0.0f)) * dt);
    // Taken from the distance really covered, so walking against a wall gives no speed into it,
    // while step-ups and pushes out of overlaps do show.
    m_velocity = (transform().position() - before) / dt;
    if (m_isGrounded) m_fallSpeed = 0.0f;
}

} // namespace engine
