#include "RatingPrompt.h"

#include "game/economy/RatingDialogueHandler.h"
#include "game/economy/RatingSystem.h"
#include "game/scenes/menu/MenuButton.h"
#include "game/scenes/menu/MenuKit.h"

#include "engine/core/Engine.h"
#include "engine/ui/DialogueQueue.h"
#include "engine/ui/ModalScreen.h"

namespace game {

engine::PrefabRef ratingDialoguePrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("RatingDialogue", [](engine::GameObject& root) {
            using engine::Anchor;
            auto& handler = root.addComponent<RatingDialogueHandler>();
            // Drawn over the menus like their other dialogues, it takes its turn with them and
            // keeps the pointer and the keys to its buttons.
            auto& window = menu::dialogueWindow(
                root, "RATE THE GAME", "Having fun? A rating helps us a lot.\nIt takes a few seconds.",
                {760, 340});
            root.addComponent<engine::DialogueQueue>();
            auto addButton = [&](const char* name, const char* label, float x, const engine::Color& color,
                                 void (RatingDialogueHandler::*press)()) -> engine::Button& {
                auto& button =
                    menu::menuButton(window, name, label, {Anchor::Bottom, {x, 45}, {220, 60}}, color, 24);
                button.onClick.connect(handler, press);
                return button;
            };
            auto& rate =
                addButton("RateButton", "RATE", -240.0f, menu::kGreen, &RatingDialogueHandler::RateButtonPressed);
            root.getComponent<engine::ModalScreen>()->defaultButton = &rate;
            addButton("NotNowButton", "NOT NOW", 0.0f, menu::kGrey,
                      &RatingDialogueHandler::NotNowButtonPressed);
            auto& later = addButton("RemindMeLatterButton", "LATER", 240.0f, menu::kGrey,
                                    &RatingDialogueHandler::RemindMeLatterButtonPressed);
            // The back key asks again later rather than never.
            root.getComponent<engine::ModalScreen>()->backButton = &later;
        });
    });
}

engine::GameObject& addRatingSystem(engine::Scene& scene) {
    engine::GameObject& object = scene.createObject("RatingSystem");
    auto& rating = object.addComponent<RatingSystem>();
    rating.RatingDialogueTemplate = ratingDialoguePrefab();
    rating.RatingEvents = {{"GameComplete", 5}, {"GameFail", 8}, {"AnyCoinPurchase", 1}};
    return object;
}

} // namespace game
