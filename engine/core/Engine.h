#pragma once
// Engine: one object models one running process of the game. It owns the clocks, input, the
// preference store, the log, the scenes and their objects, timed calls and routines, and the
// modules that later layers plug in (physics, rendering, audio, networking). Making an Engine
// resets every process-wide static, so each test starts as a fresh process would.
//
// The frame is the table kFrameSchedule (FramePhase.h, which says what each phase does);
// Engine::step walks it in order.

#include "Application.h"
#include "Component.h"
#include "FramePhase.h"
#include "FrameStats.h"
#include "FrameTimer.h"
#include "GameObject.h"
#include "Input.h"
#include "Log.h"
#include "Prefs.h"
#include "RoutineRunner.h"
#include "Scene.h"
#include "SceneOverrides.h"
#include "Scheduler.h"
#include "Time.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// A part of the engine that takes part in the frame (physics, rendering, audio, networking).
/// Each hook belongs to one phase of kFrameSchedule.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// WindowEvents: the window's events become input.
    virtual void pollEvents() {}
    /// ModuleBegin.
    virtual void beginFrame() {}
    /// FixedSteps: after the fixedUpdate pass of each fixed step.
    virtual void fixedStep(double /*dt*/) {}
    /// UiEvents: the UI takes this frame's pointer and keys and runs its controls' events.
    virtual void uiEvents() {}
    /// Before Render: whether this module draws a picture this frame.
    virtual bool drawsThisFrame() const { return false; }
    /// Render.
    virtual void render() {}
    /// Gui: around the onGUI pass.
    virtual void beginGui() {}
    virtual void endGui() {}
    /// ModuleEnd.
    virtual void endFrame() {}
    virtual void sceneWillUnload(Scene&) {}
    virtual void sceneLoaded(Scene&) {}
    /// A component is about to be destroyed (physics drops its body, for instance).
    virtual void componentDestroyed(Component&) {}
    /// A component starts or stops being live (enabled on an active object; destroyed ones
    /// stop first). Modules keep their registries from this, so no frame has to search the
    /// scene. A module added late hears of every component already live.
    virtual void componentLive(Component&, bool /*isLive*/) {}
};

struct EngineConfig {
    /// Where the game keeps what it writes; empty: $STUNTDRIVE_DATA_DIR, else the XDG data home.
    std::filesystem::path persistentDataDir;
    /// The installed resources; empty: $STUNTDRIVE_RESOURCES, else the build's resources folder.
    std::filesystem::path resourcesDir;
    std::optional<std::uint32_t> randomSeed;
    bool logToStderr = true;
    /// The least severe level the console shows (warnings and errors unless asked for more).
    LogLevel consoleLevel = LogLevel::Warning;
    std::filesystem::path logFile;
    /// More sinks, attached before anything is logged (tests capture start-up lines this way).
    std::vector<std::shared_ptr<LogSink>> logSinks;
    /// Keep the preference store in memory only (benchmarks).
    bool inMemoryPrefs = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull() { return s_current; }

    /// Runs one frame that lasted `realDeltaSeconds`: every phase of kFrameSchedule in order
    /// (FramePhase.h). UI events run before LateUpdate, so a click's handler sees the frame's
    /// updates and late updates see what the handler did.
    void step(double realDeltaSeconds);
    /// The phase running now (Clocks between frames).
    FramePhase currentPhase() const { return m_phase; }
    /// Whether a module draws a picture in this frame (known from the Render phase on).
    bool isPictureFrame() const { return m_isPictureFrame; }
    /// Whether this frame is to be drawn, as far as is known now: what only shows in a picture
    /// (falling snow, a turning sky) is worked out from the clock when this says so.
    bool isPictureDue() const;
    void runFrames(int frames, double realDeltaSeconds);
    /// Times the frames from now on (benchmarks, profiling); none stops timing. The timer must
    /// outlive its use or be taken back before it goes.
    void setFrameTimer(FrameTimer* timer);
    FrameTimer* frameTimer() const { return FrameTimer::active(); }
    /// How long frames take on the wall clock (--frame-stats, the F3 figures).
    FrameStats& frameStats() { return m_frameStats; }

