#include "ORVAStartLoading.h"

#include "engine/core/Engine.h"

namespace game {

void ORVAStartLoading::bindMethods(engine::MethodTable& t) {
    t.bind("StartLoading", &ORVAStartLoading::StartLoading);
}

SD_PROPERTY_TABLE(ORVAStartLoading)

void ORVAStartLoading::start() {
    // With the default AnimationTime of 1.0, the call comes after 1.2 s.
    invoke("StartLoading", static_cast<double>(AnimationTime) + 0.2);
}

void ORVAStartLoading::StartLoading() {
    engine::scenes().loadScene(SceneToLoad);
}

} // namespace game
