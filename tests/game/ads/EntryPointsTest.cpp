// The entry points: pre-steps, the interstitial step, post-steps and the icon-ad step, in this
// order, and the named messages through which scripts reach them.
#include "AdControllerFixture.h"
#include "game/ads/AdInitializerJS.h"
#include "game/ads/IconAdHandler.h"
#include "game/state/PrefKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using game::AdInitializer;

// Six of the ten entry points report to the rating scheduler under these names. The strings must
// stay equal to the rating column of the case table below, which looks for them in the log.
const char* const kRatingNames[] = {"StartButtonPress", "GameStart",    "GameComplete",
                                    "GameFail",         "MainMenuExit", "GameplayExit"};
const char* const kEventNames[] = {
    "GameStart",    "PlayButtonPress", "SelectionScene", "GameplayStart",        "GamePause",
    "GameComplete", "GameFail",        "GameplayHome",   "MainMenuExitDialogue", "GameplayExitDialogue"};

// The shared set-up makes the interstitial step fail on purpose, so the tests can see that the
// steps around it run regardless of its outcome.
class EntryPointsTest : public AdControllerTest {
protected:
    void SetUp() override {
        // Every event has an icon ad; the delay gate refuses every interstitial this early.
        std::string body;
        // The 0 after the name means no occurrence is skipped, so the very first call of an entry
        // point already reaches both the interstitial and the icon-ad step.
        for (const char* name : kEventNames)
            body += event(name, 0, {{"Admob", 100}, {"IconAd", 0}});
        writeLocalCopy(document(body));
        // The rating system goes into the scene through the callback, so it is in place by the
        // time start-up is finished and the first entry point reports to it.
        loadController([](engine::Scene& scene) {
            auto& rating = scene.createObject("RatingSystem").addComponent<game::RatingSystem>();
            for (const char* name : kRatingNames)
                rating.RatingEvents.push_back({name, 1000});
        });
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-started controller.
        ASSERT_TRUE(finishStartUp());
    }
};

TEST_F(EntryPointsTest, EachReportsToTheRatingSchedulerOnItsSideOfTheInterstitialAndEndsWithTheIconAd) {
    enum class Rating { Before, After, None };
    struct Case {
        void (*entryPoint)();
        const char* event;
        const char* rating;
        Rating when;
    };
    // Before means the report precedes the interstitial attempt, After that it follows the attempt
    // but still precedes the icon ad. None goes with a null rating name, which is never read.
    const Case cases[] = {
        {AdInitializer::ShowGameStartedAdd, "GameStart", nullptr, Rating::None},
        {AdInitializer::ShowStartButtonPressAdd, "PlayButtonPress", "StartButtonPress", Rating::After},
        {AdInitializer::ShowSelectionScreenEntredAd, "SelectionScene", nullptr, Rating::None},
        {AdInitializer::ShowGamePlayStartAdd, "GameplayStart", "GameStart", Rating::Before},
        {AdInitializer::ShowGamePausedAdd, "GamePause", nullptr, Rating::None},
        {AdInitializer::ShowGameCompleteScreenAdd, "GameComplete", "GameComplete", Rating::Before},
        {AdInitializer::ShowGameFaillScreenAdd, "GameFail", "GameFail", Rating::Before},
        {AdInitializer::ShowBackToMainMenuScreenAdd, "GameplayHome", nullptr, Rating::None},
        {AdInitializer::ShowMainMenuExitDialogueAdd, "MainMenuExitDialogue", "MainMenuExit", Rating::After},
        {AdInitializer::ShowGameplayExitDialogueAdd, "GameplayExitDialogue", "GameplayExit", Rating::After},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Clearing the log makes the positions found below belong to this entry point alone;
        // otherwise the first match could be a line from an earlier case.
        log().clear();
        c.entryPoint();
        // The log joins the event name to the text without a space. firstLine gives an optional
        // position in the log, so it must be checked before it is dereferenced.
        const auto interstitial = firstLine(std::string("Trying To Show Ad") + c.event);
        const auto rating = firstLine("Events Occured ");
        const auto icon = firstLine("Showing Icon Ads");
        ASSERT_TRUE(interstitial);
        EXPECT_TRUE(log().contains("Cannot Show Ad This Time")) << "the interstitial step was refused";
        ASSERT_TRUE(icon) << "the icon-ad step runs all the same";
        EXPECT_GT(*icon, *interstitial);
        if (c.when == Rating::None) {
            EXPECT_FALSE(rating) << "no report to the rating scheduler";
            continue;
        }
        ASSERT_TRUE(rating);
        EXPECT_NE(log().entries()[*rating].text.find(std::string("Event Name is ") + c.rating), std::string::npos);
        // One comparison covers both sides: for Before the report must have the smaller position,
        // and for After the comparison must come out false.
        EXPECT_EQ(*rating < *interstitial, c.when == Rating::Before);
        EXPECT_LT(*rating, *icon);
    }
    // Icon ads from earlier cases stay in the scene as root objects, so the ten calls must leave
    // ten of them. A missing or doubled ad changes the sum.
    int iconAds = 0;
    for (auto* root : engine().activeScene().rootObjects())
        iconAds += root->name() == "IconAd";
    EXPECT_EQ(iconAds, static_cast<int>(std::size(cases))) << "one icon ad per entry point";
}

TEST_F(EntryPointsTest, TheGameplayStartIsLoggedWithTheSelectedLevelBeforeItsInterstitial) {
    // The level is set after start-up and just before the call, so a 3 in the analytics line shows
    // that the value is read when the entry point runs.
    game::state::keys::SelectedLevel.set(3);
    log().clear();
    AdInitializer::ShowGamePlayStartAdd();
    const auto analytics = firstLine("Trying to Log Flurry Event GamePlay Start 3");
    const auto interstitial = firstLine("Trying To Show AdGameplayStart");
    ASSERT_TRUE(analytics) << "the analytics line names the selected level";
    ASSERT_TRUE(interstitial);
    EXPECT_LT(*analytics, *interstitial);
}

TEST_F(EntryPointsTest, ScriptsReachTheEntryPointsByNamedMessageWhileTheBridgeObjectLives) {
    engine::GameObject* controller = engine::GameObject::find("AdInitializer");
    ASSERT_TRUE(controller);
    // The bridge component goes on the controller's own object, and a frame passes before the
    // static calls send their messages to it.
    controller->addComponent<game::AdInitializerJS>();
    frame();
    log().clear();
    game::AdInitializerJS::ShowGameCompleteScreenAdd();
    game::AdInitializerJS::ShowSelectionScreenEntredAd();
    EXPECT_TRUE(firstLine("Trying To Show AdGameComplete"));
    EXPECT_TRUE(firstLine("Trying To Show AdSelectionScene"));
    // This message is sent to the object directly by name. No expectation follows, so the step
    // only has to run through.
    controller->sendMessage("ShowBannerViewNonStatic");

    // The object is gone once the next frame has run. The static call then still returns normally,
    // and the undelivered message shows up only as an error line in the log.
    engine().destroy(*controller);
    frame();
    game::AdInitializerJS::ShowGamePausedAdd();
    EXPECT_TRUE(
        log().contains("SendMessage ShowGamePausedAddNonStatic has no receiver!", engine::LogLevel::Error));
}

} // namespace