    Time& time() { return m_time; }
    Input& input() { return m_input; }
    Prefs& prefs() { return *m_prefs; }
    Log& log() { return m_log; }
    SceneManager& scenes() { return m_scenes; }
    Application& application() { return m_application; }
    Random& random() { return m_random; }
    Resources& resources() { return m_resources; }
    Scheduler& scheduler() { return m_scheduler; }
    RoutineRunner& routines() { return m_routines; }

    /// Replays a timeline: its commands run at the start of their frames.
    /// A "waitfor" that runs out ends the run with a failing exit status.
    void setInputTimeline(InputTimeline timeline);
    InputTimeline* inputTimeline() { return m_timeline ? &*m_timeline : nullptr; }
    /// What else a timeline's "waitfor" may find its text in (the UI's visible texts).
    void addTimelineProbe(InputTimeline::TextProbe probe) { m_timelineProbes.push_back(std::move(probe)); }
    /// Field values set on every scene once its builder has made it, before it wakes
    /// (--scene-overrides); none sets nothing.
    void setSceneOverrides(std::optional<SceneOverrides> overrides) { m_sceneOverrides = std::move(overrides); }
    /// Extra timeline commands ("click NAME" from the UI layer, for instance).
    void addTimelineCommand(std::string verb, InputTimeline::Command command);

    template <class M, class... Args>
    M& addModule(Args&&... args) {
        // A module that takes its Engine gets it when it is made.
        std::unique_ptr<M> module;
        if constexpr (std::is_constructible_v<M, Engine&, Args&&...>) {
            module = std::make_unique<M>(*this, std::forward<Args>(args)...);
        } else {
            module = std::make_unique<M>(std::forward<Args>(args)...);
        }
        M& ref = *module;
        m_modules.push_back(std::move(module));
        m_modulesByType[std::type_index(typeid(M))] = &ref;
        introduceLiveComponents(ref);
        return ref;
    }
    template <class M>
    M* module() const {
        auto it = m_modulesByType.find(std::type_index(typeid(M)));
        return it == m_modulesByType.end() ? nullptr : static_cast<M*>(it->second);
    }

    /// State that lives as long as this engine: made on first use, destroyed with the engine,
    /// so a new engine starts without it (what a static would carry from one engine to the next).
    template <class T>
    T& local() {
        if (auto* held = module<Held<T>>()) return held->value;
        return addModule<Held<T>>().value;
    }
    /// What `make` returns, made once per engine and kept while it lives; each lambda is its own
    /// entry (a prefab, a sprite or a clip that used to be a function-local static).
    template <class Make>
    const std::invoke_result_t<Make>& cached(Make make) {
        using Entry = Held<std::invoke_result_t<Make>, Make>;
        if (auto* held = module<Entry>()) return held->value;
        auto value = make();
        return addModule<Entry>(std::move(value)).value;
    }

    // Objects ------------------------------------------------------------------------------

    /// Copies a template into the current scene (or under `parent`) and wakes the copy.
    GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject& instantiate(const PrefabRef& prefab, GameObject* parent = nullptr);
    /// Destroys at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    /// Destroys now. Only for code that knows nothing is walking the object.
    void destroyImmediate(GameObject& object);
    /// The object (a root, or the root above it) survives scene loads.
    void dontDestroyOnLoad(GameObject& object);

    Scene& activeScene() { return *m_activeScene; }
    Scene& persistentScene() { return *m_persistentScene; }
    /// Every root of the loaded scenes: the current one, then the ones that survive loads.
    std::vector<GameObject*> allRoots() const;

    /// Objects in the middle of being built by a scene or a template get no lifecycle calls
    /// until the build is over; then awake and onEnable run in hierarchy order.
    bool isBuilding() const { return m_buildDepth > 0; }

    /// The object's place in a depth-first walk of the loaded scenes (the current one first);
    /// worked out again only after objects were made, moved or destroyed.
    std::uint32_t hierarchyIndex(const GameObject& object);
    /// Rises whenever objects are made, moved in the hierarchy or destroyed.
    std::uint64_t hierarchyVersion() const { return m_hierarchyVersion; }
    /// Rises whenever an object moves to another parent or scene (what changes the order of
    /// objects that already exist).
    std::uint64_t reorderVersion() const { return m_reorderVersion; }

    /// Behaviours currently walked for a hook (for tests and benchmarks).
    std::size_t walkedCount(HookBits hook) const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Scene;

