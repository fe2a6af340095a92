// One fixed step of a gameplay-sized world: a ramp of a few thousand triangles on a flat ground,
// one car driving at it with the throttle down, 25, 50, 200 or 800 props dropped either side of its
// lane and 30 trigger zones along it. "/ours" steps it through the engine's physics layer (components,
// transform sync, trigger and collision tracking, the vehicle controller); "/bare" builds the
// same world with plain Bullet calls and does the least a game must do besides stepping: drive
// the car, find trigger enters and exits, and read back the poses of moving bodies.
//
// Both restart their world every 250 steps (5 s of game time), outside the timing, so each
// measures the same mix of falling, colliding and sleeping props. Before timing, one such run of
// each side is compared: the car must travel the same distance and the zones see the same number
// of trigger enters, or the pair reports an error instead of a ratio.

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VehicleController.h"

#include <bullet/BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <bullet/BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <bullet/btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kTriggers = 30;
constexpr int kStepsPerRun = 250;
constexpr float kStep = 0.02f;
// The engine's default collider friction.
constexpr float kFriction = 0.6f;
// The collision groups and masks the engine's layer gives scenery, trigger zones and moving
// bodies, so the same pairs meet on both sides.
constexpr int kSceneryGroup = 2, kSceneryMask = 17;
constexpr int kZoneGroup = 8, kZoneMask = 37;
constexpr int kMovingGroup = 1, kMovingMask = 63;

// ---------------------------------------------------------------------------------------------
// The world, as data both sides build from

struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// Quadratic between its ends: z = 70 gives t = 0.5 and a height of 3 m. The slope is zero at z =
// 40, so the car meets no kink at the foot. Past z = 100 the result stays 12 although makeRamp
// ends its mesh there, so props placed further on start more than 12 m up and fall to the flat
// ground.
float rampHeight(float z) {
    if (z < 40.0f) return 0.0f;
    if (z > 100.0f) return 12.0f;
    const float t = (z - 40.0f) / 60.0f;
    return 12.0f * t * t;
}

// A curved ramp 20 m wide rising from z = 40 to 12 m at z = 100, 40 x 120 quads.
Mesh makeRamp() {
    // The vertices go in row by row along z, 41 × 121 of them and shared between neighbouring
    // quads; the second pair of loops then cuts each quad into two triangles, 9600 in total.
    Mesh m;
    const int nx = 40, nz = 120;
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            const float z = 40.0f + 60.0f * static_cast<float>(j) / nz;
            m.vertices.push_back({-10.0f + 20.0f * static_cast<float>(i) / nx, rampHeight(z), z});
        }
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const auto a = static_cast<std::uint32_t>(j * (nx + 1) + i);
            const auto row = static_cast<std::uint32_t>(nx + 1);
            // Vertex (i, j) has index j * 41 + i, so the first quad becomes 0, 41, 1 and 1, 41,
            // 42. This order turns both normals upwards, as in makeGround.
            m.indices.insert(m.indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    return m;
}

Mesh makeGround() {
    const float h = 600.0f;
    return {{{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}}, {0, 2, 1, 1, 2, 3}};
}

struct Prop {
    glm::vec3 position;
    bool isBox;
    glm::vec3 size; // boxes: full size; spheres: radius in x
    float mass;
};

// The seed is fixed, so the same count gives the same props on every call; both worlds depend on
// that to start alike. The sequence of next() calls is part of the result: adding, dropping or
// moving one changes the props that follow.
std::vector<Prop> makeProps(int count) {
    std::vector<Prop> props;
    std::uint32_t seed = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps modulo 2^32 by definition. The upper 24 bits fit a float
        // exactly, so the quotient lies in 0 <= r < 1 and cannot round up to 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // Either side of the car's lane, so that the car's run does not hang on how a prop
        // happens to bounce and both sides' drives can be compared.
        const float side = next() < 0.5f ? -1.0f : 1.0f;
        // x ends up 2.5 to 9 m from the centre line: inside the ramp's half-width of 10 m and
        // outside the car's of 0.9 m.
        const float x = side * (2.5f + 6.5f * next()), z = 200.0f * next();
        Prop p;
        p.isBox = next() < 0.7f;
        // Box edges run from 0.5 to 1.2 m and sphere radii from 0.3 to 0.6 m. The one-argument
        // vec3 copies the radius into y and z too, but both worlds read it from x.
        p.size = p.isBox ? glm::vec3(0.5f + 0.7f * next(), 0.5f + 0.7f * next(), 0.5f + 0.7f * next())
                         : glm::vec3(0.3f + 0.3f * next());
        p.position = {x, rampHeight(z) + 1.0f + 3.0f * next(), z};
        p.mass = 5.0f + 45.0f * next();
        props.push_back(p);
    }
    return props;
}

