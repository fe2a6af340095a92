#include "RatingPrompt.h"

#include "engine/core/Engine.h"
#include "game/economy/DialogueButton.h"
#include "game/economy/RatingDialogueHandler.h"
#include "game/economy/RatingSystem.h"

namespace game {

engine::PrefabRef ratingDialoguePrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("RatingDialogue", [](engine::GameObject& root) {
            auto& handler = root.addComponent<RatingDialogueHandler>();
            auto addButton = [&](const char* name, void (RatingDialogueHandler::*press)()) {
                auto& button = engine::GameObject::create(name, &root).addComponent<DialogueButton>();
                button.onClick.connect(handler, press);
            };
            addButton("RateButton", &RatingDialogueHandler::RateButtonPressed);
            addButton("NotNowButton", &RatingDialogueHandler::NotNowButtonPressed);
            addButton("RemindMeLatterButton", &RatingDialogueHandler::RemindMeLatterButtonPressed);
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
