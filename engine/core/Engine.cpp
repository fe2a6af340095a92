#include "Engine.h"

#include "CaughtError.h"
#include "ProcessStatic.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

#ifndef SD_DEFAULT_RESOURCES_DIR
#define SD_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace engine {

Engine* Engine::s_current = nullptr;

namespace {

// An unset variable and one set to nothing both give an empty path, so callers can fall through to
// their next choice with a single test.
std::filesystem::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

// The first choice that is set wins. The configured folder and STUNTDRIVE_DATA_DIR are used as
// they stand, while the shared locations get a subfolder: HOME=/home/u gives
// /home/u/.local/share/stuntdrive.
std::filesystem::path persistentDirFor(const EngineConfig& config) {
    if (!config.persistentDataDir.empty()) return config.persistentDataDir;
    if (auto p = envPath("STUNTDRIVE_DATA_DIR"); !p.empty()) return p;
    if (auto xdg = envPath("XDG_DATA_HOME"); !xdg.empty()) return xdg / "stuntdrive";
    if (auto home = envPath("HOME"); !home.empty()) return home / ".local" / "share" / "stuntdrive";
    return std::filesystem::temp_directory_path() / "stuntdrive";
}

// The built-in folder comes last; unless the build defines it otherwise it is relative, and so
// depends on the working directory.
std::filesystem::path resourcesDirFor(const EngineConfig& config) {
    if (!config.resourcesDir.empty()) return config.resourcesDir;
    if (auto p = envPath("STUNTDRIVE_RESOURCES"); !p.empty()) return p;
    return SD_DEFAULT_RESOURCES_DIR;
}

// Tests whether a seed is present, not its value, so a configured seed of 0 is used too.
std::uint32_t seedFor(const EngineConfig& config) {
    if (config.randomSeed) return *config.randomSeed;
    return std::random_device{}();
}

Engine* claimCurrent(Engine* engine) {
    // One engine stands for one process: two at once would share the game's statics.
    if (Engine::currentOrNull()) throw std::logic_error("an Engine already exists in this process");
    // Comes after the check, so a refused second engine leaves the statics of the running one
    // alone.
    ProcessStatics::resetAll();
    return engine;
}

} // namespace

// The comma expression makes the claim before the configuration is moved in, so a second engine
// throws before the services that read m_config are built. Those initialisers also need m_config
// to be declared ahead of their members.
Engine::Engine(EngineConfig config)
    : m_config((claimCurrent(this), std::move(config))),
      m_application(persistentDirFor(m_config), resourcesDirFor(m_config)),
      m_random(seedFor(m_config)),
      m_resources(resourcesDirFor(m_config)),
      m_scenes(*this),
      m_scheduler(m_time),
      m_routines(m_time) {
    // Set only once the members exist: until here current() throws, so a member's constructor
    // cannot rely on it.
    s_current = this;
    if (m_config.logToStderr) m_log.addStderrSink(m_config.consoleLevel);
    for (auto& sink : m_config.logSinks) m_log.addSink(sink);
    if (!m_config.logFile.empty()) m_log.addFileSink(m_config.logFile.string());
    m_prefs = std::make_unique<Prefs>(m_config.inMemoryPrefs ? std::filesystem::path()
                                                             : m_application.persistentDataPath() / "prefs.sqlite");
    // This unnamed scene stays until loadNow replaces it, so m_activeScene can be dereferenced
    // without a check.
    m_activeScene.reset(new Scene(*this, "", false));
    m_persistentScene.reset(new Scene(*this, "DontDestroyOnLoad", true));
}

// Objects go first, because retiring their components still calls the modules, the routines and
// the scheduler. s_current is cleared last, so an onDestroy can still reach the engine through
// current().
Engine::~Engine() {
    m_isTearingDown = true;
    // The last root is looked up afresh on each pass, since an onDestroy may itself add or remove
    // roots.
    for (auto* scene : {m_activeScene.get(), m_persistentScene.get()}) {
        while (!scene->m_roots.empty()) destroyNow(*scene->m_roots.back());
    }
    m_routines.clear();
    m_scheduler.clear();
    m_modulesByType.clear();
    m_modules.clear();
    FrameTimer::install(nullptr); // one engine at a time: its timer goes with it
    s_current = nullptr;
}