glm::vec3 triggerPosition(int i) {
    return {i % 2 == 0 ? -4.0f : 4.0f, 1.5f, 7.0f * static_cast<float>(i)};
}
// Full size, not half extents; addTrigger halves it for Bullet.
const glm::vec3 kTriggerSize(6.0f, 3.0f, 2.0f);
const glm::vec3 kCarStart(0.0f, 0.0f, -20.0f);

// ---------------------------------------------------------------------------------------------
// Through our layer

// Counts the trigger enters of one zone.
struct EnterCounter : engine::Behaviour {
    SD_COMPONENT(EnterCounter, engine::Behaviour)

public:
    // Must point at a counter before the first step, because onTriggerEnter dereferences it
    // unchecked. The zones of a world share one counter, so the result is a total over all of
    // them.
    long* enters = nullptr;
    void onTriggerEnter(engine::Collider&) override { ++*enters; }
};

// The zones hold the address of m_enters, so an object of this class has to stay where it was
// built. The engine owns the scene; m_world and m_car are borrowed from it and are valid only as
// long as m_engine is.
class OursWorld {
public:
    explicit OursWorld(int props) : m_props(props) {
        std::filesystem::create_directories(dir());
        engine::EngineConfig config;
        config.persistentDataDir = dir();
        config.inMemoryPrefs = true;
        config.logToStderr = false;
        config.randomSeed = 1;
        m_engine = std::make_unique<engine::Engine>(config);
        build();
    }
    // Ends the engine while the other members, above all the counter the zones point to, still
    // exist. Left to member order, m_enters would go before m_engine.
    ~OursWorld() { m_engine.reset(); }

    // Calls the physics world directly instead of running an engine frame, so that the timing
    // holds the fixed step and no other modules.
    void step() { m_world->fixedStep(kStep); }
    float carDistance() const { return glm::length(m_car->transform().position() - kCarStart); }
    long triggerEnters() const { return m_enters; }

private:
    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() / "stuntdrive-bench-physics";
    }

    void build() {
        using namespace engine;
        Scene& scene = m_engine->activeScene();
        // The mesh data is computed once per process and reused by later worlds; the collision
        // meshes are made from it anew for each world.
        static const Mesh ramp = makeRamp(), ground = makeGround();
        auto& groundObject = scene.createObject("Ground");
        groundObject.addComponent<MeshCollider>(
            CollisionMesh::make(ground.vertices, ground.indices, "ground"));
        auto& rampObject = scene.createObject("Ramp");
        rampObject.addComponent<MeshCollider>(CollisionMesh::make(ramp.vertices, ramp.indices, "ramp"));
        for (const Prop& p : makeProps(m_props)) {
            auto& o = scene.createObject("Prop");
            o.transform().setLocalPosition(p.position);
            o.addComponent<Rigidbody>(p.mass);
            if (p.isBox) {
                o.addComponent<BoxCollider>(p.size);
            } else {
                o.addComponent<SphereCollider>(p.size.x);
            }
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto& zone = scene.createObject("Zone");
            zone.transform().setLocalPosition(triggerPosition(i));
            zone.addComponent<BoxCollider>(kTriggerSize).setIsTrigger(true);
            // The pointer is set straight after the component is added, before any step can report
            // an enter.
            zone.addComponent<EnterCounter>().enters = &m_enters;
        }
        auto& car = scene.createObject("Car");
        car.setTag("PlayerCar");
        car.transform().setLocalPosition(kCarStart);
        car.addComponent<Rigidbody>(1200.0f);
        // The body sits on the car's root and the box on a child, 0.75 m up, so the root's
        // position stays at ground level. BareWorld::addCar rebuilds the same layout from a
        // compound shape.
        auto& chassis = scene.createObject("Chassis", &car);
        chassis.addComponent<BoxCollider>(glm::vec3(1.8f, 0.7f, 4.2f), glm::vec3(0.0f, 0.75f, 0.0f));
        auto& controller = car.addComponent<VehicleController>();
        // The throttle is set once here and kept, with the keyboard out of play, so that runs do
        // not depend on input.
        controller.readsKeyboard = false;
        controller.setThrottle(1.0f);
        m_car = &car;
        m_world = PhysicsWorld::find(*m_engine);
        // Done once everything above exists, so this set-up falls outside the timed steps.
        m_world->syncPending();
    }

    int m_props;
    std::unique_ptr<engine::Engine> m_engine;
    engine::PhysicsWorld* m_world = nullptr;
    engine::GameObject* m_car = nullptr;
    long m_enters = 0;
};

