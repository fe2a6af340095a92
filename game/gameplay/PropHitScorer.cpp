#include "PropHitScorer.h"

#include "GameController.h"
#include "engine/physics/Collision.h"

namespace game {

// The derived prop owns the popup and the hitBefore flag. It also has to bind HideScoreTexts, the
// name invoked here, and call hideScore from it to end the scoring.
void PropHitScorer::scoreHit(const engine::Collision& collision, const engine::Ref<engine::GameObject>& popup,
                             bool& hitBefore, int coins) {
    if (hitBefore || !collision.gameObject || !collision.gameObject->compareTag("PlayerCar")) return;
    GameController::Instance->IncreamentScore(coins);
    if (popup) popup->setActive(true);
    hitBefore = true;
    invoke("HideScoreTexts", 3.0);
}

void PropHitScorer::hideScore(const engine::Ref<engine::GameObject>& popup) {
    if (popup) popup->setActive(false);
    setEnabled(false);
}

} // namespace game
