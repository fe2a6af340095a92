#pragma once
// The nearest solid surface in the way of a shape swept through the world, ignoring one object
// (the mover itself), triggers, and surfaces the motion is leaving. Internal to the physics module.

#include "PhysicsBody.h"

#include <bullet/BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine::physics_detail {

class SolidSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SolidSweep(const btCollisionObject* self, const btVector3& from, const btVector3& to, int mask)
        : ClosestConvexResultCallback(from, to), m_self(self), m_motion(to - from) {
        m_collisionFilterGroup = kGroupDynamic;
        m_collisionFilterMask = mask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == m_self || !object->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        if (normal.dot(m_motion) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* m_self;
    btVector3 m_motion;
};

} // namespace engine::physics_detail