Engine& Engine::current() {
    if (!s_current) throw std::logic_error("no Engine is running");
    return *s_current;
}

// Tells one module about the components that are already live; later changes reach it from setLive
// once it is in m_modules.
void Engine::introduceLiveComponents(EngineModule& module) {
    for (GameObject* root : allRoots()) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->m_components)
                if (c->m_isLive) module.componentLive(*c, true);
            // Pushed last to first so that the first child is popped next: a root with children A
            // and B is visited as root, A, everything below A, then B.
            for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
        }
    }
}

// Numbers the whole hierarchy at most once per version, so a sort may call this for every
// comparison. The counter runs on from one scene to the next: with three objects in the active
// scene, numbered 0 to 2, the persistent scene begins at 3.
std::uint32_t Engine::hierarchyIndex(const GameObject& object) {
    if (m_numberedVersion != m_hierarchyVersion) {
        m_numberedVersion = m_hierarchyVersion;
        std::uint32_t next = 0;
        std::vector<GameObject*> stack;
        for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
            for (auto it = scene->m_roots.rbegin(); it != scene->m_roots.rend(); ++it) stack.push_back(it->get());
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                o->m_hierarchyIndex = next++;
                for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
            }
        }
    }
    return object.m_hierarchyIndex;
}

void Engine::setInputTimeline(InputTimeline timeline) {
    if (m_timelineLogWatch) m_log.removeSink(m_timelineLogWatch);
    m_timeline = std::move(timeline);
    m_timelineLogWatch = m_timeline->logWatch();
    if (m_timelineLogWatch) m_log.addSink(m_timelineLogWatch);
}

// Adding a verb again replaces its command. The table is handed to the timeline in the
// WindowEvents phase.
void Engine::addTimelineCommand(std::string verb, InputTimeline::Command command) {
    m_timelineCommands[std::move(verb)] = std::move(command);
}

// ---------------------------------------------------------------------------------------------
// The frame

template <class F>
void Engine::forEachModule(F&& call) {
    // By index: a module made during a hook (physics, on its first component) joins at the end.
    for (std::size_t i = 0; i < m_modules.size(); ++i) call(*m_modules[i]);
}


// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// phase added without a name.
const char* framePhaseName(FramePhase phase) {
    switch (phase) {
    case FramePhase::Clocks: return "Clocks";
    case FramePhase::WindowEvents: return "WindowEvents";
    case FramePhase::ModuleBegin: return "ModuleBegin";
    case FramePhase::FixedSteps: return "FixedSteps";
    case FramePhase::Update: return "Update";
    case FramePhase::UiEvents: return "UiEvents";
    case FramePhase::TimedCalls: return "TimedCalls";
    case FramePhase::Routines: return "Routines";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::Render: return "Render";
    case FramePhase::Gui: return "Gui";
    case FramePhase::ModuleEnd: return "ModuleEnd";
    case FramePhase::EndOfFrameRoutines: return "EndOfFrameRoutines";
    case FramePhase::Destruction: return "Destruction";
    case FramePhase::SceneSwitch: return "SceneSwitch";
    }
    return "?";
}

void Engine::step(double realDeltaSeconds) {
    FrameTimer* const timer = FrameTimer::active();
    m_frameStats.beginFrame(FrameStats::Clock::now());
    for (FramePhase phase : kFrameSchedule) {
        m_phase = phase;
        if (timer) timer->beginPhase(phase);
        runPhase(phase, realDeltaSeconds);
    }
    if (timer) timer->endFrame();
    m_frameStats.endFrame(FrameStats::Clock::now());
    m_phase = FramePhase::Clocks;
}

bool Engine::isPictureDue() const {
    if (m_isPictureFrame) return true;
    for (const auto& module : m_modules)
        if (module->drawsThisFrame()) return true;
    return false;
}

void Engine::setFrameTimer(FrameTimer* timer) {
    FrameTimer::install(timer);
}

