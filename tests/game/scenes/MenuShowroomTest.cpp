// The main menu's 3D view as the player sees it: the player's car on its turntable, in the part of
// the screen the menu's buttons and panels leave free, turning with the game clock, on screens of
// several shapes; and the car it shows is the one the player drove last.

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/VehicleDesigns.h"
#include "game/state/PrefKeys.h"
#include "game/state/VehicleOwnership.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/EveryFrameDrawn.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

namespace keys = game::state::keys;

/// Where an object's drawn boxes stand on a screen of `size`.
struct OnScreen {
    bool isInFront = true;
    engine::Rect box;
};
OnScreen onScreen(const engine::Camera& camera, const engine::GameObject& object, glm::ivec2 size) {
    OnScreen seen;
    glm::vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const engine::MeshRenderer* r : object.getComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        const engine::Bounds& b = r->mesh->bounds();
        const glm::mat4 world = r->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner = glm::vec3(
                world * glm::vec4(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z, 1.0f));
            const auto p = camera.worldToScreenPoint(corner, size.x, size.y);
            if (!p) {
                seen.isInFront = false;
                continue;
            }
            low = glm::min(low, glm::vec2(*p));
            high = glm::max(high, glm::vec2(*p));
        }
    }
    seen.box = {low.x, low.y, high.x - low.x, high.y - low.y};
    return seen;
}

bool isWithin(const engine::Rect& inner, const engine::Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

class MenuShowroomTest : public testing_support::AuditedSceneTest {
protected:
    MenuShowroomTest() { start(); }
    void start() {
        engine().application().setScreenSize(1280, 720);
        m_ui = &engine().addModule<engine::UiSystem>();
        engine().addModule<testing_support::EveryFrameDrawn>();
        watchRules();
        game::registerScenes(engine().scenes());
    }
    void openTheMenu() {
        engine().scenes().loadScene("MainMenu");
        frames(3);
        ASSERT_EQ(engine().scenes().activeSceneName(), "MainMenu");
    }
    /// The first start's notices, closed as they come up.
    void closeTheNotices() {
        for (const char* close : {"DailyRewardDialogue/Window/CloseButton", "PrivacyDialogue/Window/DoneButton",
                                  "InformationDialogue/Window/DoneButton"}) {
            for (int i = 0; i < 120 && !m_ui->automation().isVisible(close); ++i) frame();
            ASSERT_TRUE(m_ui->automation().click(close)) << close;
            frames(2);
        }
    }
    engine::Camera* drawingCamera() {
        engine::Camera* best = nullptr;
        for (engine::GameObject* root : engine().scenes().activeScene().rootObjects())
            for (engine::Camera* c : root->getComponentsInChildren<engine::Camera>())
                if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
        return best;
    }
    /// Every UI element drawn over `box`: a panel, a button or a text with some opacity.
    std::vector<std::string> drawnOver(const engine::Rect& box) {
        m_ui->refreshLayout();
        std::vector<std::string> over;
        for (const engine::UiElement& e : m_ui->layout().elements()) {
            const auto* graphic = e.object ? e.object->getComponent<engine::Graphic>() : nullptr;
            if (!graphic || !graphic->isActiveAndEnabled() || e.alpha * graphic->color.a <= 0.0f) continue;
            if (e.screenRect.overlaps(box)) over.push_back(engine::objectPath(*e.object));
        }
        return over;
    }
    /// The vehicle whose body the showroom's car has, or -1.
    int showcasedVehicle() {
        engine::GameObject* car = engine::GameObject::find("ShowcaseCar");
        engine::GameObject* body = car ? car->findChild("Body") : nullptr;
        if (!body) return -1;
        const auto* look = body->getComponent<engine::MeshRenderer>();
        for (int i = 0; i < game::scenes::kVehicleCount; ++i) {
            const game::scenes::VehicleDesign& d = game::scenes::vehicleDesigns()[static_cast<std::size_t>(i)];
            if (body->transform().localScale() == d.bodySize && look->material->color() == d.paint) return i;
        }
        return -1;
    }

    engine::UiSystem* m_ui = nullptr;
};

TEST_F(MenuShowroomTest, TheCarTurnsInThePartOfTheScreenTheMenuLeavesFreeOnEveryShapeOfScreen) {
    openTheMenu();
    closeTheNotices();
    engine::GameObject* car = engine::GameObject::find("ShowcaseCar");
    ASSERT_NE(car, nullptr);
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(1680, 1050)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine().application().setScreenSize(size.x, size.y);
        frames(2);
        engine::Camera* camera = drawingCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->gameObject().name(), "ShowroomCamera");
        const engine::Rect view = engine::GameObject::find("ShowroomView")->getComponent<engine::RectTransform>()->screenRect();
        float lastYaw = std::numeric_limits<float>::quiet_NaN();
        // Samples over a whole turn: the car stays framed from every side.
        for (int sample = 0; sample < 6; ++sample) {
            SCOPED_TRACE("sample " + std::to_string(sample));
            const OnScreen seen = onScreen(*camera, *car, size);
            ASSERT_TRUE(seen.isInFront);
            EXPECT_TRUE(isWithin(seen.box, view, 2.0f))
                << "car at " << seen.box.x << "," << seen.box.y << " " << seen.box.width << "x" << seen.box.height
                << ", free part at " << view.x << "," << view.y << " " << view.width << "x" << view.height;
            EXPECT_GE(seen.box.height, 0.18f * static_cast<float>(size.y)) << "the car is large enough to look at";
            const std::vector<std::string> over = drawnOver(seen.box);
            EXPECT_TRUE(over.empty()) << "drawn over the car: " << over.front();

            const glm::vec3 f = car->transform().forward();
            const float yaw = glm::degrees(std::atan2(f.x, f.z));
            if (!std::isnan(lastYaw)) {
                const float turned = std::fmod(yaw - lastYaw + 720.0f, 360.0f);
                EXPECT_GT(turned, 30.0f) << "the turntable turns with the clock";
                EXPECT_LT(turned, 120.0f) << "and slowly";
            }
            lastYaw = yaw;
            frames(45, 0.1); // 4.5 s
        }
    }
}

// The car in the menu is the one the player drove last: a level's car, or the one taken in the
// garage (GaragePlayerTest takes one and comes back to the menu); before any drive, the saved
// choice, or the first free car when that one was never bought.
TEST_F(MenuShowroomTest, TheCarShownIsTheSavedChoiceUntilAnotherIsDriven) {
    struct Case {
        int selected;
        bool isBought;
        int shown;
    };
    // In this order: a restart keeps the data folder, so a car bought stays bought.
    const Case cases[] = {{0, false, 0}, {2, false, 2}, {4, false, game::state::firstFreeVehicle()}, {4, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        restart();
        start();
        keys::SelectedVehicle.set(c.selected);
        if (c.isBought) keys::VehicleButtonUnlocked(game::state::kVehicleUnlockPrefix, c.selected).set(1);
        openTheMenu();
        EXPECT_EQ(showcasedVehicle(), c.shown);
    }
    // A level played with car 2 and left for the menu: car 2, whatever the saved choice says next.
    keys::SelectedVehicle.set(2);
    engine().scenes().loadScene("GamePlay");
    frames(3);
    keys::SelectedVehicle.set(0);
    openTheMenu();
    EXPECT_EQ(showcasedVehicle(), 2);
}

} // namespace