    /// One walked hook's behaviours, by class: the classes in the order the first behaviour of
    /// each was walked for the hook, and within a class in the order they started being walked.
    /// A class's group stays in its place when its last behaviour goes, so the order of the
    /// classes never changes while the engine runs.
    struct HookEntry {
        Component* component;
        std::uint64_t stamp; // when it started being walked, to leave out those added during a pass
    };
    struct HookGroup {
        std::vector<HookEntry> items;
    };
    struct HookList {
        std::vector<std::unique_ptr<HookGroup>> groups;
        std::unordered_map<const ClassInfo*, std::size_t> groupOf;
        std::uint64_t nextStamp = 0;
        bool hasHoles = false;
        int walkDepth = 0;
    };

    template <class F>
    void forEachModule(F&& call);
    void introduceLiveComponents(EngineModule& module);
    void hierarchyChanged() { ++m_hierarchyVersion; }
    void hierarchyReordered() {
        ++m_hierarchyVersion;
        ++m_reorderVersion;
    }

    // Lifecycle
    void onAttached(Component& component);
    void refreshActive(GameObject& object);
    void wakeTree(GameObject& root);
    void setLive(Component& component, bool live);
    void addToHooks(Component& component);
    void removeFromHooks(Component& component);
    void flushStarts();
    void runPhase(FramePhase phase, double realDeltaSeconds);
    template <class F>
    void walk(WalkedHook hook, F&& call);
    template <bool isTimed, class F>
    void walkList(WalkedHook hook, F&& call);
    void compact(HookList& list, int hookIndex);

    // Destruction
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    /// Ends a component's life: disabled, its routines and timed calls gone, onDestroy called.
    void retire(Component& component);
    void tearDown(GameObject& object);
    void flushDestroyed();
    std::unique_ptr<GameObject> detach(GameObject& object);

    // Scenes
    void switchScenes();
    void loadNow(const std::string& name);
    void advanceAsyncLoads();

    static Engine* s_current;

    template <class T, class Key = T>
    struct Held final : EngineModule {
        Held() = default;
        explicit Held(T initial) : value(std::move(initial)) {}
        T value{};
    };

    EngineConfig m_config;
    Log m_log;
    std::shared_ptr<LogSink> m_stderrSink;
    Time m_time;
    Input m_input;
    std::unique_ptr<Prefs> m_prefs;
    Application m_application;
    Random m_random;
    Resources m_resources;
    SceneManager m_scenes;
    Scheduler m_scheduler;
    RoutineRunner m_routines;
    std::optional<InputTimeline> m_timeline;
    std::optional<SceneOverrides> m_sceneOverrides;
    std::unordered_map<std::string, InputTimeline::Command> m_timelineCommands;
    std::vector<InputTimeline::TextProbe> m_timelineProbes;
    std::shared_ptr<LogSink> m_timelineLogWatch;

    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    HookList m_hooks[kWalkedHookCount];
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyedObjects;
    std::vector<Ref<Component>> m_destroyedComponents;
    int m_buildDepth = 0;
    bool m_isTearingDown = false;
    FramePhase m_phase = FramePhase::Clocks;
    std::uint64_t m_hierarchyVersion = 1;
    std::uint64_t m_numberedVersion = 0;
    std::uint64_t m_reorderVersion = 1;
    int m_fixedStepsDue = 0;
    bool m_isPictureFrame = false;
    FrameStats m_frameStats;

    std::vector<std::unique_ptr<EngineModule>> m_modules;
    std::unordered_map<std::type_index, EngineModule*> m_modulesByType;
};

// Short forms for game code.
inline Time& time() { return Engine::current().time(); }
inline Input& input() { return Engine::current().input(); }
inline Prefs& prefs() { return Engine::current().prefs(); }
inline SceneManager& scenes() { return Engine::current().scenes(); }
inline Application& app() { return Engine::current().application(); }
inline Random& random() { return Engine::current().random(); }
inline Resources& resources() { return Engine::current().resources(); }

/// Destroys at the end of the frame (null-safe).
inline void destroy(GameObject* object) {
    if (object) Engine::current().destroy(*object);
}
inline void destroy(Component* component) {
    if (component) Engine::current().destroy(*component);
}
inline GameObject& instantiate(const PrefabRef& prefab, GameObject* parent = nullptr) {
    return Engine::current().instantiate(prefab, parent);
}

} // namespace engine
