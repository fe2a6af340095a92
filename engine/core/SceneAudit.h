#pragma once
// What a scene's own code does while a tool watches it being built and started: calls by name
// that find no operation in their class's table, and objects switched on or off. The scene
// checker reads it; while no audit is running, the engine only tests one pointer to report here.

#include "Object.h"

#include "ProcessStatic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class SceneAudit {
public:
    struct MissingCall {
        Ref<GameObject> object;
        /// The class asked, or empty for a named message that no behaviour of the object took.
        std::string className;
        std::string name;
    };
    /// Switches made while a scene or template is being built are the builder's own layout and
    /// are not recorded; what awake, onEnable, start and later code switches is.
    struct Activation {
        Ref<GameObject> object;
        bool isActive = false;
    };

    /// Becomes the running audit until it is destroyed (audits do not nest).
    SceneAudit();
    ~SceneAudit();
    SceneAudit(const SceneAudit&) = delete;
    SceneAudit& operator=(const SceneAudit&) = delete;

    const std::vector<MissingCall>& missingCalls() const { return m_missingCalls; }
    const std::vector<Activation>& activations() const { return m_activations; }

    /// The engine's reports; nothing happens while no audit runs.
    static void reportMissingCall(GameObject& object, std::string_view className, std::string_view name);
    static void reportActivation(GameObject& object, bool isActive);
    /// A named message that no behaviour of the object took: a missing call when none of their
    /// classes has the name (an inactive object's behaviours do not take messages, but that is
    /// not a wrong name).
    static void reportUnreceivedMessage(GameObject& object, std::string_view name);

private:
    // No audit runs when an engine starts, whatever the one before left behind.
    static ProcessStatic<SceneAudit*> s_running;
    std::vector<MissingCall> m_missingCalls;
    std::vector<Activation> m_activations;
};

} // namespace engine
