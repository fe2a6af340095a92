#pragma once
// The nearest solid surface in the way of a swept shape or a ray, ignoring one object (the mover
// itself) and triggers. Internal to the physics module.

#include "PhysicsBody.h"

#include <bullet/BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <bullet/BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine::physics_detail {

inline bool isSolidOtherThan(const btBroadphaseProxy* proxy, const btCollisionObject* self) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && object->hasContactResponse();
}

/// A sweep that also passes by surfaces the motion is leaving.

class SolidSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SolidSweep(const btCollisionObject* self, const btVector3& from, const btVector3& to, int mask)
        : ClosestConvexResultCallback(from, to), m_self(self), m_motion(to - from) {
        m_collisionFilterGroup = kGroupDynamic;
        m_collisionFilterMask = mask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return isSolidOtherThan(proxy, m_self) && ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(m_motion) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* m_self;
    btVector3 m_motion;
};

class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRay(const btCollisionObject* self, const btVector3& from, const btVector3& to, int mask)
        : ClosestRayResultCallback(from, to), m_self(self) {
        m_collisionFilterGroup = kGroupDynamic;
        m_collisionFilterMask = mask;
        // Bullet's default ray test loses precision against large shapes (a floor hundreds of
        // metres across), which would make wheels and feet jitter.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return isSolidOtherThan(proxy, m_self) && ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* m_self;
};

} // namespace engine::physics_detail