// ---------------------------------------------------------------------------------------------
// Bare Bullet

class BareWorld {
public:
    explicit BareWorld(int props) {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        // In the order the engine's layer puts them into Bullet: colliders without a rigidbody
        // (ground, ramp, zones) as they are placed, then the bodies of rigidbodies (the props,
        // the car) once their colliders have joined them. Bullet's result depends on that order,
        // so both sides run the same simulation.
        addMesh(makeGround());
        addMesh(makeRamp());
        for (int i = 0; i < kTriggers; ++i)
            addTrigger(triggerPosition(i));
        for (const Prop& p : makeProps(props))
            addProp(p);
        addCar();
        m_poses.resize(m_bodies.size());
    }

    // Members declared after m_world, which include the bodies, shapes and vehicle, are destroyed
    // before it. They are therefore taken out of the world here, or it would be left with dangling
    // pointers.
    ~BareWorld() {
        m_world.removeAction(m_vehicle.get());
        // Removal shrinks the array and may move its last element into the gap; counting down
        // keeps the remaining indices valid.
        for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i)
            m_world.removeCollisionObject(m_world.getCollisionObjectArray()[i]);
    }

    void step() {
        // The driver: full throttle, drag.
        const btVector3 v = m_chassis->getLinearVelocity();
        // 7500 N shared by four wheels is 1875 N each. The force is set on the wheels before
        // stepping, because the vehicle is an action that the world updates within the step.
        for (int i = 0; i < 4; ++i) {
            m_vehicle->applyEngineForce(7500.0f / 4.0f, i);
            m_vehicle->setBrake(0.0f, i);
        }
        // Drag grows with the square of the speed: at 20 m/s it is 0.45 * 20 * 20 = 180 N against
        // the motion. Bullet clears applied forces after a step, so it has to be applied again
        // each time.
        m_chassis->applyCentralForce(-v * (0.45f * v.length()));

        // Zero substeps makes Bullet advance by exactly the given time in a single step, without
        // interpolation or a remainder carried over.
        m_world.stepSimulation(kStep, 0, kStep);

        // Trigger enters and exits.
        std::set<std::pair<const void*, const void*>> now;
        btDispatcher& d = m_dispatcher;
        for (int i = 0; i < d.getNumManifolds(); ++i) {
            const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            // A pair counts as a trigger contact when at least one of the two has no contact
            // response; two solid objects are skipped.
            if (a->hasContactResponse() && b->hasContactResponse()) continue;
            // A manifold can hold points that are close but still apart, so a negative distance is
            // required as proof of overlap. One such point is enough.
            for (int p = 0; p < m->getNumContacts(); ++p)
                if (m->getContactPoint(p).getDistance() < 0) {
                    now.insert({a, b});
                    break;
                }
        }
        for (const auto& pair : now)
            if (!m_inside.count(pair)) ++m_enters;
        for (const auto& pair : m_inside)
            if (!now.count(pair)) ++m_exits;
        // The current set becomes the reference for the next step. A pair that stays in contact is
        // found in m_inside and is not counted as an enter again.
        m_inside.swap(now);

        // Poses of moving bodies, for the renderer.
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
            if (m_bodies[i]->isActive()) m_poses[i] = m_bodies[i]->getWorldTransform();
        benchmark::DoNotOptimize(m_poses.data());
    }

    float carDistance() const {
        // Undoes the shift that addCar put on the body's origin, so the result starts at 0 and is
        // measured from the same point as OursWorld's.
        const btVector3 at = m_chassis->getWorldTransform().getOrigin() - kCarCentreOfMass;
        return glm::length(glm::vec3(at.x(), at.y(), at.z()) - kCarStart);
    }
    long triggerEnters() const { return m_enters; }

