#include "LeaveLevel.h"

#include "engine/core/Engine.h"
#include "game/scenes/menu/MenuButton.h"
#include "game/scenes/menu/MenuKit.h"
#include "game/shell/ExitButtonGameplayHandler.h"
#include "game/shell/GamePlaySceneBackHandler.h"

namespace game::scenes {

using engine::Anchor;

engine::PrefabRef leaveLevelDialoguePrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("LeaveLevelDialogue", [](engine::GameObject& root) {
            auto& handler = root.addComponent<ExitButtonGameplayHandler>();
            auto& window = menu::dialogueWindow(root, "LEAVE THE LEVEL?", "Your run so far will not count.");
            menu::menuButton(window, "YesButton", "YES", {Anchor::Bottom, {-130, 50}, {200, 60}}, menu::kRed)
                .onClick.connect(handler, &ExitButtonGameplayHandler::ExitGameplayYesPressed);
            auto& no = menu::menuButton(window, "NoButton", "NO", {Anchor::Bottom, {130, 50}, {200, 60}}, menu::kGreen);
            no.onClick.connect(handler, &ExitButtonGameplayHandler::ExitGameplayNoPressed);
            root.getComponent<engine::ModalScreen>()->defaultButton = &no;
        });
    });
}

engine::GameObject& addGameplayBackKey(engine::Scene& scene) {
    auto& object = scene.createObject("BackKey");
    object.addComponent<GamePlaySceneBackHandler>().ExitDialogue = leaveLevelDialoguePrefab();
    return object;
}

} // namespace game::scenes
