#include "game/economy/RatingSystem.h"

#include "game/economy/RatingDialogueHandler.h"
#include "game/scenes/RatingPrompt.h"
#include "game/state/DateTimeText.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using game::ConditionType;
using game::RatingDialogueHandler;
using game::RatingDialogueType;
using game::RatingSystem;
using game::state::DateTimeText;
namespace keys = game::state::keys;

// Gives a past moment in the same text form the scheduler stores. Fractions of an hour are kept
// down to whole seconds: 4.5 becomes 16200 seconds before now.
std::string hoursAgo(double hours) {
    return DateTimeText::format(DateTimeText::now() - static_cast<std::time_t>(hours * 3600));
}

class RatingSystemTest : public testing_support::EngineTest {
protected:
    /// One run of the game: a scene with the scheduler, started. Returns the dialogue, if any.
    RatingDialogueHandler* launch(ConditionType condition = ConditionType::OR) {
        engine().scenes().registerScene("Other", [](engine::Scene& s) { s.createObject("Ground"); });
        loadFixture([condition](engine::Scene& scene) {
            auto& rating = *game::addRatingSystem(scene).getComponent<RatingSystem>();
            rating.LaunchConditionType = condition;
            rating.RatingEvents = {{"GameComplete", 3}, {"GameFail", 2}, {"GameFail", 2}};
        });
        frame();
        return dialogue();
    }
    RatingDialogueHandler* dialogue() {
        auto* object = engine::GameObject::find("RatingDialogue");
        return object && !object->isDestroyPending() ? object->getComponent<RatingDialogueHandler>()
                                                     : nullptr;
    }
    void press(const char* button) {
        ASSERT_TRUE(dialogue());
        dialogue()->gameObject().findChild("Window")->findChild(button)->getComponent<engine::Button>()->onClick.invoke();
        frame();
    }
    /// The stored state of an earlier run.
    void previousRun(double hoursSinceDayStart, int launches, int dayRemind = 0, int launchRemind = 0) {
        keys::LastLaunchTime.set(hoursAgo(1));
        keys::DayBasedRatingTimeStart.set(hoursAgo(hoursSinceDayStart));
        keys::LaunchedCount.set(launches);
        keys::DayBasedRatingRemindMeLatterStarted.set(dayRemind);
        keys::LaunchCountRemindMeLatterStarted.set(launchRemind);
    }
};

// Each row stores a state, launches once and checks three results: the dialogue type, whether the
// day clock was rewritten, and the launch count. The count is first raised by one, then set to
// zero only if the launch trigger passed and took part in a prompt. So 5 stored launches give 0
// under OR, but 6 under AND when the hours are too few.
TEST_F(RatingSystemTest, LaunchTriggersCombineAndRestartWhatPassed) {
    struct Case {
        const char* what;
        ConditionType condition;
        double hours;
        int launchesBefore;
        int dayRemind, launchRemind;
        RatingDialogueType shown;
        bool dayTimerRestarted;
        int launchedCountAfter;
    };
    using T = RatingDialogueType;
    // The rows bracket the limits. Hours: 3.5 is too few and 4.5 enough, or 5 and 6.5 with the day
    // reminder set. Launches: 4 stored make this the fifth, which is too early, and 5 make it the
    // sixth, which prompts; with the launch reminder set, 11 stored make it the twelfth.
    const Case cases[] = {
        {"OR, the sixth launch within hours", ConditionType::OR, 1, 5, 0, 0, T::LaunchCountBased, false, 0},
        {"OR, hours only", ConditionType::OR, 4.5, 0, 0, 0, T::DayBased, true, 1},
        {"OR, both: launch-count typed, both restart", ConditionType::OR, 5, 9, 0, 0, T::LaunchCountBased,
         true, 0},
        {"OR, neither", ConditionType::OR, 3.5, 4, 0, 0, T::None, false, 5},
        {"AND, launches only: nothing restarts", ConditionType::AND, 1, 5, 0, 0, T::None, false, 6},
        {"AND, both", ConditionType::AND, 5, 5, 0, 0, T::LaunchCountBased, true, 0},
        {"day reminder needs 6 hours", ConditionType::OR, 5, 0, 1, 0, T::None, false, 1},
        {"day reminder after 6 hours", ConditionType::OR, 6.5, 0, 1, 0, T::DayBased, true, 1},
        {"launch reminder needs 12 launches", ConditionType::OR, 1, 6, 0, 1, T::None, false, 7},
        {"launch reminder at the 12th", ConditionType::OR, 1, 11, 0, 1, T::LaunchCountBased, false, 0},
        {"an unknown flag value passes no day test", ConditionType::OR, 100, 0, 2, 0, T::None, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        previousRun(c.hours, c.launchesBefore, c.dayRemind, c.launchRemind);
        // Every row starts its day clock at least an hour ago, so a clock restarted at the present
        // moment must give a different text.
        const std::string dayStartBefore = keys::DayBasedRatingTimeStart.get();
        RatingDialogueHandler* shown = launch(c.condition);
        if (c.shown == T::None) {
            EXPECT_FALSE(shown);
        } else {
            // The type is read through the pointer below, so a missing dialogue has to end the
            // test here.
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->Type, c.shown);
        }
        EXPECT_EQ(keys::DayBasedRatingTimeStart.get() != dayStartBefore, c.dayTimerRestarted);
        EXPECT_EQ(keys::LaunchedCount.get(), c.launchedCountAfter);
        EXPECT_TRUE(
            log().contains(std::string("Testing Launch Conditions") + std::string(game::nameOf(c.shown))));
    }
}