private:
    // The chassis box sits above a low centre of mass, as the controller sets it up.
    inline static const btVector3 kCarCentreOfMass{0.0f, 0.45f, 0.05f};

    void addMesh(const Mesh& mesh) {
        auto& stored = m_meshes.emplace_back(std::make_unique<Mesh>(mesh));
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(stored->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(stored->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(stored->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(stored->vertices.data());
        part.m_vertexStride = sizeof(glm::vec3);
        auto arrays = std::make_unique<btTriangleIndexVertexArray>();
        arrays->addIndexedMesh(part, PHY_INTEGER);
        // The engine keeps one triangle tree per mesh and places it scaled, at scale 1 here.
        auto tree = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true);
        auto shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), btVector3(1, 1, 1));
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get(), btVector3(0, 0, 0));
        info.m_friction = kFriction;
        auto body = std::make_unique<btRigidBody>(info);
        m_world.addRigidBody(body.get(), kSceneryGroup, kSceneryMask);
        m_arrays.push_back(std::move(arrays));
        m_shapes.push_back(std::move(tree));
        m_shapes.push_back(std::move(shape));
        m_statics.push_back(std::move(body));
    }

    void addProp(const Prop& p) {
        std::unique_ptr<btCollisionShape> shape;
        float smallest;
        if (p.isBox) {
            shape = std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f);
            smallest = std::min({p.size.x, p.size.y, p.size.z}) * 0.5f;
        } else {
            shape = std::make_unique<btSphereShape>(p.size.x);
            smallest = p.size.x;
        }
        btVector3 inertia;
        shape->calculateLocalInertia(p.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.position.x, p.position.y, p.position.z));
        info.m_angularDamping = 1.0f - std::exp(-0.05f);
        info.m_friction = kFriction;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.8f);
        m_world.addRigidBody(body.get(), kMovingGroup, kMovingMask);
        m_bodies.push_back(body.get());
        m_shapes.push_back(std::move(shape));
        m_dynamics.push_back(std::move(body));
    }

    void addTrigger(const glm::vec3& at) {
        auto shape =
            std::make_unique<btBoxShape>(btVector3(kTriggerSize.x, kTriggerSize.y, kTriggerSize.z) * 0.5f);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_STATIC_OBJECT);
        object->getWorldTransform().setOrigin(btVector3(at.x, at.y, at.z));
        object->forceActivationState(ISLAND_SLEEPING);
        m_world.addCollisionObject(object.get(), kZoneGroup, kZoneMask);
        m_shapes.push_back(std::move(shape));
        m_triggers.push_back(std::move(object));
    }

    void addCar() {
        const btVector3 com = kCarCentreOfMass;
        auto box = std::make_unique<btBoxShape>(btVector3(0.9f, 0.35f, 2.1f));
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.75f, 0) - com),
                                box.get());
        // The box's own inertia moved from its centre to the centre of mass, as the engine's
        // layer sums a compound's parts.
        const float mass = 1200.0f;
        const btVector3 d = btVector3(0, 0.75f, 0) - com;
        btVector3 inertia;
        box->calculateLocalInertia(mass, inertia);
        inertia += mass * (btVector3(1, 1, 1) * d.length2() - d * d);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        info.m_friction = kFriction;
        info.m_angularDamping = 1.0f - std::exp(-0.05f);
        info.m_startWorldTransform.setOrigin(btVector3(kCarStart.x, kCarStart.y, kCarStart.z) + com);
        auto chassis = std::make_unique<btRigidBody>(info);
        chassis->setActivationState(DISABLE_DEACTIVATION);
        chassis->setCcdMotionThreshold(0.35f * 0.5f);
        chassis->setCcdSweptSphereRadius(0.35f * 0.8f);
        m_world.addRigidBody(chassis.get(), kMovingGroup, kMovingMask);
        m_chassis = chassis.get();
        m_bodies.push_back(chassis.get());

        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 30.0f;
        tuning.m_suspensionCompression = 3.0f;
        tuning.m_suspensionDamping = 4.0f;
        tuning.m_maxSuspensionTravelCm = 25.0f;
        tuning.m_frictionSlip = 2.2f;
        tuning.m_maxSuspensionForce = 60000.0f;
        m_raycaster = std::make_unique<btDefaultVehicleRaycaster>(&m_world);
        m_vehicle = std::make_unique<btRaycastVehicle>(tuning, m_chassis, m_raycaster.get());
        m_vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            const btVector3 mount(i % 2 == 0 ? -0.8f : 0.8f, 0.58f, i < 2 ? 1.35f : -1.35f);
            m_vehicle
                ->addWheel(mount - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.30f, 0.36f, tuning, i < 2)
                .m_rollInfluence = 0.1f;
        }
        m_world.addAction(m_vehicle.get());
        m_shapes.push_back(std::move(box));
        m_shapes.push_back(std::move(compound));
        m_dynamics.push_back(std::move(chassis));
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    // Holds pointers to the four members above, so it must stay declared after them.
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    std::vector<std::unique_ptr<Mesh>> m_meshes;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> m_arrays;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btRigidBody>> m_statics;
    std::vector<std::unique_ptr<btRigidBody>> m_dynamics;
    std::vector<std::unique_ptr<btCollisionObject>> m_triggers;
    std::vector<btRigidBody*> m_bodies;
    std::vector<btTransform> m_poses;
    btRigidBody* m_chassis = nullptr;
    std::unique_ptr<btVehicleRaycaster> m_raycaster;
    std::unique_ptr<btRaycastVehicle> m_vehicle;
    std::set<std::pair<const void*, const void*>> m_inside;
    long m_enters = 0, m_exits = 0;
};

