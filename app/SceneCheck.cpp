#include "SceneCheck.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneAudit.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/DesignFiles.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <system_error>

namespace app {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;

// [what a field refers to] ----------------------------------------------------------------------

const engine::GameObject* ownerOf(const engine::Object* target) {
    // A null reference fails both casts and gives null, as does a target that is neither an object
    // nor a component, so the caller can skip whatever has no place in a scene.
    if (const auto* object = dynamic_cast<const engine::GameObject*>(target)) return object;
    if (const auto* component = dynamic_cast<const engine::Component*>(target)) return &component->gameObject();
    return nullptr;
}

bool holdsControl(const engine::GameObject& object) {
    if (object.getComponent<engine::Selectable>()) return true;
    for (const engine::GameObject* child : object.children())
        if (holdsControl(*child)) return true;
    return false;
}

// Collects the problems in the order they are found and drops repeats. The key is path and text
// together, so the same call failing in several frames is listed once, and so are equal findings
// on two objects that share a path.
class Findings {
public:
    void add(const engine::GameObject* object, std::string text) {
        std::string path = object ? engine::objectPath(*object) : std::string("<gone>");
        if (m_seen.insert(path + '\n' + text).second) m_problems.push_back({std::move(path), std::move(text)});
    }
    std::vector<SceneProblem> take() { return std::move(m_problems); }

private:
    std::set<std::string> m_seen;
    std::vector<SceneProblem> m_problems;
};

// [the fields of every component] ---------------------------------------------------------------

/// A control read by a behaviour beside it, rather than through its events.
bool isPolled(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (c->classInfo().properties.isPollingControl()) return true;
    return false;
}

// Walks the object and everything below it. Events are checked only for missing listeners; fields
// that refer to objects are checked for empty places if required, and for targets outside the
// scene whether required or not.
void checkFields(engine::Engine& engine, const engine::Scene& scene, const engine::GameObject& object,
                 Findings& findings) {
    for (const auto& owned : object.components()) {
        const engine::Component& component = *owned;
        const engine::ClassInfo& info = component.classInfo();
        for (const engine::PropertyInfo& p : info.properties.all()) {
            const std::string field = info.name + "." + p.name;
            if (p.kind == engine::PropertyKind::Event) {
                if (p.isRequired && p.listenerCount(component) == 0 && !isPolled(object))
                    findings.add(&object, field + " has no listener");
                continue;
            }
            if (!p.references) continue;
            std::vector<const engine::Object*> targets;
            // For a Reference the call has to add one entry even when the field is empty, since
            // front() is read below without a size test. A list gives one entry a slot, null where
            // the slot is empty: three slots with the middle one unset report slot 1.
            p.references(component, targets);
            if (p.isRequired) {
                if (p.kind == engine::PropertyKind::Reference && !targets.front())
                    findings.add(&object, field + " is required but empty");
                if (p.kind == engine::PropertyKind::ReferenceList && targets.empty())
                    findings.add(&object, field + " is required but holds nothing");
                for (std::size_t i = 0; p.kind == engine::PropertyKind::ReferenceList && i < targets.size(); ++i)
                    if (!targets[i]) findings.add(&object, field + " is required but slot " + std::to_string(i) + " is empty");
            }
            for (const engine::Object* target : targets) {
                const engine::GameObject* owner = ownerOf(target);
                if (!owner) continue;
                const engine::Scene* where = owner->scene();
                // Objects that survive scene loads may be referred to from any scene.
                if (where == &scene || where == &engine.persistentScene()) continue;
                findings.add(&object, field + " refers to '" + owner->name() + "', which is outside the scene");
            }
        }
    }
    for (const engine::GameObject* child : object.children()) checkFields(engine, scene, *child, findings);
}

// [paths the UI automation cannot tell apart] --------------------------------------------------

void checkSiblingNames(const std::vector<engine::GameObject*>& siblings, const engine::GameObject* parent,
                       Findings& findings) {
    // Siblings of one name matter only when a control lies in or below one of them, because only
    // then does a path to a control have to pick between them. With two roots called Panel, one
    // holding a button, the finding is put on the first and names the path Panel.
    std::map<std::string, std::vector<const engine::GameObject*>> byName;
    for (const engine::GameObject* o : siblings) byName[o->name()].push_back(o);
    for (const auto& [name, group] : byName) {
        if (group.size() < 2) continue;
        bool hasControl = false;
        for (const engine::GameObject* o : group) hasControl = hasControl || holdsControl(*o);
        if (!hasControl) continue;
        const std::string path = parent ? engine::objectPath(*parent) + "/" + name : name;
        findings.add(group.front(), std::to_string(group.size()) + " siblings are named '" + name +
                                        "': the path '" + path + "' to the controls in them is ambiguous");
    }
    for (const engine::GameObject* o : siblings) checkSiblingNames(o->children(), o, findings);
}

// [what start-time code did] -------------------------------------------------------------------

void checkCallsByName(const engine::SceneAudit& audit, Findings& findings) {
    // A record without a class name is a message that found no taker; one with a class name is a
    // call to an operation that class lacks.
    for (const auto& call : audit.missingCalls()) {
        if (call.className.empty())
            findings.add(call.object.get(), "the named message '" + call.name + "' reaches no behaviour that has it");
        else
            findings.add(call.object.get(), call.className + "." + call.name +
                                                " is called by name, but " + call.className + " has no such operation");
    }
}

/// An object that start-time code switched on, left hidden because an ancestor was switched off
/// at start too: whatever it shows and whatever its behaviours would do never happens.
void checkStartSwitches(const engine::SceneAudit& audit, Findings& findings) {
    // Gathered in a pass of its own, so that an ancestor switched off later than its descendant
    // was switched on still counts.
    std::set<const engine::GameObject*> switchedOff;
    for (const auto& a : audit.activations())
        if (!a.isActive && a.object) switchedOff.insert(a.object.get());
    for (const auto& a : audit.activations()) {
        const engine::GameObject* o = a.object.get();
        // Judges by the state at the end of the run: an object that was switched off again, or
        // that is visible after all, is passed over.
        if (!a.isActive || !o || !o->activeSelf() || o->activeInHierarchy()) continue;
        for (const engine::GameObject* up = o->parent(); up; up = up->parent()) {
            // Climbs past active ancestors to the nearest one that is itself off, and looks no
            // further. If Menu was switched off at start and Menu/Button on, Button is reported;
            // if Menu was simply built inactive, it is not.
            if (up->activeSelf()) continue;
            if (switchedOff.count(up))
                findings.add(o, "is switched on at start, but '" + engine::objectPath(*up) +
                                    "' above it is switched off at start, so it stays hidden");
            break;
        }
    }
}

// [tool engines] -------------------------------------------------------------------------------

/// A scratch data folder for one tool run, removed afterwards.
class ScratchData {
public:
    ScratchData() {
        // mkdtemp replaces the six X characters in this very buffer and creates the folder, so the
        // string has to be writable. If it fails, m_path stays empty and the destructor has
        // nothing to remove.
        std::string pattern = (std::filesystem::temp_directory_path() / "stuntdrive-check-XXXXXX").string();
        if (const char* made = ::mkdtemp(pattern.data())) m_path = made;
    }
    ~ScratchData() {
        // With an error code, remove_all reports a failure to delete here instead of throwing out
        // of the destructor.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// A fresh process of the game without a window or a sound device, its log kept to itself.
std::unique_ptr<engine::Engine> makeToolEngine(const std::filesystem::path& dataDir, const std::string& resourcesDir) {
    engine::EngineConfig config;
    config.persistentDataDir = dataDir;
    config.resourcesDir = resourcesDir;
    // The fixed seed and the preferences kept in memory give every run the same random numbers and
    // an empty store to start from.
    config.randomSeed = 1;
    config.logToStderr = false;
    config.inMemoryPrefs = true;
    auto engine = std::make_unique<engine::Engine>(config);
    game::registerScenes(engine->scenes());
    engine->addModule<engine::UiSystem>();
    engine->addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false});
    return engine;
}

void printObject(const engine::GameObject& object, int depth, std::ostream& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out << indent << object.name();
    if (object.tag() != "Untagged") out << "  [tag " << object.tag() << "]";
    if (!object.activeSelf()) out << "  [inactive]";
    out << '\n';
    for (const auto& owned : object.components()) {
        const engine::ClassInfo& info = owned->classInfo();
        out << indent << "  + " << info.name << '\n';
        for (const engine::PropertyInfo& p : info.properties.all())
            out << indent << "      " << p.name << (p.isRequired ? " (required)" : "") << " = " << p.text(*owned) << '\n';
    }
    for (const engine::GameObject* child : object.children()) printObject(*child, depth + 1, out);
}

} // namespace

