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
    SD_PROPERTY(engine::Ref<engine::Fader>, BlackGui);
    SD_PROPERTY(engine::Ref<engine::Fader>, LoadingScreen);
    SD_PROPERTY(engine::Ref<engine::GameObject>, LoadingScaleImage);
    SD_PROPERTY(engine::Ref<engine::GameObject>, LoadingTextMaskImage);
    SD_PROPERTY(engine::Ref<engine::Text>, LoadingPercentage);
    std::shared_ptr<engine::SceneLoad> async;

    void update() override;

    void DemoSceneLoadAsync(const std::string& scene);
    engine::Routine CompleteDemoLoading(std::string scene);

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    void showProgress(float progress);
};

} // namespace game
