/*
 * Registers the fog and ambient light properties by name and finds the settings component in force
 * by searching the loaded objects.
 */
#include "RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

void RenderSettings::bindProperties(PropertyTable& t) {
    t.property("fog", &RenderSettings::fog);
    t.property("fogMode", &RenderSettings::fogMode);
    t.property("fogColor", &RenderSettings::fogColor);
    t.property("fogDensity", &RenderSettings::fogDensity);
    t.property("fogStartDistance", &RenderSettings::fogStartDistance);
    t.property("fogEndDistance", &RenderSettings::fogEndDistance);
    t.property("ambientLight", &RenderSettings::ambientLight);
}

// Searches the object trees anew on each call, in root order. Null means there is no engine or no
// enabled settings, so callers must check.
RenderSettings* RenderSettings::active() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    for (GameObject* root : engine->allRoots())
        for (RenderSettings* s : root->getComponentsInChildren<RenderSettings>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

} // namespace engine
