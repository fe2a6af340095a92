#include "SceneAudit.h"

#include "Engine.h"
#include "GameObject.h"

namespace engine {

ProcessStatic<SceneAudit*> SceneAudit::s_running{nullptr};

SceneAudit::SceneAudit() { s_running = this; }

SceneAudit::~SceneAudit() {
    // A later audit may have taken the pointer over; its registration is left alone.
    if (s_running == this) s_running = nullptr;
}

void SceneAudit::reportMissingCall(GameObject& object, std::string_view className, std::string_view name) {
    if (s_running)
        s_running->m_missingCalls.push_back({Ref<GameObject>(&object), std::string(className), std::string(name)});
}

void SceneAudit::reportActivation(GameObject& object, bool isActive) {
    if (s_running && !object.engine().isBuilding())
        s_running->m_activations.push_back({Ref<GameObject>(&object), isActive});
}

void SceneAudit::reportUnreceivedMessage(GameObject& object, std::string_view name) {
    if (!s_running) return;
    for (const auto& c : object.components())
        if (c->classInfo().methods.has(name)) return;
    reportMissingCall(object, "", name);
}

} // namespace engine
