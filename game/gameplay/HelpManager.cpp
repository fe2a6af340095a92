#include "HelpManager.h"

#include "GameController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"

namespace game {

void HelpManager::bindMethods(engine::MethodTable& t) {
    t.bind("showAirControlsHelpImage", &HelpManager::showAirControlsHelpImage);
    t.bind("hideAirHelpImage", &HelpManager::hideAirHelpImage);
    t.bind("setIsFirstTime", &HelpManager::setIsFirstTime);
    t.bind("showGoodGoingString", &HelpManager::showGoodGoingString);
    t.bind("showBadGoingString", &HelpManager::showBadGoingString);
    t.bind("showPerfectLandingString", &HelpManager::showPerfectLandingString);
    t.bind("showWorstLandingString", &HelpManager::showWorstLandingString);
    t.bind("hideLiveCommentary", &HelpManager::hideLiveCommentary);
    t.bind("ShowTryAgain", &HelpManager::ShowTryAgain);
}

SD_PROPERTY_TABLE(HelpManager)

void HelpManager::awake() {
    Instance = engine::Ref<HelpManager>(this);
}

void HelpManager::start() {
    // Must be read before the help is requested, since the stored value replaces the field's
    // initial 1 and decides the outcome.
    isFirstTime = state::keys::firstTime.get();
    showAirControlsHelpImage();
}

void HelpManager::showAirControlsHelpImage() {
    if (isFirstTime > 1) return;
    engine::time().holdTimeScale(state::timeholds::kAirControlsHelp, 0.0001f);
    if (AirControlsHelpImage) AirControlsHelpImage->setActive(true);
    if (GameStartSound) GameStartSound->play();
}

void HelpManager::hideAirHelpImage() {
    if (AirControlsHelpImage) AirControlsHelpImage->setActive(false);
    setIsFirstTime();
    engine::time().releaseTimeScale(state::timeholds::kAirControlsHelp);
    if (GameStartSound) GameStartSound->stop();
}

void HelpManager::setIsFirstTime() {
    isFirstTime += 1;
    state::keys::firstTime.set(isFirstTime);
}

void HelpManager::showLineFrom(const std::vector<std::string>& lines) {
    // An empty list has nothing to say; the scene simply stays quiet.
    if (lines.empty()) return;
    setLiveCommentary(
        lines[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(lines.size())))]);
}

void HelpManager::showGoodGoingString() {
    // With no car found the ground check is false, so the line comes from the try-to-improve list.
    showLineFrom(checkPlayerOnGround() ? goodGoingStringArrays : tryToImproveStringArrays);
}

void HelpManager::showBadGoingString() {
    countVerdict();
    showLineFrom(badGoingStringArrays);
    invoke("ShowTryAgain", 3.0);
}

void HelpManager::showPerfectLandingString() {
    countVerdict();
    showLineFrom(perfectLandingStringArrays);
}

void HelpManager::showWorstLandingString() {
    countVerdict();
    showLineFrom(worstLandingStringArrays);
}

bool HelpManager::checkPlayerOnGround() {
    // The car is looked up once and kept; the search repeats while either reference is empty.
    if (!playerCar || !playerCarController) {
        playerCar = engine::GameObject::findWithTag("PlayerCar");
        // The controller may sit on the tagged object's parent, so the search goes upwards.
        playerCarController =
            playerCar ? playerCar->getComponentInParent<engine::VehicleController>() : nullptr;
    }
    // No car in the scene is not on the ground.
    return playerCarController && playerCarController->areAllWheelsGrounded();
}

void HelpManager::setLiveCommentary(const std::string& newText) {
    // With the commentary switched off (free mode turns its holder off) there is nobody to speak:
    // the line is dropped rather than faded in on a canvas nobody sees.
    if (!liveCommentaryText || !gameObject().activeInHierarchy()) return;
    liveCommentaryText->text = newText;
    startCoroutine(FadeTextToFullAlpha(1.0f, liveCommentaryText));
    liveCommentaryText->gameObject().setActive(true);
    invoke("hideLiveCommentary", static_cast<double>(commentaryTextDisappearingTime));
}

void HelpManager::hideLiveCommentary() {
    if (liveCommentaryText && gameObject().activeInHierarchy())
        startCoroutine(FadeTextToZeroAlpha(2.0f, liveCommentaryText));
}

void HelpManager::ShowTryAgain() {
    GameController::Instance->TryAgain();
}

// The Ref is taken by value because the routine outlives the call that starts it; a reference
// parameter could dangle after the first co_await.
engine::Routine HelpManager::FadeTextToFullAlpha(float t, engine::Ref<engine::Text> i) {
    i->color.a = 0.0f;
    while (i->color.a < 1.0f) {
        // With t = 1, a frame of 0.02 seconds adds 0.02, so the fade takes about fifty frames. The
        // sum is not clamped and may end slightly above 1.
        i->color.a += static_cast<float>(engine::time().deltaTime()) / t;
        co_await engine::NextFrame{};
    }
}

engine::Routine HelpManager::FadeTextToZeroAlpha(float t, engine::Ref<engine::Text> i) {
    i->color.a = 1.0f;
    while (i->color.a > 0.0f) {
        // With t = 2 the same frame takes off 0.01, so this fade needs about a hundred.
        i->color.a -= static_cast<float>(engine::time().deltaTime()) / t;
        co_await engine::NextFrame{};
    }
}

} // namespace game
