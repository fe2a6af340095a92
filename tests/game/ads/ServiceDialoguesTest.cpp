// The update, privacy and information dialogues: the schedule over several starts of the game,
// the watchers that bring a due dialogue up, and the dialogues themselves.
#include "game/scenes/ServiceDialogues.h"

#include "AdControllerFixture.h"
#include "game/ads/ORVASettings.h"
#include "game/ads/StoreListing.h"
#include "game/ads/UpdateDialogueShowTest.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"

#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using game::AdInitializer;
namespace keys = game::state::keys;

// With a skip count of n the dialogue is due on every (n + 1)th start, provided the live version
// is newer than the installed one.
std::string updateSection(int skipCount, const char* liveVersion) {
    return "<UpdateVersionDialogue><SkipCount>" + std::to_string(skipCount) +
           "</SkipCount><Text>Version 2 is out</Text><LiveVersion Value=\"" + liveVersion +
           "\"/></UpdateVersionDialogue>";
}
std::string informationSection(const char* version) {
    return std::string(
               "<InformationDialogue><Text>Double coins this weekend</Text><Heading>Weekend</Heading>") +
           "<InformationVersion>" + version + "</InformationVersion></InformationDialogue>";
}
const std::string kPrivacySection =
    "<PrivacyDialogue><Text>How we use your "
    "data</Text><PrivacyURL>https://example.com/privacy</PrivacyURL></PrivacyDialogue>";

// Each test plays several starts of one installation: the saved preferences outlive restartGame,
// and the schedules under test depend on that.
class ServiceDialoguesTest : public AdControllerTest {
protected:
    /// One start of the game on a local document holding `body`, with this installed version.
    void startGame(const std::string& body, const char* installed = "1.0",
                   const std::function<void(engine::Scene&)>& more = {}) {
        restartGame();
        writeLocalCopy(document(body));
        // The installed version has to be in place before the controller loads, because start-up
        // compares it with the document's live version.
        game::ORVASettings::SetBUNDLE_VERSION(installed);
        loadController(more);
        ASSERT_TRUE(finishStartUp());
    }
};

TEST_F(ServiceDialoguesTest, TheUpdateDialogueComesEverySkipCountPlusOneStartsWhileTheLiveVersionIsNewer) {
    std::vector<bool> due;
    std::vector<int> skipped;
    for (int start = 1; start <= 6; ++start) {
        // With a skip count of 2 the saved counter goes to 1 and 2 on the first two starts. The
        // third start finds it used up, makes the dialogue due and sets it back to 0, and the
        // cycle repeats.
        startGame(updateSection(2, "1.3"));
        due.push_back(AdInitializer::WillShowUpdateDialogueOnMainMenu.get());
        skipped.push_back(keys::UpdateDialogueSkip.get());
    }
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(skipped, (std::vector<int>{1, 2, 0, 1, 2, 0}));

    struct Case {
        const char* live;
        const char* installed;
        bool isDue;
    };
    // An equal version is not newer. 1.3 is newer than 1.2.3 but 1.2 is not, and an installed
    // version that is no number never makes the dialogue due.
    const Case versions[] = {
        {"1.3", "1.2", true},   {"1.2", "1.2", false},   {"1.1", "1.2", false},
        {"1.3", "1.2.3", true}, {"1.2", "1.2.3", false}, {"1.3", "one", false},
    };
    for (const auto& c : versions) {
        SCOPED_TRACE(std::string(c.live) + " over " + c.installed);
        startGame(updateSection(0, c.live), c.installed);
        EXPECT_EQ(AdInitializer::WillShowUpdateDialogueOnMainMenu.get(), c.isDue);
        // A second start on the same document must give the same answer, since with nothing to
        // skip no start is left out.
        startGame(updateSection(0, c.live), c.installed);
        EXPECT_EQ(AdInitializer::WillShowUpdateDialogueOnMainMenu.get(), c.isDue)
            << "skip count 0: every start";
    }
}

