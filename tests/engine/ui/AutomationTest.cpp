#include "UiFixture.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ModalScreen.h"

namespace {

using namespace ui_testing;
using engine::Anchor;
namespace ui = engine::ui;

// A menu: a play button, a volume slider, a quality drop-down, a sound toggle and a score text;
// a hidden settings panel; a cover that can be laid over the play button.
void buildMenu(engine::Scene& scene) {
    auto& canvas = ui::canvas(scene, "Canvas");
    auto& panel = ui::panel(canvas, "Panel", {Anchor::Stretch, {0, 0}, {0, 0}}).gameObject();
    ui::button(panel, "Play", "PLAY", {Anchor::Center, {0, 100}, {240, 80}});
    // Runs from -80 to 0 and starts at -20; the tests rely on 0 being the top.
    ui::slider(panel, "Volume", {Anchor::Center, {0, 0}, {400, 40}}, -80.0f, 0.0f, -20.0f);
    ui::dropdown(panel, "Quality", {Anchor::Center, {0, -80}, {300, 40}},
                 {"Simple", "Beautiful", "Fantastic"}, 0);
    ui::toggle(panel, "Sound", "Sound", {Anchor::Center, {0, -160}, {200, 40}}, true);
    ui::text(panel, "Score", "Score: 0", {Anchor::TopLeft, {20, -20}, {300, 40}});
    ui::panel(panel, "Settings", {Anchor::Center, {0, 0}, {600, 400}}).gameObject().setActive(false);
    // Centred on the play button and larger, 300 × 100 against 240 × 80, so once shown it takes
    // the taps meant for the button. It comes after the panel on the same canvas and so lies on
    // top.
    auto& cover = ui::panel(canvas, "Cover", {Anchor::Center, {0, 100}, {300, 100}});
    cover.gameObject().setActive(false);
}

class AutomationTest : public UiTest {
protected:
    void SetUp() override { loadFixture(buildMenu); }
    engine::Button& play() { return *engine::GameObject::find("Play")->getComponent<engine::Button>(); }
};

TEST_F(AutomationTest, ClicksReachControlsThePlayerCouldTap) {
    int clicks = 0;
    countClicks(play(), clicks);
    EXPECT_TRUE(automation().click("Panel/Play"));
    EXPECT_TRUE(automation().click("Canvas/Panel/Play/Text")) << "the label of a button taps the button";
    EXPECT_EQ(clicks, 2);

    struct Refusal {
        const char* name;
        std::function<void(bool isOn)> condition;
        const char* says;
    };
    auto* cover = engine::GameObject::find("Canvas")->findChild("Cover");
    // Moved 5000 across in one case and put back to (0, 100), the place buildMenu() gives it; the
    // two must stay in step.
    auto* playRect = play().getComponent<engine::RectTransform>();
    const Refusal refusals[] = {
        {"Nowhere", [](bool) {}, "no active object 'Nowhere'"},
        {"Settings", [](bool) {}, "no active object"},
        {"Score", [](bool) {}, "not a control"},
        {"Play", [&](bool on) { cover->setActive(on); }, "a tap on 'Play' lands on 'Canvas/Cover'"},
        {"Play", [&](bool on) { play().interactable = !on; }, "not interactable"},
        {"Play", [&](bool on) { playRect->anchoredPosition = on ? glm::vec2(5000, 0) : glm::vec2(0, 100); },
         "off the screen"},
        {"Play", [&](bool on) { play().gameObject().getComponent<engine::Image>()->raycastTarget = !on; },
         "lands on 'Canvas/Panel'"},
    };
    for (const auto& r : refusals) {
        r.condition(true);
        const auto result = automation().click(r.name);
        // Undone before the next row, which needs a menu that works apart from its own obstacle.
        r.condition(false);
        EXPECT_FALSE(result) << r.name;
        EXPECT_NE(result.message.find(r.says), std::string::npos) << result.message;
    }
    // Still the two clicks from the start: a refused click must not reach the button.
    EXPECT_EQ(clicks, 2);
}

TEST_F(AutomationTest, SetsSlidersDropdownsAndTogglesThroughTheirEvents) {
    auto* volume = engine::GameObject::find("Volume")->getComponent<engine::Slider>();
    auto* quality = engine::GameObject::find("Quality")->getComponent<engine::Dropdown>();
    std::vector<float> volumes;
    std::vector<int> levels;
    volume->onValueChanged.addListener([&](float v) { volumes.push_back(v); });
    quality->onValueChanged.addListener([&](int v) { levels.push_back(v); });

    EXPECT_TRUE(automation().setSlider("Volume", -10.0f));
    EXPECT_TRUE(automation().setSlider("Volume", 30.0f));
    EXPECT_TRUE(automation().selectDropdown("Quality", 2));
    // The options are numbered from 0, so with three of them 2 is the last. The refused call must
    // not raise the event either, which is why `levels` is expected to hold just the 2.
    const auto outOfRange = automation().selectDropdown("Quality", 3);
    EXPECT_FALSE(outOfRange);
    EXPECT_NE(outOfRange.message.find("has no option 3 (it has 3)"), std::string::npos) << outOfRange.message;
    EXPECT_TRUE(automation().setToggle("Sound", false));
    // Asking for the state the toggle already has counts as a success.
    EXPECT_TRUE(automation().setToggle("Sound", false));

    EXPECT_EQ(volumes, (std::vector<float>{-10.0f, 0.0f})) << "clamped to the slider's range";
    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_FALSE(engine::GameObject::find("Sound")->getComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(automation().textOf("Score"), "Score: 0");
    EXPECT_EQ(automation().textOf("Play"), "PLAY");
}

TEST_F(AutomationTest, TimelineCommandsDriveTheUiFrameByFrame) {
    int clicks = 0;
    countClicks(play(), clicks);
    engine::InputTimeline timeline;
    ASSERT_FALSE(timeline.parse("3 click Panel/Play\n"
                                "4 slider Volume -40\n"
                                "5 dropdown Quality 1\n"
                                "6 toggle Sound off\n"
                                "7 click Settings\n"
                                "8 slider Volume loud\n"
                                "9 uidump\n"));
    engine().setInputTimeline(std::move(timeline));
    frames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(engine::GameObject::find("Volume")->getComponent<engine::Slider>()->value(), -40.0f);
    EXPECT_EQ(engine::GameObject::find("Quality")->getComponent<engine::Dropdown>()->value(), 1);
    EXPECT_FALSE(engine::GameObject::find("Sound")->getComponent<engine::Toggle>()->isOn());
    EXPECT_TRUE(log().contains("UI click 'Settings' failed: there is no active object 'Settings'",
                               engine::LogLevel::Warning));
    EXPECT_TRUE(log().contains("expected 'slider NAME VALUE'", engine::LogLevel::Warning));
    EXPECT_TRUE(log().contains("UI dump at frame 9"));
    EXPECT_TRUE(log().contains("UI visible: dropdown 'Canvas/Panel/Quality' shows 'Beautiful'"));
    EXPECT_TRUE(log().contains("UI visible: text 'Canvas/Panel/Score' shows 'Score: 0'"));
}

TEST_F(AutomationTest, VisibleElementsAreWhatIsOnTheScreen) {
    auto names = [this] {
        std::vector<std::string> out;
        for (const auto& v : automation().visibleElements())
            out.push_back(v.path);
        return out;
    };
    const auto before = names();
    EXPECT_NE(std::find(before.begin(), before.end(), "Canvas/Panel/Play"), before.end());
    EXPECT_TRUE(automation().isVisible("Panel/Play"));
    // Alpha 0 on the panel's group hides the panel and everything under it, and the cover is
    // inactive, so no element is left to list.
    engine::GameObject::find("Canvas/Panel")->addComponent<engine::CanvasGroup>().alpha = 0.0f;
    EXPECT_FALSE(automation().isVisible("Panel/Play"));
    EXPECT_TRUE(names().empty());
}

TEST_F(AutomationTest, WaitforHoldsTheTimelineUntilATextOrALogLineShows) {
    std::vector<std::int64_t> clickFrames;
    play().onClick.addListener([&] { clickFrames.push_back(engine().time().frameCount()); });
    engine::InputTimeline timeline;
    ASSERT_FALSE(timeline.parse("2 waitfor \"Score: 5\"\n"
                                "3 click Panel/Play\n"
                                "4 waitfor \"settings arrived\" 100\n"
                                "5 click Panel/Play\n"
                                "6 waitfor never 10\n"
                                "7 click Panel/Play\n"));
    engine().setInputTimeline(std::move(timeline));
    auto* score = engine::GameObject::find("Score")->getComponent<engine::Text>();
    frames(9);
    // Shown from frame 11 on: the wait ends there and the click, a frame after it, moves from 3 to 12.
    score->text = "Score: 50";
    frames(9);
    engine::Debug::log("the settings arrived"); // a line before frame 20: the next click at 21
    frames(40);
    EXPECT_EQ(clickFrames, (std::vector<std::int64_t>{12, 21}));
    EXPECT_TRUE(log().contains("waited 10 frames for 'never'", engine::LogLevel::Error));
    EXPECT_TRUE(engine().application().isQuitRequested());
    EXPECT_EQ(engine().application().exitStatus(), 1);
}

TEST_F(AutomationTest, UidumpMarksWhatAModalOrAnOverlayCovers) {
    auto* canvas = engine::GameObject::find("Canvas");
    auto& dialogue = ui::panel(*canvas, "Dialogue", {Anchor::Center, {0, 0}, {400, 200}});
    dialogue.gameObject().addComponent<engine::ModalScreen>();
    ui::button(dialogue.gameObject(), "Ok", "OK", {Anchor::Center, {0, 0}, {120, 50}});
    auto lineOf = [this](std::string_view path) {
        for (const std::string& line : automation().dumpLines())
            if (line.find("'" + std::string(path) + "'") != std::string::npos) return line;
        return std::string("(not listed)");
    };
    EXPECT_EQ(automation().dumpLines().front(), "UI dump at frame " + std::to_string(engine().time().frameCount()));
    EXPECT_EQ(lineOf("Canvas/Panel/Play"), "UI visible: button 'Canvas/Panel/Play' (covered)");
    EXPECT_EQ(lineOf("Canvas/Panel/Score"), "UI visible: text 'Canvas/Panel/Score' shows 'Score: 0' (covered)");
    EXPECT_EQ(lineOf("Canvas/Dialogue/Ok"), "UI visible: button 'Canvas/Dialogue/Ok'");
    EXPECT_FALSE(automation().showsText("Score: 0")) << "a covered text is not what waitfor finds";

    dialogue.gameObject().setActive(false);
    engine::GameObject::find("Canvas")->findChild("Cover")->setActive(true);
    EXPECT_EQ(lineOf("Canvas/Panel/Play"), "UI visible: button 'Canvas/Panel/Play' (covered)")
        << "a panel drawn over it takes the tap";
    EXPECT_EQ(lineOf("Canvas/Panel/Volume"), "UI visible: slider 'Canvas/Panel/Volume' shows '-20'");
}

/// The developer panel's kind of GUI: a button and a label at pixel rectangles.
class SavePanel : public engine::Behaviour {
    SD_COMPONENT(SavePanel, engine::Behaviour)
public:
    int saves = 0;
    // Rectangles and texts are passed anew on each call; button() returns true on the call in
    // which a click on it is completed.
    void onGUI() override {
        if (engine::Gui::button({10, 80, 100, 20}, "Save")) ++saves;
        engine::Gui::label({10, 120, 400, 40}, "Saving to: here");
    }
};

TEST_F(UiTest, ImmediateGuiButtonsClickOnReleaseOverThem) {
    loadFixture([](engine::Scene& scene) { scene.createObject("Panel").addComponent<SavePanel>(); });
    auto* panel = engine::GameObject::find("Panel")->getComponent<SavePanel>();
    tap({50, 90});
    EXPECT_EQ(panel->saves, 1);
    // Pressed inside the button, which spans x 10 to 110 and y 80 to 100, but let go at (300, 300)
    // outside it.
    press({50, 90});
    release({300, 300});
    EXPECT_EQ(panel->saves, 1) << "released off the button";
    EXPECT_TRUE(automation().clickGuiButton("Save"));
    // The click by name takes effect when the GUI next runs, so `saves` is read after a frame.
    frame();
    EXPECT_EQ(panel->saves, 2);
    EXPECT_FALSE(automation().clickGuiButton("Load"));
    // Only the button is listed; the label drawn by the same onGUI() is not.
    ASSERT_EQ(ui().immediateGui().lastButtons().size(), 1u);
    EXPECT_EQ(ui().immediateGui().lastButtons()[0].rect, (engine::Rect{10, 80, 100, 20}));
}

} // namespace
