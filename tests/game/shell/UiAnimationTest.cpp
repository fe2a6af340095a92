// The UI animation and switch behaviours at fixed frame times.
#include "game/shell/EnableWhenAllEnable.h"
#include "game/shell/FadeInOut.h"
#include "game/shell/FadeInOutAdvanced.h"
#include "game/shell/RandomHelp.h"
#include "game/shell/RandomObjectEnabler.h"
#include "game/shell/SetState.h"
#include "game/shell/UI_ColorApply.h"
#include "game/shell/UI_ColorBlock.h"
#include "game/shell/UI_ColorSelector.h"
#include "game/shell/UI_SlideIn.h"
#include "tests/support/TestEngine.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Adds nothing to the engine fixture. The tests keep pointers in local variables, which the scene
// builders fill by reference.
class UiAnimationTest : public testing_support::EngineTest {};

TEST_F(UiAnimationTest, APulseTakesTwoSecondsDownAndTwoUpForEver) {
    engine::CanvasGroup* group = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& o = s.createObject("Hint");
        group = &o.addComponent<engine::CanvasGroup>();
        o.addComponent<game::FadeInOut>();
    });
    frame(); // the objects start
    // Frames of 0.05 s: a swing of 1.0 at 0.5 a second is 40 frames.
    std::vector<float> seen;
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int i = 0; i < 4; ++i) {
            // Twenty frames of 0.05 s are one second, which moves alpha by 0.5; four samples
            // therefore cover one full pulse.
            frames(20, 0.05);
            seen.push_back(group->alpha);
        }
    const std::vector<float> expected{0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    ASSERT_EQ(seen.size(), expected.size());
    // One frame changes alpha by 0.025, so the tolerance lets a turning point come about two
    // frames early or late.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 0.051f) << "at " << (i + 1);
}

TEST_F(UiAnimationTest, AnAdvancedFadeCyclesItsCountAndThenRemovesItsObject) {
    // A Ref and not a plain pointer, because the object is removed during the test and the loop
    // must be able to notice that.
    engine::Ref<engine::Fader> fader;
    loadFixture([&](engine::Scene& s) {
        auto& o = s.createObject("Banner");
        fader = &o.addComponent<engine::Fader>();
        auto& fade = o.addComponent<game::FadeInOutAdvanced>();
        fade.Count = 3;
        fade.SelfDestructAfter = true;
    });
    frame(); // the objects start
    // 1 s wait, then three cycles of 2 s shown and 1 s between: fade-outs start at 3, 6, 9 s.
    const double startedAt = engine().time().time();
    std::string changes;
    bool wasIn = false, wasOut = false;
    double lastFadeOut = 0.0;
    // Eleven seconds at most, one more than the fade should live, so an object that is never
    // removed cannot hang the test.
    for (int i = 0; i < 11 * 50; ++i) {
        frame(0.02);
        // Leaving at once keeps the clock at the moment of removal, which the last check measures.
        if (!fader) break;
        // Only the change from off to on is noted, so a fade that lasts many frames adds a single
        // word.
        if (fader->isFadingIn && !wasIn) changes += "in ";
        if (fader->isFadingOut && !wasOut) {
            changes += "out ";
            lastFadeOut = engine().time().time();
        }
        wasIn = fader->isFadingIn;
        wasOut = fader->isFadingOut;
    }
    EXPECT_EQ(changes, "in out in out in out ");
    // Each timed call of the chain runs in the first frame at or after its time: a frame late at most.
    EXPECT_NEAR(lastFadeOut - startedAt, 9.0, 5 * 0.02);
    EXPECT_EQ(engine::GameObject::find("Banner"), nullptr);
    EXPECT_NEAR(engine().time().time() - startedAt, 10.0, 7 * 0.02) << "gone a second after the last fade-out began";
}