std::vector<SceneProblem> SceneChecker::check(const std::string& scene, const std::function<void()>& prepare) {
    // The state is prepared before the load so that the scene's start-time code already meets it,
    // and the audit exists before the load so that it covers the building as well.
    if (prepare) prepare();
    engine::SceneAudit audit;
    m_engine.scenes().loadScene(scene);
    // The scene is built at the end of this frame; its start-time code runs in the next ones.
    m_engine.step(kFrameTime);
    const engine::Scene& built = m_engine.activeScene();
    for (int i = 0; i < kStartFrames && m_engine.scenes().activeSceneName() == built.name(); ++i)
        m_engine.step(kFrameTime);

    Findings findings;
    checkCallsByName(audit, findings);
    // If start-time code has moved on to another scene, the objects now live are not those asked
    // about, so only the calls by name are reported.
    if (m_engine.scenes().activeSceneName() == built.name()) {
        const engine::Scene& now = m_engine.activeScene();
        const auto roots = now.rootObjects();
        for (const engine::GameObject* root : roots) checkFields(m_engine, now, *root, findings);
        checkSiblingNames(roots, nullptr, findings);
        checkStartSwitches(audit, findings);
    }
    return findings.take();
}

void printSceneTree(const engine::Scene& scene, std::ostream& out) {
    out << "Scene \"" << scene.name() << "\"\n";
    for (const engine::GameObject* root : scene.rootObjects()) printObject(*root, 1, out);
}

