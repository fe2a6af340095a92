// Dialogues that come up on their own take turns: one window at a time, in the order they
// opened, whether the one shown is closed by hiding or destroying it.
#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/DialogueQueue.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ui_testing;
using engine::Anchor;
namespace ui = engine::ui;

// A notice with an OK button that destroys it, and a HIDE button that only hides it.
engine::PrefabRef notice(const std::string& name) {
    return engine::makePrefab(name, [name](engine::GameObject& root) {
        root.addComponent<engine::Canvas>().sortingOrder = 200;
        root.addComponent<engine::RectTransform>();
        root.addComponent<engine::DialogueQueue>();
        root.addComponent<engine::ModalScreen>();
        auto& window = ui::panel(root, "Window", {Anchor::Center, {0, 0}, {600, 300}}).gameObject();
        ui::button(window, name + "Ok", "OK", {Anchor::Bottom, {-100, 40}, {160, 60}})
            .onClick.addListener([r = engine::Ref<engine::GameObject>(&root)] {
                if (r) engine::destroy(r.get());
            });
        ui::button(window, name + "Hide", "HIDE", {Anchor::Bottom, {100, 40}, {160, 60}})
            .onClick.addListener([r = engine::Ref<engine::GameObject>(&root)] {
                if (r) r->setActive(false);
            });
    });
}

class DialogueQueueTest : public UiTest {
protected:
    std::string shown() {
        std::string out;
        for (const char* n : {"Privacy", "Reward", "News"})
            if (automation().isVisible(std::string(n) + "Ok")) out += out.empty() ? n : std::string(" ") + n;
        return out;
    }
};

TEST_F(DialogueQueueTest, NoticesOpenedTogetherComeUpOneAtATimeInTheirOrder) {
    const auto privacy = notice("Privacy"), reward = notice("Reward"), news = notice("News");
    loadFixture([&](engine::Scene& scene) { ui::canvas(scene, "Menu"); });
    engine::instantiate(privacy);
    engine::instantiate(reward);
    engine::instantiate(news);
    frames(2);
    EXPECT_EQ(shown(), "Privacy");

    // Only the window shown takes the keyboard.
    for (int i = 0; i < 4; ++i) {
        engine().input().pressKey(engine::KeyCode::Tab);
        frame();
        engine().input().releaseKey(engine::KeyCode::Tab);
        frame();
        auto* focused = ui().pointer().focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->gameObject().name().rfind("Privacy", 0), 0u) << focused->gameObject().name();
    }

    ASSERT_TRUE(automation().click("PrivacyHide"));
    frames(2);
    EXPECT_EQ(shown(), "Reward") << "hiding the one shown brings up the next";
    ASSERT_TRUE(automation().click("RewardOk"));
    frames(2);
    EXPECT_EQ(shown(), "News") << "destroying it does too";
    ASSERT_TRUE(automation().click("NewsOk"));
    frames(2);
    EXPECT_EQ(shown(), "");

    // A notice opened later, with nothing up, shows at once.
    engine::instantiate(reward);
    frames(2);
    EXPECT_EQ(shown(), "Reward");
}

TEST_F(DialogueQueueTest, AWaitingNoticeDestroyedMeanwhileIsSkipped) {
    const auto privacy = notice("Privacy"), reward = notice("Reward"), news = notice("News");
    loadFixture([&](engine::Scene& scene) { ui::canvas(scene, "Menu"); });
    engine::instantiate(privacy);
    engine::GameObject& waiting = engine::instantiate(reward);
    engine::instantiate(news);
    frames(2);
    engine::destroy(&waiting);
    frames(2);
    EXPECT_EQ(shown(), "Privacy");
    ASSERT_TRUE(automation().click("PrivacyOk"));
    frames(2);
    EXPECT_EQ(shown(), "News");
}

} // namespace
