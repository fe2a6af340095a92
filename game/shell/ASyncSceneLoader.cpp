#include "ASyncSceneLoader.h"

#include "ORVAApplication.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

void ASyncSceneLoader::bindMethods(engine::MethodTable& t) {
    t.bind("DemoSceneLoadAsync", &ASyncSceneLoader::DemoSceneLoadAsync);
}

SD_PROPERTY_TABLE(ASyncSceneLoader)

void ASyncSceneLoader::DemoSceneLoadAsync(const std::string& scene) {
    if (LoadingPercentage) LoadingPercentage->text = "0";
    if (LoadingScreen) LoadingScreen->gameObject().setActive(true);
    // A paused game must not freeze the loading screen: the level that held it is being left.
    engine::time().releaseAllTimeScaleHolds();
    if (BlackGui) {
        BlackGui->isFadingOut = true;
        BlackGui->isFadingIn = false;
    }
    startCoroutine(CompleteDemoLoading(scene));
}

// Takes the name by value because the coroutine outlives the call that started it, and a reference
// could dangle after the wait.
engine::Routine ASyncSceneLoader::CompleteDemoLoading(std::string scene) {
    if (LoadingScreen) {
        LoadingScreen->group().blocksRaycasts = true;
        LoadingScreen->isFadingOut = false;
        LoadingScreen->isFadingIn = true;
    }
    co_await engine::WaitForSeconds{1.0};
    // The requested name may resolve to a different scene or to none; with none, no load is
    // started.
    const auto target = ORVAApplication::reachableScene(scene);
    if (!target) co_return;
    async = engine::scenes().loadSceneAsync(*target);
    while (!async->isDone()) {
        showProgress(async->progress());
        // At 0.9 the bar is already full, as showProgress adds 0.1, so there is nothing left to
        // animate.
        if (async->progress() >= 0.9f) break;
        co_await engine::NextFrame{};
    }
}

void ASyncSceneLoader::showProgress(float progress) {
    if (LoadingScaleImage)
        if (auto* image = LoadingScaleImage->getComponent<engine::Image>())
            image->setFillAmount(progress + 0.1f);
    if (LoadingTextMaskImage) {
        auto& mask = LoadingTextMaskImage->transform();
        glm::vec3 scale = mask.localScale();
        // Only the width follows the progress; the mask keeps its other two scales.
        scale.x = progress + 0.1f;
        mask.setLocalScale(scale);
    }
}

// Until the load begins `async` is null and the text stays "0". The cast drops the fraction, so
// 0.456 shows as 45.
void ASyncSceneLoader::update() {
    if (async && LoadingPercentage)
        LoadingPercentage->text = std::to_string(static_cast<int>(async->progress() * 100.0f));
}

} // namespace game
