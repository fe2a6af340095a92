#pragma once
// The animated loading screen: the black cover fades out, the loading panel fades in, and after
// a second the target scene loads in the background while a bar and a whole-number percentage
// follow its progress.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace engine {
class Fader;
class SceneLoad;
class Text;
} // namespace engine

namespace game {

class ASyncSceneLoader : public engine::Behaviour {
    SD_COMPONENT(ASyncSceneLoader, engine::Behaviour)

public:
    engine::Ref<engine::Fader> BlackGui;
    engine::Ref<engine::Fader> LoadingScreen;
    engine::Ref<engine::GameObject> LoadingScaleImage;
    engine::Ref<engine::GameObject> LoadingTextMaskImage;
    engine::Ref<engine::Text> LoadingPercentage;
    std::shared_ptr<engine::SceneLoad> async;

    void update() override;

    void DemoSceneLoadAsync(const std::string& scene);
    engine::Routine CompleteDemoLoading(std::string scene);

    static void bindMethods(engine::MethodTable& t);
    static void bindProperties(engine::PropertyTable& t);

private:
    void showProgress(float progress);
};

} // namespace game
