#include "AdsTestScene.h"

#include "IconAdTemplate.h"
#include "RatingPrompt.h"
#include "engine/ui/UiBuilder.h"
#include "game/shell/BackKeyButton.h"
#include "game/ads/AdCallingTest.h"
#include "game/ads/AdCallingTestJS.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdInitializerJS.h"
#include "game/ads/AdsTestSceneHandler.h"
#include "game/ads/UnityAdsRewardedButton.h"

#include <utility>
#include <vector>

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;

constexpr engine::Color kNetworkColor{0.25f, 0.30f, 0.40f, 1.0f};
constexpr engine::Color kBannerColor{0.15f, 0.65f, 0.28f, 1.0f};
constexpr engine::Color kBackColor{0.35f, 0.38f, 0.45f, 1.0f};
constexpr float kButtonHeight = 44.0f;
// Distance from one button to the next: 44 of height and a gap of 6. It must stay above
// kButtonHeight or neighbouring buttons overlap.
constexpr float kRowStep = 50.0f;

using Operation = void (AdCallingTest::*)();

// One vertical group of buttons. They appear from the top down in the order of the list, and
// heading and buttons share the same x and width, so they line up.
struct Column {
    const char* heading;
    float x;
    engine::Color color;
    std::vector<std::pair<const char*, Operation>> buttons;
};

void addColumn(engine::GameObject& canvas, AdCallingTest& calls, const Column& column) {
    ui::text(canvas, std::string(column.heading) + " Heading", column.heading,
             {Anchor::TopLeft, {column.x, -100}, {300, 36}}, 26);
    // Offsets are counted from the top edge and grow more negative downwards. The buttons land at
    // -150, -200, -250 and so on, so the ten entry points reach down to -600.
    float y = -150.0f;
    for (const auto& [label, operation] : column.buttons) {
        // The label also serves as the object's name.
        auto& button = ui::button(canvas, label, label,
                                  {Anchor::TopLeft, {column.x, y}, {300, kButtonHeight}}, column.color, 20);
        button.onClick.connect(calls, operation);
        y -= kRowStep;
    }
}

} // namespace

void buildAdsTestScene(engine::Scene& scene) {
    engine::GameObject& controller = scene.createObject("AdInitializer");
    controller.addComponent<AdInitializer>().IconAdGO = iconAdPrefab();
    controller.addComponent<AdInitializerJS>();
    auto& calls = controller.addComponent<AdCallingTest>();
    controller.addComponent<AdCallingTestJS>();
    auto& handler = controller.addComponent<AdsTestSceneHandler>();
    controller.addComponent<UnityAdsRewardedButton>();

    addRatingSystem(scene);

    engine::GameObject& canvas = ui::canvas(scene, "AdsTestCanvas");
    ui::panel(canvas, "Background", {Anchor::Stretch, {0, 0}, {0, 0}}, {0.06f, 0.08f, 0.13f, 1.0f});
    ui::text(canvas, "Title", "Ad test", {Anchor::Top, {130, -40}, {600, 60}}, 40).fontStyle =
        engine::Text::FontStyle::Bold;

    addColumn(canvas, calls,
              {"Entry points",
               290,
               ui::kButtonColor,
               {{"Game started", &AdCallingTest::ShowGameStartedAdd},
                {"Start button", &AdCallingTest::ShowStartButtonPressAdd},
                {"Selection screen", &AdCallingTest::ShowSelectionScreenEntredAd},
                {"Gameplay start", &AdCallingTest::ShowGamePlayStartAdd},
                {"Game paused", &AdCallingTest::ShowGamePausedAdd},
                {"Game complete", &AdCallingTest::ShowGameCompleteScreenAdd},
                {"Game failed", &AdCallingTest::ShowGameFaillScreenAdd},
                {"Back to main menu", &AdCallingTest::ShowBackToMainMenuScreenAdd},
                {"Main menu exit", &AdCallingTest::ShowExitButtonMainMenuAd},
                {"Gameplay exit", &AdCallingTest::ShowExitButtonGameplayAd}}});
    addColumn(canvas, calls,
              {"Networks",
               620,
               kNetworkColor,
               {{"AdMob", &AdCallingTest::ShowAdmobIntestetial},
                {"Unity Ads", &AdCallingTest::ShowUnityAds},
                {"Chartboost", &AdCallingTest::ShowChartboost},
                {"AppLovin", &AdCallingTest::ShowAppLovin},
                {"Vungle", &AdCallingTest::ShowVungleAd},
                {"AdColony", &AdCallingTest::ShowAdColony}}});
    addColumn(canvas, calls,
              {"Banners",
               950,
               kBannerColor,
               {{"Show banner", &AdCallingTest::ShowBanner},
                {"Hide banner", &AdCallingTest::HideBanner},
                {"AppLovin banner", &AdCallingTest::ShowApplovinBanner}}});

    auto& back = ui::button(canvas, "Back", "Back", {Anchor::BottomRight, {-120, 50}, {200, 56}}, kBackColor);
    back.onClick.connect(handler, &AdsTestSceneHandler::BackButtonPressed);
    // The back key closes a test ad on top first (its Close), and with nothing on top is Back.
    canvas.addComponent<BackKeyButton>().Target = &back;
    // Where the icon ads of this scene sit.
    ui::rect(canvas, "IconAdPosition", {Anchor::BottomLeft, {24, 24}, {96, 96}})
        .requireComponent<engine::RectTransform>()
        .pivot = {0.0f, 0.0f};
}

} // namespace game