// With no keys stored, the launch counts as number 1 and writes both times. The following runs
// raise the count one by one; run 6 finds 5 stored and prompts, while the day clock is still far
// below its limit.
TEST_F(RatingSystemTest, TheFirstRunOnlyStartsTheClocks) {
    EXPECT_FALSE(launch());
    EXPECT_TRUE(log().contains("Game Is Launching For The First Time"));
    EXPECT_EQ(keys::LaunchedCount.get(), 1);
    EXPECT_TRUE(DateTimeText::parse(keys::DayBasedRatingTimeStart.get()));
    EXPECT_TRUE(DateTimeText::parse(keys::LastLaunchTime.get()));
    // Five more runs within the hour: the sixth prompts.
    for (int run = 2; run <= 6; ++run) {
        restart();
        RatingDialogueHandler* shown = launch();
        EXPECT_EQ(shown != nullptr, run == 6) << "run " << run;
    }
}

// Neither text is a date, so both fall back to the earliest one. The launch count is zero to keep
// the launch trigger out, which leaves the day trigger as the only cause of the prompt.
TEST_F(RatingSystemTest, AStoredTextThatDoesNotParseCountsAsLongAgo) {
    keys::LastLaunchTime.set("yesterday-ish");
    keys::DayBasedRatingTimeStart.set("31/31/31 99:99");
    keys::LaunchedCount.set(0);
    RatingDialogueHandler* shown = launch();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Type, RatingDialogueType::DayBased);
    // Ten million hours is more than 1100 years, a gap that no plausible stored date could
    // produce.
    EXPECT_GT(RatingSystem::Instance.get()->HoursSinceDayBasedRatingStarted, 1.0e7f);
}

// Follows one schedule across many runs: a launch prompt, a postponement, the longer wait that
// follows, then a rating. The dialogue slows the game to a tenth of its speed, and closing it must
// bring back 1.
TEST_F(RatingSystemTest, ButtonsMoveTheScheduleAndRestoreTheTimeScale) {
    previousRun(1, 5);
    ASSERT_TRUE(launch());
    EXPECT_FLOAT_EQ(engine::time().timeScale(), 0.1f);
    press("RemindMeLatterButton");
    EXPECT_FALSE(dialogue());
    EXPECT_FLOAT_EQ(engine::time().timeScale(), 1.0f);
    EXPECT_EQ(keys::LaunchCountRemindMeLatterStarted.get(), 1);
    EXPECT_TRUE(log().contains("Script was destroyed"));
    // The next launch prompt needs 12 launches from zero.
    for (int run = 1; run <= 12; ++run) {
        restart();
        // Setting the day clock to now before each launch keeps the day trigger from passing, so
        // only the launch count can prompt.
        keys::DayBasedRatingTimeStart.set(hoursAgo(0));
        EXPECT_EQ(launch() != nullptr, run == 12) << "run " << run;
    }
    press("RateButton");
    EXPECT_EQ(keys::LaunchCountRemindMeLatterStarted.get(), 0);
    EXPECT_EQ(keys::RatingSystemDisabled.get(), 1);
    ASSERT_EQ(engine::app().openedUrls().size(), 1u);
    EXPECT_EQ(engine::app().openedUrls()[0],
              "https://play.google.com/store/apps/details?id=com.stuntdrive.game");

    // After rating, the launch prompts go on; only event prompts stop.
    restart();
    // Also clears the launch reminder, so the sixth launch is enough again.
    previousRun(1, 5);
    EXPECT_TRUE(launch());
}