TEST_F(UiAnimationTest, SetStateTurnsItsParameterBackOnlyForAPositiveDuration) {
    // With a duration of 3 the parameter should go back at 1 + 3 = 4 s; with -1 it should stay on.
    for (float duration : {3.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        engine::Animator* animator = nullptr;
        loadFixture([&](engine::Scene& s) {
            auto& o = s.createObject("Driver");
            animator = &o.addComponent<engine::Animator>();
            animator->addBool("LookLeft", false);
            auto& state = o.addComponent<game::SetState>();
            state.Anim = animator;
            state.Delay = 1.0f;
            state.Duration = duration;
        });
        frame(); // the objects start
        // 45 frames are 0.9 s, before the delay of 1 s ends, and the next 10 reach 1.1 s, just
        // after it.
        frames(45, 0.02);
        EXPECT_FALSE(animator->getBool("LookLeft")) << "before the delay";
        frames(10, 0.02);
        EXPECT_TRUE(animator->getBool("LookLeft"));
        // Brings the total to 4.3 s, past the 4 s at which the positive duration ends.
        frames(160, 0.02);
        EXPECT_EQ(animator->getBool("LookLeft"), duration < 0.0f);
    }
}

TEST_F(UiAnimationTest, TheShowcaseShowsEveryObjectOncePerPassAndNeverTheSameTwiceInARow) {
    std::vector<engine::GameObject*> objects;
    game::RandomObjectEnabler* showcase = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& o = s.createObject("Showcase");
        o.addComponent<engine::Fader>();
        showcase = &o.addComponent<game::RandomObjectEnabler>();
        for (const char* name : {"Car", "Jeep", "Truck"}) {
            objects.push_back(&s.createObject(name));
            showcase->Objects.push_back(objects.back());
        }
    });
    frame(); // the objects start
    // Joins the names of all active objects. Two shown together would give "CarJeep" and none an
    // empty string, and either fails the check of the passes.
    auto shown = [&] {
        std::string out;
        for (auto* o : objects)
            if (o->activeSelf()) out += o->name();
        return out;
    };
    // The object shown at the start counts as the first of the first pass, so it is recorded
    // before any change.
    std::vector<std::string> order{shown()};
    // A change every 5 s, the new object 1.5 s later: look at 7, 12, 17 ...
    frames(350, 0.02);
    for (int change = 0; change < 12; ++change) {
        // The first look is at 7 s, half a second after the object due at 6.5 s appeared; looks 5
        // s apart keep that distance.
        order.push_back(shown());
        frames(250, 0.02);
    }
    // Thirteen names are recorded, the first and twelve changes, which makes four full passes; the
    // last name is left over.
    for (std::size_t pass = 0; pass + 3 <= order.size(); pass += 3) {
        const std::set<std::string> inPass(order.begin() + static_cast<long>(pass), order.begin() + static_cast<long>(pass) + 3);
        EXPECT_EQ(inPass, (std::set<std::string>{"Car", "Jeep", "Truck"})) << "pass from " << pass;
    }
    // Also compares across the border of two passes, where a new shuffle could otherwise repeat
    // the object just shown.
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << "change " << i;
}

TEST_F(UiAnimationTest, ASingleTipStaysWithoutAnimating) {
    game::RandomHelp* help = nullptr;
    engine::Text* label = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& o = s.createObject("Tips");
        label = &o.addComponent<engine::Text>();
        help = &o.addComponent<game::RandomHelp>();
        help->texts = {"Only tip"};
    });
    frame(); // the objects start
    EXPECT_EQ(label->text, "Only tip");
    // With one tip there is nothing to change to, so no timed call may be waiting.
    EXPECT_FALSE(help->isInvoking("ChangeText"));
}

