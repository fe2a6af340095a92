#include "RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

SD_PROPERTY_TABLE(RenderSettings)

RenderSettings* RenderSettings::active() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    for (GameObject* root : engine->allRoots())
        for (RenderSettings* s : root->getComponentsInChildren<RenderSettings>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

} // namespace engine