void Engine::runPhase(FramePhase phase, double realDeltaSeconds) {
    switch (phase) {
    case FramePhase::Clocks:
        // An unfocused window holds the game clock: no fixed steps, timed calls or waits move on.
        m_fixedStepsDue = m_time.beginFrame(realDeltaSeconds, m_application.isFocused());
        m_isPictureFrame = false;
        break;
    case FramePhase::WindowEvents:
        forEachModule([](EngineModule& m) { m.pollEvents(); });
        if (m_timeline) {
            const auto probe = [this](std::string_view text) {
                return std::any_of(m_timelineProbes.begin(), m_timelineProbes.end(),
                                   [&](const InputTimeline::TextProbe& p) { return p(text); });
            };
            if (!m_timeline->apply(m_time.frameCount(), m_input, m_timelineCommands, probe))
                m_application.quitWithFailure();
        }
        m_input.beginFrame(m_time.unscaledDeltaTime());
        break;
    case FramePhase::ModuleBegin:
        forEachModule([](EngineModule& m) { m.beginFrame(); });
        break;
    case FramePhase::FixedSteps:
        for (int i = 0; i < m_fixedStepsDue; ++i) {
            flushStarts();
            m_time.beginFixedStep();
            walk(WalkedHook::FixedUpdate, [](Component& c) { c.fixedUpdate(); });
            forEachModule([&](EngineModule& m) { m.fixedStep(m_time.fixedDeltaTime()); });
            m_time.endFixedStep();
        }
        break;
    case FramePhase::Update:
        flushStarts();
        walk(WalkedHook::Update, [](Component& c) { c.update(); });
        break;
    case FramePhase::UiEvents:
        forEachModule([](EngineModule& m) { m.uiEvents(); });
        break;
    case FramePhase::TimedCalls:
        m_scheduler.runDue();
        break;
    case FramePhase::Routines:
        m_routines.resumeReady();
        break;
    case FramePhase::LateUpdate:
        flushStarts();
        walk(WalkedHook::LateUpdate, [](Component& c) { c.lateUpdate(); });
        break;
    case FramePhase::Render:
        forEachModule([&](EngineModule& m) { m_isPictureFrame = m_isPictureFrame || m.drawsThisFrame(); });
        forEachModule([](EngineModule& m) { m.render(); });
        break;
    case FramePhase::Gui:
        forEachModule([](EngineModule& m) { m.beginGui(); });
        walk(WalkedHook::Gui, [](Component& c) { c.onGUI(); });
        forEachModule([](EngineModule& m) { m.endGui(); });
        break;
    case FramePhase::ModuleEnd:
        forEachModule([](EngineModule& m) { m.endFrame(); });
        break;
    case FramePhase::EndOfFrameRoutines:
        m_routines.resumeEndOfFrame();
        break;
    case FramePhase::Destruction:
        flushDestroyed();
        break;
    case FramePhase::SceneSwitch:
        switchScenes();
        break;
    }
}

void Engine::runFrames(int frames, double realDeltaSeconds) {
    for (int i = 0; i < frames; ++i) step(realDeltaSeconds);
}

// The choice is made once per walk, so the untimed copy has no timer check for each component.
template <class F>
void Engine::walk(WalkedHook hook, F&& call) {
    // Timed, each hook call is the game's time and the walk around it the engine's.
    if (FrameTimer::active()) walkList<true>(hook, call);
    else walkList<false>(hook, call);
}

template <bool isTimed, class F>
void Engine::walkList(WalkedHook hook, F&& call) {
    const int index = hookIndex(hook);
    HookList& list = m_hooks[index];
    if (list.walkDepth == 0 && list.hasHoles) compact(list, index);
    ++list.walkDepth;
    // Behaviours that start being walked during the pass wait for the next one: their group is
    // new or they come after the pass's stamp at the end of theirs.
    // Walking class by class calls one target many times in a row (the processor predicts it),
    // and components of one class sit next to each other in the order they were made
    // (ComponentPool.h), so the walk also reads memory in order.
    const std::uint64_t passStamp = list.nextStamp;
    const std::size_t groupCount = list.groups.size();
    for (std::size_t g = 0; g < groupCount; ++g) {
        const HookGroup& group = *list.groups[g];
        for (std::size_t i = 0; i < group.items.size(); ++i) {
            const HookEntry entry = group.items[i];
            if (entry.stamp >= passStamp) break;
            Component* c = entry.component;
            if (!c) continue;
            try {
                if constexpr (isTimed) {
                    FrameTimer::Scope timed(FrameTimer::Part::Behaviours);
                    call(*c);
                } else {
                    call(*c);
                }
            } catch (const MissingReferenceError& ex) {
                Debug::logError("MissingReferenceException in ", c->classInfo().name, ".", hookName(hook), ": ",
                                ex.what());
            } catch (...) {
                Debug::logError("Exception in ", c->classInfo().name, ".", hookName(hook), ": ",
                                describeCaughtException());
            }
        }
    }
    --list.walkDepth;
}