TEST_F(UiAnimationTest, ASlideInComesFromOffScreenAndEasesASixthOfTheWayEachFrame) {
    engine::RectTransform* rect = nullptr;
    engine::GameObject* panel = nullptr;
    loadFixture([&](engine::Scene& s) {
        panel = &s.createObject("Panel");
        rect = &panel->addComponent<engine::RectTransform>();
        rect->anchoredPosition = {10.0f, 50.0f};
        panel->addComponent<game::UI_SlideIn>().slideType = game::SlideType::FromBottom;
        // Switched off while building, so that the slide begins at the activation below and its
        // start can be checked before a frame runs.
        panel->setActive(false);
    });
    frame(); // the objects start
    panel->setActive(true);
    // The start position is set during the activation itself, and it lies 720 plus the resting
    // height of 50 below zero.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -720.0f - 50.0f);
    // The way to go is 820, so one frame moves the panel by 128.125, from -770 to -641.875.
    frame();
    // 15.625 % of the way from −770 to 50.
    EXPECT_NEAR(rect->anchoredPosition.y, -770.0f + 820.0f * 0.15625f, 0.01f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 10.0f);
    // Each frame leaves 84.375 % of the remaining distance, so after 120 more it is far below the
    // tolerance of 0.01.
    frames(120);
    EXPECT_NEAR(rect->anchoredPosition.y, 50.0f, 0.01f);
}

TEST_F(UiAnimationTest, TheThemeIsKeptInTheStoreAndPaintsButtonsImagesAndLabels) {
    EXPECT_EQ(game::theme::GetColorWithPrefix("MainColor"), engine::Color(0.0f)) << "never written: transparent black";
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& selector = s.createObject("Theme").addComponent<game::UI_ColorSelector>();
        // The checks below use the first colour as the main one, the second as the secondary and
        // the third as the text colour.
        selector.SelectedColorBlock = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}};
        auto& b = s.createObject("Button");
        b.addComponent<engine::Image>();
        button = &b.addComponent<engine::Button>();
        // The selector and the painted objects never refer to each other; the colours pass between
        // them through the store.
        b.addComponent<game::UI_ColorApply>().Type = game::ContentType::Secondary;
        auto& i = s.createObject("Image");
        image = &i.addComponent<engine::Image>();
        label = &i.addComponent<engine::Text>();
        // Type keeps its default here, which the check on the image shows to be the main colour.
        // Inverting turns red (1, 0, 0) into (0, 1, 1) and leaves alpha at 1.
        i.addComponent<game::UI_ColorApply>().Inverted = true;
    });
    frame(); // the objects start
    frames(2);
    EXPECT_EQ(game::theme::GetColorWithPrefix("SecondaryColor"), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(button->colors.normalColor, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(button->colors.highlightedColor, engine::Color(0, 0, 1, 1));
    // A secondary button takes the main colour while pressed, so the press stays visible.
    EXPECT_EQ(button->colors.pressedColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(image->color, engine::Color(0, 1, 1, 1)) << "the main colour inverted";
    EXPECT_EQ(label->color, engine::Color(0, 0, 0, 1)) << "the text colour inverted";
}

TEST_F(UiAnimationTest, ObjectsAreShownOnceEveryCheckedObjectIsActive) {
    engine::GameObject *a = nullptr, *b = nullptr, *reward = nullptr;
    loadFixture([&](engine::Scene& s) {
        a = &s.createObject("A");
        b = &s.createObject("B");
        // One of the two checked objects starts inactive, which must be enough to hold the reward
        // back.
        b->setActive(false);
        reward = &s.createObject("Reward");
        reward->setActive(false);
        auto& when = s.createObject("When").addComponent<game::EnableWhenAllEnable>();
        when.ToCheck = {a, b};
        when.ToEnable = {reward};
        when.SelfDestructAfter = true;
    });
    frame(); // the objects start
    frames(3);
    EXPECT_FALSE(reward->activeSelf());
    b->setActive(true);
    // One frame is enough for the change to be noticed, since the condition is looked at again
    // while the scene runs.
    frame();
    EXPECT_TRUE(reward->activeSelf());
    // The checking object removes itself after its work is done, so one more frame passes before
    // it is looked for.
    frame();
    EXPECT_EQ(engine::GameObject::find("When"), nullptr);
}

} // namespace