TEST_F(ServiceDialoguesTest, PrivacyIsShownOncePerInstallationAndInformationOncePerVersion) {
    std::vector<bool> privacy, information;
    // The last start goes back to version 1. It is not due again, because each version is
    // remembered under its own key and showing 1.1 does not erase the record of 1.
    for (const char* version : {"1", "1", "1.1", "1"}) {
        startGame(kPrivacySection + informationSection(version));
        privacy.push_back(AdInitializer::WillShowPrivacyDialogue.get());
        information.push_back(AdInitializer::WillShowInformationDialogue.get());
    }
    EXPECT_EQ(privacy, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(information, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(keys::InformationVersion("1.1").get(), 1);
    EXPECT_TRUE(log().contains("Getting InformationVersion1", engine::LogLevel::Error));

    // A document without any of the sections makes no dialogue due.
    startGame("");
    EXPECT_TRUE(log().contains("Dont Show", engine::LogLevel::Error));
    EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue.get());
}

TEST_F(ServiceDialoguesTest, TheWatchersBringUpEachDueDialogueOnceWithTheDocumentsTexts) {
    startGame(updateSection(0, "2.0") + kPrivacySection + informationSection("3"), "1.0",
              [](engine::Scene& scene) { game::addServiceDialogueWatchers(scene); });
    frame();
    EXPECT_FALSE(AdInitializer::WillShowUpdateDialogueOnMainMenu.get()) << "consumed";
    auto& automation = ui().automation();
    // They come up one at a time, in the order they opened, each with the document's texts. Each
    // button does its part and closes its dialogue; closing leaves the time scale to the screens that hold it.
    struct Step {
        const char* textPath;
        const char* text;
        const char* button;
    };
    const Step steps[] = {
        {"UpdateDialogue/Window/Text", "Version 2 is out", "UpdateDialogue/Window/UpdateButton"},
        {"PrivacyDialogue/Window/Text", "How we use your data", "PrivacyDialogue/Window/PrivacyButton"},
        {"InformationDialogue/Window/Text", "Double coins this weekend", "InformationDialogue/Window/DoneButton"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        ui().refreshLayout();
        EXPECT_EQ(automation.textOf(step.textPath).value_or(""), step.text);
        for (const Step& other : steps)
            EXPECT_EQ(automation.isVisible(other.button), &other == &step) << other.button;
        if (&step == &steps[2])
            EXPECT_EQ(automation.textOf("InformationDialogue/Window/Heading").value_or(""), "Weekend");
        // A screen below that holds the game slowed keeps holding it.
        engine().time().holdTimeScale(game::state::timeholds::kExitDialogue, 0.01f);
        auto tap = automation.click(step.button);
        ASSERT_TRUE(tap) << tap.message;
        frames(2); // the next one comes up as this one goes
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.01f);
        engine().time().releaseTimeScale(game::state::timeholds::kExitDialogue);
    }
    frames(2);
    for (const char* dialogue : {"UpdateDialogue", "PrivacyDialogue", "InformationDialogue"})
        EXPECT_EQ(engine::GameObject::find(dialogue), nullptr) << dialogue;
    EXPECT_EQ(engine::app().openedUrls(),
              (std::vector<std::string>{game::StoreListing::url(), "https://example.com/privacy"}));
}

TEST_F(ServiceDialoguesTest, AWatcherWithoutATemplateStillConsumesItsFlag) {
    // The watcher is added bare, with no dialogue assigned to it, unlike those set up by
    // addServiceDialogueWatchers.
    startGame(updateSection(0, "2.0"), "1.0", [](engine::Scene& scene) {
        scene.createObject("Watcher").addComponent<game::UpdateDialogueShowTest>();
    });
    frame();
    // The flag is cleared although nothing could be shown, so the missing template does not leave
    // the dialogue pending.
    EXPECT_FALSE(AdInitializer::WillShowUpdateDialogueOnMainMenu.get());
    EXPECT_EQ(engine::GameObject::find("UpdateDialogue"), nullptr);
}

} // namespace
