#include "BaseSelection.h"

#include "engine/core/Engine.h"
#include "game/gameplay/GameController.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"

namespace game {

void BaseSelection::bindMethods(engine::MethodTable& t) {
    t.bind("EnvButtonClicked", &BaseSelection::EnvButtonClicked);
    t.bind("baseSelection", &BaseSelection::baseSelection);
}

SD_PROPERTY_TABLE(BaseSelection)

void BaseSelection::start() {
    setActiveIfSet(EnvironmentScreen, false);
    setActiveIfSet(MovingTrucks, true);
    baseSelection(state::keys::SelectedBase.get());
}

void BaseSelection::EnvButtonClicked() {
    setActiveIfSet(EnvironmentScreen, true);
    if (auto& controller = GameController::Instance.get()) setActiveIfSet(controller->gamePauseScreen, false);
}

void BaseSelection::baseSelection(int baseSelection) {
    selectedBase = baseSelection;
    const ObjectRef* bases[] = {&BaseCity, &BaseTrack, &BaseForest, &Base_Hilly, &Base_Site};
    if (baseSelection >= 0 && baseSelection < 5) {
        for (int i = 0; i < 5; ++i)
            setActiveIfSet(*bases[i], i == baseSelection);
        // The trucks drive through the city, the track and the site only.
        if (baseSelection == 2 || baseSelection == 3) setActiveIfSet(MovingTrucks, false);
        state::keys::SelectedBase.set(baseSelection);
    }
    setActiveIfSet(EnvironmentScreen, false);
    // The world choice is opened in the pause screen's place: choosing resumes the game, and
    // only the pause's hold goes (the first-time help still holds it at the level's start).
    engine::time().releaseTimeScale(state::timeholds::kPauseScreen);
}

} // namespace game