TEST_F(RatingSystemTest, WatchedEventsPromptAtTheirLimit) {
    // Zero hours and zero launches let this launch pass without a prompt, so any dialogue seen
    // later comes from an event.
    previousRun(0, 0);
    launch();
    RatingSystem& rating = *RatingSystem::Instance.get();
    rating.EventDidOccur("GameComplete");
    rating.EventDidOccur("GameComplete");
    // An event missing from the watched list must not create a key of its own.
    rating.EventDidOccur("SomethingElse");
    EXPECT_FALSE(dialogue());
    EXPECT_EQ(keys::RatingEventCount("GameComplete").get(), 2);
    EXPECT_FALSE(keys::RatingEventCount("SomethingElse").isPresent());
    rating.EventDidOccur("GameComplete");
    ASSERT_TRUE(dialogue());
    EXPECT_EQ(dialogue()->Type, RatingDialogueType::EventBaseds);
    // Reaching the limit of 3 sets the stored count back to zero, so the next round starts afresh.
    EXPECT_EQ(keys::RatingEventCount("GameComplete").get(), 0);
    EXPECT_TRUE(log().contains("Events Occured 3 Total Events To Occor 3 Event Name is GameComplete"));

    // Not now on an event prompt changes no flag.
    press("NotNowButton");
    EXPECT_EQ(keys::DayBasedRatingRemindMeLatterStarted.get(), 0);
    EXPECT_EQ(keys::LaunchCountRemindMeLatterStarted.get(), 0);

    // Two entries of one name count the same key twice per report.
    rating.EventDidOccur("GameFail");
    ASSERT_TRUE(dialogue());
    press("RemindMeLatterButton");
    // An event prompt belongs to neither launch schedule, and postponing it sets both reminder
    // flags.
    EXPECT_EQ(keys::DayBasedRatingRemindMeLatterStarted.get(), 1);
    EXPECT_EQ(keys::LaunchCountRemindMeLatterStarted.get(), 1);

    // Three reports would normally prompt. A count of 0 could also be what a prompt leaves behind,
    // so the missing dialogue is needed to show that the reports were ignored.
    keys::RatingSystemDisabled.set(1);
    for (int i = 0; i < 3; ++i)
        rating.EventDidOccur("GameComplete");
    EXPECT_FALSE(dialogue());
    EXPECT_EQ(keys::RatingEventCount("GameComplete").get(), 0);
}

// Compares addresses to show that the scheduler created first outlives the scene it came from and
// stays the shared instance.
TEST_F(RatingSystemTest, OneSchedulerSurvivesSceneLoads) {
    launch();
    RatingSystem* first = RatingSystem::Instance.get().get();
    ASSERT_TRUE(first);
    engine().scenes().loadScene("Other");
    frame();
    EXPECT_EQ(RatingSystem::Instance.get().get(), first);
    // A menu entered again brings its own scheduler, which steps aside without counting a launch.
    engine().scenes().loadScene("Fixture");
    frames(2);
    EXPECT_EQ(RatingSystem::Instance.get().get(), first);
    EXPECT_EQ(keys::LaunchedCount.get(), 1);
    EXPECT_TRUE(log().contains("DestroyingRatingSystem"));
}

// The locale is a setting of the whole process, so it is unset at the end. The checks are
// non-fatal, which means a failed one still reaches that line.
TEST_F(RatingSystemTest, DatesAreWrittenAndReadInTheDeviceLocale) {
    const std::time_t moment = 1735000000; // late on 23 December 2024
    struct Locale {
        const char* name;
        const char* looksLike;
    };
    // Only the separator and the year are compared, because day and hour depend on the machine's
    // time zone.
    const Locale locales[] = {{"en_US.UTF-8", "/2024 "}, {"de_DE.UTF-8", ".2024 "}};
    // Both texts are kept because the German one is read again under the English locale below.
    std::string written[2];
    for (int i = 0; i < 2; ++i) {
        ::setenv("LC_ALL", locales[i].name, 1);
        written[i] = DateTimeText::format(moment);
        EXPECT_NE(written[i].find(locales[i].looksLike), std::string::npos) << written[i];
        EXPECT_EQ(DateTimeText::parse(written[i]), moment) << written[i];
    }
    // A text of the other locale is not a date here: it counts as the earliest date.
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(DateTimeText::parseOrEarliest(written[1]), DateTimeText::kEarliest) << written[1];

    // A whole run under the German locale keeps its schedule.
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // Three hours are below the limit, so no prompt is due. Had the German text failed to parse,
    // it would count as the earliest date and prompt at once. The tolerance of 0.01 hours allows
    // 36 seconds for the run itself.
    previousRun(3, 0);
    EXPECT_FALSE(launch());
    EXPECT_NEAR(RatingSystem::Instance.get()->HoursSinceDayBasedRatingStarted, 3.0f, 0.01f);
    ::unsetenv("LC_ALL");
}

} // namespace