void Engine::compact(HookList& list, int hookIndex) {
    for (auto& group : list.groups) {
        std::size_t out = 0;
        for (const HookEntry& entry : group->items) {
            if (!entry.component) continue;
            entry.component->m_hookSlots[hookIndex] = static_cast<int>(out);
            group->items[out++] = entry;
        }
        group->items.resize(out);
    }
    list.hasHoles = false;
}

std::size_t Engine::walkedCount(HookBits hook) const {
    for (int i = 0; i < kWalkedHookCount; ++i) {
        if (hook != (1u << i)) continue;
        std::size_t count = 0;
        for (const auto& group : m_hooks[i].groups)
            count += static_cast<std::size_t>(std::count_if(group->items.begin(), group->items.end(),
                                                            [](const HookEntry& e) { return e.component != nullptr; }));
        return count;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::addToHooks(Component& c) {
    const ClassInfo& info = c.classInfo();
    for (int i = 0; i < kWalkedHookCount; ++i) {
        if (!(info.hooks & (1u << i)) || c.m_hookSlots[i] >= 0) continue;
        HookList& list = m_hooks[i];
        auto [found, isNew] = list.groupOf.try_emplace(&info, list.groups.size());
        if (isNew) list.groups.push_back(std::make_unique<HookGroup>());
        HookGroup& group = *list.groups[found->second];
        c.m_hookSlots[i] = static_cast<int>(group.items.size());
        group.items.push_back({&c, list.nextStamp++});
    }
}

void Engine::removeFromHooks(Component& c) {
    const ClassInfo& info = c.classInfo();
    for (int i = 0; i < kWalkedHookCount; ++i) {
        int slot = c.m_hookSlots[i];
        if (slot < 0) continue;
        HookList& list = m_hooks[i];
        list.groups[list.groupOf.at(&info)]->items[static_cast<std::size_t>(slot)].component = nullptr;
        list.hasHoles = true;
        c.m_hookSlots[i] = -1;
    }
}

// The early return makes repeated calls harmless, so callers need not check the state first. The
// flag changes before anything is called, so code reached from here already sees the new state.
void Engine::setLive(Component& c, bool live) {
    if (c.m_isLive == live) return;
    c.m_isLive = live;
    forEachModule([&](EngineModule& m) { m.componentLive(c, live); });
    if (live) {
        addToHooks(c);
        // The queued flag keeps a component that is switched off and on again before the next
        // flush from being queued twice.
        if (!c.m_isStarted && !c.m_isStartQueued) {
            c.m_isStartQueued = true;
            m_startQueue.emplace_back(&c);
        }
        // Runs after addToHooks because onEnable may disable the component again: the nested call
        // then finds its slots and removes them. The other way round, it would be listed after it
        // had stopped being live.
        Component::invokeGuarded(c, "onEnable", [&] { c.onEnable(); });
    } else {
        removeFromHooks(c);
        Component::invokeGuarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

// Does nothing during a build or on an inactive object; wakeTree or refreshActive wakes the
// component later.
void Engine::onAttached(Component& c) {
    GameObject& o = c.gameObject();
    if (isBuilding() || !o.activeInHierarchy()) return;
    Ref<Component> alive(&c);
    // Set before the call, so an awake that switches its object off and on does not get a second
    // awake through refreshActive.
    c.m_isAwake = true;
    Component::invokeGuarded(c, "awake", [&] { c.awake(); });
    // awake may have destroyed or disabled the component or deactivated its object, so each
    // condition is tested afresh.
    if (alive && c.m_enabled && o.activeInHierarchy() && !c.isDestroyPending()) setLive(c, true);
}

// Works out the state from the object's own switch and its parent's, and stops where nothing
// changes. When a parent is switched off, a child that was active follows; a child already off by
// its own switch ends the descent there. During a build only the flags change and no hooks run.
void Engine::refreshActive(GameObject& o) {
    const bool now = o.m_activeSelf && (!o.m_parent || o.m_parent->m_activeInHierarchy);
    if (now == o.m_activeInHierarchy) return;
    o.m_activeInHierarchy = now;
    if (!isBuilding()) {
        std::vector<Ref<Component>> components;
        components.reserve(o.m_components.size());
        for (auto& c : o.m_components) components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->isDestroyPending()) continue;
            if (now) {
                // An earlier component's hook has deactivated the object again; that nested call
                // has already dealt with the components, so the rest are left.
                if (!o.m_activeInHierarchy) break;
                if (!c->m_isAwake) {
                    c->m_isAwake = true;
                    Component::invokeGuarded(*c, "awake", [&] { c->awake(); });
                    if (!ref) continue;
                }
                if (c->m_enabled && o.m_activeInHierarchy) setLive(*c, true);
            } else {
                setLive(*c, false);
                // Routines stop with their object; timed calls carry on.
                m_routines.stopAll(*c);
            }
        }
    }
    std::vector<Ref<GameObject>> children;
    children.reserve(o.m_children.size());
    for (auto& child : o.m_children) children.emplace_back(child.get());
    // Hooks may have destroyed a child or given it another parent, so only those still under this
    // object are followed.
    for (auto& child : children)
        if (GameObject* g = child.get(); g && g->m_parent == &o) refreshActive(*g);
}

// Wakes a finished tree, parents before children. The order is fixed before any hook runs, so
// objects that hooks add are not visited here. Each component gets awake and then onEnable before
// the next one's awake, so an awake cannot count on later components having awoken.
void Engine::wakeTree(GameObject& root) {
    std::vector<Ref<GameObject>> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.emplace_back(o);
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& ref : order) {
        GameObject* o = ref.get();
        if (!o || !o->m_activeInHierarchy || o->isDestroyPending()) continue;
        std::vector<Ref<Component>> components;
        for (auto& c : o->m_components) components.emplace_back(c.get());
        for (auto& cref : components) {
            Component* c = cref.get();
            if (!c || c->isDestroyPending() || !o->m_activeInHierarchy) continue;
            if (!c->m_isAwake) {
                c->m_isAwake = true;
                Component::invokeGuarded(*c, "awake", [&] { c->awake(); });
                if (!cref || !ref) continue;
            }
            if (c->m_enabled && o->m_activeInHierarchy) setLive(*c, true);
        }
    }
}

// A start may enable further components. The queue is swapped out so they can be added safely, and
// the loop repeats until it is empty, so they too start before the walk that follows.
void Engine::flushStarts() {
    while (!m_startQueue.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(m_startQueue);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the component is skipped below; otherwise setLive would not queue
            // it the next time it is enabled.
            c->m_isStartQueued = false;
            // Not live any more: it starts when it is next enabled.
            if (!c->m_isLive || c->m_isStarted) continue;
            c->m_isStarted = true;
            Component::invokeGuarded(*c, "start", [&] { c->start(); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::instantiate(const Prefab& prefab, GameObject* parent) {
    ++m_buildDepth;
    GameObject& root = m_activeScene->createObject(prefab.name, parent);
    try {
        if (prefab.build) prefab.build(root);
    } catch (...) {
        Debug::logError("Building a copy of '", prefab.name, "' failed: ", describeCaughtException());
    }
    --m_buildDepth;
    if (!isBuilding()) wakeTree(root);
    return root;
}

GameObject& Engine::instantiate(const PrefabRef& prefab, GameObject* parent) {
    if (!prefab) {
        Debug::logError("Instantiate: the template is not set");
        // The caller is promised a reference, so it gets an empty object under the requested
        // parent.
        return m_activeScene->createObject("Missing template", parent);
    }
    return instantiate(*prefab, parent);
}

// Only marks and queues: the object stays usable until the Destruction phase or a scene load
// flushes the queue. The mark keeps it from being queued twice.
void Engine::destroy(GameObject& object) {
    if (object.isDestroyPending()) return;
    object.markDestroyPending();
    m_destroyedObjects.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.isDestroyPending()) return;
    component.markDestroyPending();
    m_destroyedComponents.emplace_back(&component);
}

// Does not wait for the Destruction phase: hooks run inside this call, and references to the
// object or anything below it are dead when it returns.
void Engine::destroyImmediate(GameObject& object) { destroyNow(object); }

// Moves the whole tree the object belongs to, from its topmost parent down.
void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->m_parent) root = root->m_parent;
    if (root->m_scene == m_persistentScene.get()) return;
    // Must come before the scene pointers change, because detach finds a root through its m_scene.
    // The local owner keeps the tree alive in between.
    std::unique_ptr<GameObject> owned = detach(*root);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_scene = m_persistentScene.get();
        for (auto& c : o->m_children) stack.push_back(c.get());
    }
    m_persistentScene->m_roots.push_back(std::move(owned));
    hierarchyReordered();
}

std::vector<GameObject*> Engine::allRoots() const {
    std::vector<GameObject*> out;
    for (const auto& r : m_activeScene->m_roots) out.push_back(r.get());
    for (const auto& r : m_persistentScene->m_roots) out.push_back(r.get());
    return out;
}

// Passes ownership to the caller, or gives null when the object is not in the list it should be
// in. The object's own parent and scene pointers are left as they were.
std::unique_ptr<GameObject> Engine::detach(GameObject& object) {
    hierarchyChanged();
    auto& list = object.m_parent ? object.m_parent->m_children : object.m_scene->m_roots;
    // From the back: a scene is torn down last object first, so that stays linear.
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.rend()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base lies one past its element, hence the step first: for the last of
    // three, next(it).base() points at index 2.
    list.erase(std::next(it).base());
    return owned;
}

// Runs the farewell hooks but frees nothing. onDisable comes first, if the component was live, and
// onDestroy only if it had awoken. The lifeline is cut last, so Refs to the component still
// resolve during its hooks and are empty afterwards.
void Engine::retire(Component& comp) {
    if (!comp.lifeline()->isAlive) return;
    comp.markDestroyPending();
    setLive(comp, false);
    m_routines.stopAll(comp);
    m_scheduler.cancelAll(comp);
    if (comp.m_isAwake) Component::invokeGuarded(comp, "onDestroy", [&] { comp.onDestroy(); });
    forEachModule([&](EngineModule& m) { m.componentDestroyed(comp); });
    comp.lifeline()->isAlive = false;
}

// Retires the whole tree, children before their parent, without freeing any of it, so hooks can
// still reach memory elsewhere in the tree. destroyNow releases it all afterwards.
void Engine::tearDown(GameObject& o) {
    o.markDestroyPending();
    std::vector<Ref<GameObject>> children;
    for (auto& c : o.m_children) children.emplace_back(c.get());
    for (auto& c : children)
        if (c) tearDown(*c);
    // By index: an onDestroy may still add a component to this object.
    for (std::size_t i = 0; i < o.m_components.size(); ++i) retire(*o.m_components[i]);
    o.lifeline()->isAlive = false;
}

void Engine::destroyNow(GameObject& object) {
    if (!object.lifeline()->isAlive) return;
    tearDown(object);
    std::unique_ptr<GameObject> owned = detach(object);
    owned.reset();
}

// The list is searched only after retire, whose hooks may have changed it. The erase destroys the
// component, so comp must not be used after it.
void Engine::destroyComponentNow(Component& comp) {
    retire(comp);
    auto& list = comp.gameObject().m_components;
    std::erase_if(list, [&](const auto& p) { return p.get() == &comp; });
}

void Engine::flushDestroyed() {
    // onDestroy may destroy more; keep going until nothing is left.
    while (!m_destroyedObjects.empty() || !m_destroyedComponents.empty()) {
        // Swapped out first, so hooks can queue more while the batch is walked. A queued entry
        // that has been destroyed in the meantime gives null and is passed over.
        std::vector<Ref<Component>> components;
        components.swap(m_destroyedComponents);
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyedObjects);
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void SceneManager::registerScene(std::string name, Builder builder, std::vector<std::string> aliases) {
    // The aliases copy the name before the next line moves it away.
    for (auto& alias : aliases) m_aliases[std::move(alias)] = name;
    m_builders[std::move(name)] = std::move(builder);
}

// A scene's own name wins over an alias. An alias is followed once, so one that points to another
// alias is not resolved further.
std::optional<std::string> SceneManager::resolve(std::string_view name) const {
    if (m_builders.find(name) != m_builders.end()) return std::string(name);
    if (auto it = m_aliases.find(name); it != m_aliases.end()) return it->second;
    return std::nullopt;
}

bool SceneManager::hasScene(std::string_view name) const { return resolve(name).has_value(); }

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> names;
    names.reserve(m_builders.size());
    for (const auto& [name, builder] : m_builders) names.push_back(name);
    return names;
}

// Only notes the request; the caller carries on in the old scene until the SceneSwitch phase. A
// later valid call in the same frame replaces the earlier one, while an unknown name leaves it
// standing.
void SceneManager::loadScene(std::string_view name) {
    auto resolved = resolve(name);
    if (!resolved) {
        Debug::logError("Scene '", name, "' couldn't be loaded because it has not been added to the game");
        return;
    }
    m_pendingLoad = *resolved;
}

// The returned handle is shared with the engine, which advances it each frame. It is null for an
// unknown name, so callers must check it.
std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto resolved = resolve(name);
    if (!resolved) {
        Debug::logError("Scene '", name, "' couldn't be loaded because it has not been added to the game");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->m_sceneName = *resolved;
    m_asyncLoads.push_back(load);
    return load;
}

const std::string& SceneManager::activeSceneName() const { return m_engine.m_activeScene->name(); }
Scene& SceneManager::activeScene() const { return *m_engine.m_activeScene; }

void Engine::switchScenes() {
    // The request is taken out before loading, so a loadScene made by the new scene's awake is
    // kept for the next frame instead of being wiped.
    if (auto pending = std::exchange(m_scenes.m_pendingLoad, std::nullopt)) loadNow(*pending);
    advanceAsyncLoads();
}

void Engine::advanceAsyncLoads() {
    // A copy, because loading runs game code that may start another load and grow the list. Such a
    // load begins counting in the next frame.
    auto loads = m_scenes.m_asyncLoads;
    for (auto& load : loads) {
        if (load->m_isDone) continue;
        const int frames = m_scenes.m_asyncLoadFrames;
        if (load->m_framesLoaded < frames) ++load->m_framesLoaded;
        // With three loading frames the progress reads 0.3, 0.6, 0.9, then holds at 0.9 until
        // activation is allowed. It becomes 1 only after loadNow returns, so the new scene's awake
        // hooks still see an unfinished load.
        load->m_progress = 0.9f * static_cast<float>(load->m_framesLoaded) / static_cast<float>(frames);
        if (load->m_framesLoaded >= frames && load->allowSceneActivation) {
            loadNow(load->m_sceneName);
            load->m_progress = 1.0f;
            load->m_isDone = true;
        }
    }
    std::erase_if(m_scenes.m_asyncLoads, [](const auto& l) { return l->m_isDone; });
}

void Engine::loadNow(const std::string& name) {
    auto builder = m_scenes.m_builders.find(name);
    if (builder == m_scenes.m_builders.end()) return;
    forEachModule([&](EngineModule& m) { m.sceneWillUnload(*m_activeScene); });
    while (!m_activeScene->m_roots.empty()) destroyNow(*m_activeScene->m_roots.back());
    flushDestroyed();
    // What slowed the old scene down is gone with it.
    m_time.releaseAllTimeScaleHolds();
    m_activeScene.reset(new Scene(*this, name, false));
    ++m_buildDepth;
    try {
        builder->second(*m_activeScene);
    } catch (...) {
        Debug::logError("Building scene '", name, "' failed: ", describeCaughtException());
    }
    --m_buildDepth;
    if (m_sceneOverrides) m_sceneOverrides->apply(*m_activeScene);
    for (GameObject* root : m_activeScene->rootObjects()) wakeTree(*root);
    forEachModule([&](EngineModule& m) { m.sceneLoaded(*m_activeScene); });
}

} // namespace engine