int dumpScene(const std::string& scene, const std::string& resourcesDir,
              const std::optional<engine::SceneOverrides>& overrides) {
    ScratchData data;
    auto engine = makeToolEngine(data.path(), resourcesDir);
    engine->setSceneOverrides(overrides);
    if (!engine->scenes().hasScene(scene)) {
        std::cerr << "stuntdrive: there is no scene called '" << scene << "'\n";
        return 2;
    }
    engine->scenes().loadScene(scene);
    engine->step(kFrameTime);
    printSceneTree(engine->activeScene(), std::cout);
    return 0;
}

int checkScenes(const std::string& resourcesDir, const std::optional<engine::SceneOverrides>& overrides) {
    struct Case {
        std::string scene;
        std::string start;
        std::function<void()> prepare;
    };
    std::vector<Case> cases;
    {
        ScratchData data;
        auto engine = makeToolEngine(data.path(), resourcesDir);
        for (const std::string& name : engine->scenes().sceneNames()) cases.push_back({name, "a fresh game", {}});
    }
    for (auto& variant : game::sceneStartVariants()) cases.push_back({variant.scene, variant.name, variant.prepare});

    int faulty = 0;
    for (const Case& c : cases) {
        ScratchData data;
        auto engine = makeToolEngine(data.path(), resourcesDir);
        engine->setSceneOverrides(overrides);
        SceneChecker checker(*engine);
        const auto problems = checker.check(c.scene, c.prepare);
        std::cout << (problems.empty() ? "ok    " : "FAULT ") << c.scene << " (" << c.start << ")\n";
        for (const SceneProblem& p : problems) std::cout << "      " << p.objectPath << ": " << p.text << '\n';
        if (!problems.empty()) ++faulty;
    }
    std::cout << cases.size() << " scene starts checked, " << faulty << " with faults\n";

    // The design files the scenes are built from: vehicles, levels, the drive table.
    std::vector<std::string> designProblems;
    {
        ScratchData data;
        auto engine = makeToolEngine(data.path(), resourcesDir);
        designProblems = game::scenes::designFileProblems();
    }
    for (const std::string& line : designProblems) std::cout << "FAULT " << line << '\n';
    std::cout << "design files checked, " << designProblems.size() << " faults\n";
    return faulty == 0 && designProblems.empty() ? 0 : 1;
}

} // namespace app