struct Work {
    float carDistance = 0.0f;
    long triggerEnters = 0;
};

// Builds a fresh world, plays one full run and returns what was reached; the world is gone before
// the caller continues.
template <class World> Work oneRun(int props) {
    World world(props);
    for (int i = 0; i < kStepsPerRun; ++i) world.step();
    return {world.carDistance(), world.triggerEnters()};
}

// Both sides' work in one run, measured once per prop count, or the reason they differ: the car
// drives as far (within 5%), and the props tumbling about fall into about as many zones (within
// 10%: how a sphere rolls off a ramp is not repeatable across two set-ups).
std::string differentWork(int props, Work& ours, Work& bare) {
    // The benchmark library may call a benchmark function several times to settle on an iteration
    // count, and both sides ask for the same prop counts. The cache keeps those calls from
    // repeating two whole runs.
    static std::map<int, std::pair<Work, Work>> measured;
    auto found = measured.find(props);
    if (found == measured.end())
        found = measured.emplace(props, std::pair{oneRun<OursWorld>(props), oneRun<BareWorld>(props)}).first;
    std::tie(ours, bare) = found->second;
    const bool sameDistance = std::abs(ours.carDistance - bare.carDistance) <= 0.05f * bare.carDistance;
    // Integer division, with one enter of slack for small counts: 25 enters in the bare world
    // allow a difference of 2 + 1 = 3.
    const bool sameEnters = std::abs(ours.triggerEnters - bare.triggerEnters) <= bare.triggerEnters / 10 + 1;
    // Tested before the comparison, since two worlds that both stood still would agree with each
    // other. An empty string is the result for a match.
    if (bare.carDistance < 10.0f || bare.triggerEnters == 0) return "the bare world did not move";
    if (sameDistance && sameEnters) return {};
    char text[160];
    std::snprintf(text, sizeof text, "different work: car %.1f m vs %.1f m, %ld vs %ld trigger enters",
                  static_cast<double>(ours.carDistance), static_cast<double>(bare.carDistance), ours.triggerEnters,
                  bare.triggerEnters);
    return text;
}

template <class World> void stepWorld(benchmark::State& state) {
    const int props = static_cast<int>(state.range(0));
    Work ours, bare;
    if (const std::string problem = differentWork(props, ours, bare); !problem.empty())
        return state.SkipWithError(problem.c_str());
    const Work& mine = std::is_same_v<World, OursWorld> ? ours : bare;
    // Both counters come from the cached comparison run, not from the timed steps, which may stop
    // in the middle of a run.
    state.counters["car_m"] = mine.carDistance;
    state.counters["enters"] = static_cast<double>(mine.triggerEnters);
    auto world = std::make_unique<World>(props);
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerRun) {
            state.PauseTiming();
            // The old world is destroyed before the new one is built; a plain assignment would
            // have both alive for a moment.
            world.reset();
            world = std::make_unique<World>(props);
            steps = 0;
            state.ResumeTiming();
        }
        world->step();
        ++steps;
    }
}

void PhysicsStepOurs(benchmark::State& state) {
    stepWorld<OursWorld>(state);
}
void PhysicsStepBare(benchmark::State& state) {
    stepWorld<BareWorld>(state);
}

const bool goals = [] {
    for (const char* props : {"25", "50", "200", "800"})
        bench::ratioGoal(std::string("PhysicsStep/") + props, 1.05);
    return true;
}();

} // namespace

BENCHMARK(PhysicsStepOurs)->Name("PhysicsStep/ours")->Arg(25)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(PhysicsStepBare)->Name("PhysicsStep/bare")->Arg(25)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

SD_BENCH_MAIN()
