#pragma once
// InstantReplay: records the run-up, the flight and the landing and plays them back on demand
// from the complete and try-again screens.
//
// Every physics step until the run's outcome it stores the pose of the car, its wheels and the
// moving props in a ring buffer of the last `recordSeconds`. A replay runs from a few seconds
// before the car left the lip to its first settle after touching down; it shows the recording on
// a stand-in car (drawn only: no colliders, so nothing on the track sees it) through a track-side
// camera that cuts at take-off and at the landing, with a slow-motion pass over the touchdown.
// It runs on the real clock, so it plays the same behind a slowed-down result screen. Escape, a
// tap or the end button stops it early. It changes nothing: the real car stays where it is, no
// zone, coin, damage or saved value is touched.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <vector>

namespace engine {
class MeshRenderer;
class VehicleController;
} // namespace engine

namespace game {

class InstantReplay : public engine::Behaviour {
    SD_COMPONENT(InstantReplay, engine::Behaviour)

public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    /// The car whose run is recorded, and its controller (for the wheels' contact).
    engine::Ref<engine::VehicleController> vehicle;
    /// Recorded with the car in this order: its wheel models, then the moving props.
    std::vector<ObjectRef> followers;
    /// The stand-in shown during a replay: its root takes the car's pose, its children named
    /// in `ghostFollowers` take the followers' poses (same order; empty entries are skipped).
    ObjectRef ghost;
    std::vector<ObjectRef> ghostFollowers;
    /// The track-side camera of the replay (inactive outside one).
    ObjectRef replayCamera;
    /// The overlay with the end button (inactive outside one).
    ObjectRef replayScreen;
    /// Screens made see-through and untouchable during a replay (their behaviours keep running).
    std::vector<ObjectRef> hiddenScreens;
    /// Objects whose renderers are switched off during a replay (the real car).
    std::vector<ObjectRef> hiddenModels;
    /// Objects whose behaviours wait out a replay (the back key: Escape ends the replay).
    std::vector<ObjectRef> heldDuringReplay;

    float recordSeconds = 20.0f;
    /// Seconds of run-up shown before the take-off.
    float leadIn = 3.0f;
    /// Playback speed over the touchdown (seconds either side of it) and elsewhere.
    float slowMotion = 0.25f;
    float slowMotionReach = 0.6f;

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    /// Plays the recorded jump; does nothing (but log) without one or while one plays.
    void StartReplay();
    /// Ends the replay and puts everything back as it was.
    void StopReplay();
    bool isReplaying() const { return m_isReplaying; }
    /// Recorded steps held now (at most `recordSeconds` of them).
    std::size_t recordedSteps() const { return m_count; }

    static void bindMethods(engine::MethodTable& t);
    static void bindProperties(engine::PropertyTable& t);

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    /// One physics step: the car first, then the followers.
    using Step = std::vector<Pose>;

    const Step& stepAt(std::size_t sinceOldest) const;
    void show(double at);
    void placeCamera(double at, const glm::vec3& carPosition);
    void setHidden(bool isHidden);

    std::vector<Step> m_ring;
    std::size_t m_next = 0;
    std::size_t m_count = 0;
    // Step numbers since the recording began (the ring's oldest step is m_total - m_count).
    std::size_t m_total = 0;
    long long m_takeOff = -1;
    long long m_landing = -1;
    long long m_settle = -1;
    bool m_wasGrounded = true;
    bool m_isReplaying = false;
    double m_cursor = 0.0; // playback position, in steps since the recording began
    double m_end = 0.0;
    std::vector<engine::Ref<engine::Component>> m_switchedOff;
};

} // namespace game
