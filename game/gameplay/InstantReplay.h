#pragma once
// InstantReplay: records the run-up, the flight and the landing and plays them back on demand
// from the complete and try-again screens.
//
// Every physics step until the run's outcome it stores the pose of the car and its wheels in a
// ring buffer of the last `recordSeconds`, and for the props (anything on the track that may
// move, fall or vanish) only what changed on that step: a resting prop costs one comparison. A replay runs from a few seconds
// before the car left the lip to its first settle after touching down; it shows the recording on
// a stand-in car (drawn only: no colliders, so nothing on the track sees it), and every prop that
// moved in that time on a drawn-only stand-in of its own, through a track-side
// camera that cuts at take-off and at the landing, with a slow-motion pass over the touchdown.
// It runs on the real clock, so it plays the same behind a slowed-down result screen. Escape, a
// tap or the end button stops it early. It changes nothing: the real car and props stay where
// the physics has them (only their renderers are off meanwhile), no zone, coin, damage or saved
// value is touched.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class MeshRenderer;
class Scene;
class VehicleController;
} // namespace engine

namespace game {

/// A drawn-only copy of `model`'s look (its renderers and those of its children), without
/// colliders or behaviours, under `parent`, at `model`'s local pose and scale.
engine::GameObject& drawnCopy(engine::Scene& scene, const engine::GameObject& model, engine::GameObject* parent);

class InstantReplay : public engine::Behaviour {
    SD_COMPONENT(InstantReplay, engine::Behaviour)

public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    /// The car whose run is recorded, and its controller (for the wheels' contact).
    SD_PROPERTY(engine::Ref<engine::VehicleController>, vehicle, required);
    /// Recorded with the car in this order: its wheel models.
    SD_PROPERTY(std::vector<ObjectRef>, followers);
    /// The stand-in shown during a replay: its root takes the car's pose, its children named
    /// in `ghostFollowers` take the followers' poses (same order; empty entries are skipped).
    SD_PROPERTY(ObjectRef, ghost, required);
    SD_PROPERTY(std::vector<ObjectRef>, ghostFollowers);
    /// What may move, fall or vanish during a run (knocked props, sliding barriers, moving
    /// dressing, coins): recorded on the steps where its pose or its visibility changes.
    SD_PROPERTY(std::vector<ObjectRef>, props);
    /// Parent of the props' stand-ins, made the first time a prop needs one (inactive outside a
    /// replay).
    SD_PROPERTY(ObjectRef, propStandIns);
    /// The track-side camera of the replay (inactive outside one).
    SD_PROPERTY(ObjectRef, replayCamera, required);
    /// The overlay with the end button (inactive outside one).
    SD_PROPERTY(ObjectRef, replayScreen, required);
    /// Screens made see-through and untouchable during a replay (their behaviours keep running).
    SD_PROPERTY(std::vector<ObjectRef>, hiddenScreens);
    /// Objects whose renderers are switched off during a replay (the real car).
    SD_PROPERTY(std::vector<ObjectRef>, hiddenModels);
    /// Objects whose behaviours wait out a replay (the back key: Escape ends the replay).
    SD_PROPERTY(std::vector<ObjectRef>, heldDuringReplay);

    SD_PROPERTY(float, recordSeconds) = 20.0f;
    /// Seconds of run-up shown before the take-off.
    SD_PROPERTY(float, leadIn) = 3.0f;
    /// Playback speed over the touchdown (seconds either side of it) and elsewhere.
    SD_PROPERTY(float, slowMotion) = 0.25f;
    SD_PROPERTY(float, slowMotionReach) = 0.6f;

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    /// Plays the recorded jump; does nothing (but log) without one or while one plays.
    void StartReplay();
    /// Ends the replay and puts everything back as it was.
    void StopReplay();
    bool isReplaying() const { return m_isReplaying; }
    /// Forgets what was recorded: the next step begins a new recording (of another car).
    void restartRecording();
    /// Recorded steps held now (at most `recordSeconds` of them).
    std::size_t recordedSteps() const { return m_count; }

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct PropState {
        Pose pose;
        bool isShown = false;
    };
    struct PropChange {
        std::uint32_t prop = 0; // index in `props`
        PropState state;
    };
    /// One physics step: the car first, then the followers; the props that changed on it.
    struct Step {
        std::vector<Pose> poses;
        std::vector<PropChange> changes;
    };

    const Step& stepAt(std::size_t sinceBegin) const;
    void recordProps(Step& step);
    /// Plays the props' changes forward up to and including step `to`.
    void advanceProps(long long to);
    void startProps(long long from);
    void showProps(std::size_t below, float blend);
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
    /// How each hidden screen's group stood before the replay, put back as it was after it.
    struct GroupLook {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool interactable = true;
    };
    std::vector<GroupLook> m_groupsBefore;

    // The props: their state before the ring's oldest step, and as last recorded.
    std::vector<PropState> m_propsAtOldest;
    std::vector<PropState> m_propsLast;
    // Playback: the props' state after step m_propsStep, the props shown on stand-ins, and the
    // stand-ins (made once, by prop).
    std::vector<PropState> m_propsPlayed;
    long long m_propsStep = -1;
    std::vector<std::uint32_t> m_propsInReplay;
    std::vector<ObjectRef> m_propStandIn;
};

} // namespace game
