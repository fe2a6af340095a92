// Mode, ramp and base choices, and the scenery that varies itself on every load.

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/GameController.h"
#include "game/garage/BaseSelection.h"
#include "game/garage/EnvChanger.h"
#include "game/garage/MySelectionScreenManager.h"
#include "game/garage/RampSelectionGP.h"
#include "game/garage/SkyboxRotation.h"
#include "game/garage/Skybox_RampChanger.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"
#include "tests/support/TestEngine.h"

#include <functional>
#include <set>

namespace {

namespace keys = game::state::keys;

// Covers the choices a player makes (mode, ramp, base) and those the scenery makes on load (sky,
// ground, ramp, a group of objects). The tests build a small scene, press the components' public
// handlers or just run a frame, and compare which objects are active and what the stored keys
// hold. Keys that steer the start are written before the fixture loads, since the components act
// on them in their first frame. Scene changes are checked one frame after the call that asks for
// them.
class SelectionTest : public testing_support::EngineTest {
protected:
    // Choosing a ramp ends in a load of this scene, so it has to be registered first. An empty
    // scene will do because only its name is checked, and the hasScene test keeps a second call
    // from registering it twice.
    void registerLoading() {
        if (!engine().scenes().hasScene("ORVAInGameLoadingAnimated"))
            engine().scenes().registerScene("ORVAInGameLoadingAnimated", [](engine::Scene&) {});
    }
};

// Plain pointers into the loaded scene, which owns the objects, so they are good only until
// another scene replaces it. The position in worlds equals the base number passed to
// baseSelection, and the tests rely on that.
struct Bases {
    game::BaseSelection* selection = nullptr;
    engine::GameObject* screen = nullptr;
    engine::GameObject* trucks = nullptr;
    engine::GameObject* pause = nullptr;
    std::vector<engine::GameObject*> worlds;

    int activeWorld() const {
        int found = -1;
        // The first active world stores its index and a second one turns the result into -2, which
        // sticks because it is no longer -1. With worlds 0 and 3 active, found goes from -1 to 0
        // to -2.
        for (std::size_t i = 0; i < worlds.size(); ++i)
            if (worlds[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found; // -1 none, -2 several
    }
};

Bases buildBases(engine::Scene& s) {
    Bases b;
    auto& gc = s.createObject("GameController");
    auto& controller = gc.addComponent<game::GameController>();
    b.pause = &s.createObject("Pause");
    controller.gamePauseScreen = b.pause;
    b.selection = &s.createObject("Bases").addComponent<game::BaseSelection>();
    b.screen = &s.createObject("EnvironmentScreen");
    b.trucks = &s.createObject("MovingTrucks");
    // The trucks start switched off, so finding them active after the first frame proves that the
    // selection turned them on for the city.
    b.trucks->setActive(false);
    b.selection->EnvironmentScreen = b.screen;
    b.selection->MovingTrucks = b.trucks;
    // This order fixes the indices: 0 city, 1 track, 2 forest, 3 hills, 4 site. Changing it means
    // changing the assignments below and the case table too.
    for (const char* name : {"BaseCity", "BaseTrack", "BaseForest", "Base_Hilly", "Base_Site"})
        b.worlds.push_back(&s.createObject(name));
    b.selection->BaseCity = b.worlds[0];
    b.selection->BaseTrack = b.worlds[1];
    b.selection->BaseForest = b.worlds[2];
    b.selection->Base_Hilly = b.worlds[3];
    b.selection->Base_Site = b.worlds[4];
    return b;
}

TEST_F(SelectionTest, EachBaseShowsOneWorldAndTheForestAndHillsSendTheTrucksAway) {
    struct Case {
        int base;
        int shownWorld; // -1: none changed
        bool trucksAfter;
        int storedBase;
    };
    const Case cases[] = {{0, 0, true, 0}, {1, 1, true, 1},  {2, 2, false, 2}, {3, 3, false, 3},
                          {4, 4, true, 4}, {5, -1, true, 9}, {-1, -1, true, 9}};
    Bases b;
    loadFixture([&](engine::Scene& s) { b = buildBases(s); });
    frame();
    EXPECT_EQ(b.activeWorld(), 0) << "a fresh install starts in the city";
    EXPECT_TRUE(b.trucks->activeSelf());
    EXPECT_FALSE(b.screen->activeSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        for (auto* w : b.worlds)
            w->setActive(true);
        b.trucks->setActive(true);
        keys::SelectedBase.set(9);
        b.selection->EnvButtonClicked();
        EXPECT_TRUE(b.screen->activeSelf());
        EXPECT_FALSE(b.pause->activeSelf());
        engine().time().holdTimeScale(game::state::timeholds::kPauseScreen, 0.01f);

        b.selection->baseSelection(c.base);
        if (c.shownWorld >= 0) {
            EXPECT_EQ(b.activeWorld(), c.shownWorld);
        } else {
            EXPECT_EQ(b.activeWorld(), -2) << "no world changed";
        }
        EXPECT_EQ(b.trucks->activeSelf(), c.trucksAfter);
        EXPECT_EQ(keys::SelectedBase.get(), c.storedBase);
        EXPECT_EQ(b.selection->selectedBase, c.base);
        EXPECT_FALSE(b.screen->activeSelf()) << "the screen closes in every case";
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
    }
}

TEST_F(SelectionTest, TheTrucksStayAwayAfterTheHillsAndASavedForestStartsWithoutThemOrTime) {
    keys::SelectedBase.set(2);
    Bases b;
    loadFixture([&](engine::Scene& s) { b = buildBases(s); });
    engine().time().holdTimeScale(game::state::timeholds::kAirControlsHelp, 0.0001f); // a first-time help holding the level's start
    frame();
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.0001f) << "the saved world does not resume time";
    EXPECT_EQ(b.activeWorld(), 2);
    EXPECT_FALSE(b.trucks->activeSelf());
    b.selection->baseSelection(3);
    b.selection->baseSelection(4);
    EXPECT_EQ(b.activeWorld(), 4);
    EXPECT_FALSE(b.trucks->activeSelf());
}

TEST_F(SelectionTest, RampButtonsOnBothScreensStoreTheRampBeforeTheLevelLoads) {
    registerLoading();
    game::MySelectionScreenManager* menu = nullptr;
    game::RampSelectionGP* inGame = nullptr;
    engine::GameObject *mode = nullptr, *page1 = nullptr, *page2 = nullptr, *blackOut = nullptr;
    engine::GameObject *rampScreen = nullptr, *settings = nullptr;
    loadFixture([&](engine::Scene& s) {
        menu = &s.createObject("Menu").addComponent<game::MySelectionScreenManager>();
        mode = &s.createObject("Mode");
        page1 = &s.createObject("Page1");
        page2 = &s.createObject("Page2");
        blackOut = &s.createObject("BlackOut");
        blackOut->setActive(false);
        settings = &s.createObject("Settings");
        settings->setActive(false);
        rampScreen = &s.createObject("RampScreen");
        menu->ModeSelection = mode;
        // Both components get the same two pages and the same ramp screen, so a page turned by the
        // menu can be turned back by the in-game buttons.
        menu->Button_1 = page1;
        menu->Button_2 = page2;
        menu->BlackOut = blackOut;
        menu->SettingPanel = settings;
        menu->RampSelection = rampScreen;
        inGame = &s.createObject("InGame").addComponent<game::RampSelectionGP>();
        inGame->Button_1 = page1;
        inGame->Button_2 = page2;
        inGame->RampSelection = rampScreen;
    });
    frame();
    EXPECT_FALSE(mode->activeSelf()) << "the mode panel starts hidden";

    menu->NextClicked();
    EXPECT_TRUE(blackOut->activeSelf());
    EXPECT_FALSE(page1->activeSelf());
    EXPECT_TRUE(page2->activeSelf());
    inGame->BackClicked();
    EXPECT_TRUE(page1->activeSelf());
    EXPECT_FALSE(page2->activeSelf());
    menu->SettingsClick();
    EXPECT_TRUE(settings->activeSelf());
    menu->BackFromSettingsClicked();
    EXPECT_FALSE(settings->activeSelf());

    menu->modeSelection(1);
    EXPECT_EQ(keys::SelectedMode.get(), 1);
    menu->rampSelection(2);
    // Read straight after the call and before the next frame, so the ramp and the scene name must
    // already be stored when the loading scene takes over.
    EXPECT_EQ(keys::SelectedRamp.get(), 2);
    EXPECT_EQ(keys::ORVASceneToLoadName.get(), "GamePlay");
    frame();
    EXPECT_EQ(engine().scenes().activeScene().name(), "ORVAInGameLoadingAnimated");

    // The loading scene has replaced the first fixture, so inGame must be pointed at a new
    // component. This one has no pages or ramp screen assigned, and rampSelection has to work
    // without them.
    loadFixture(
        [&](engine::Scene& s) { inGame = &s.createObject("InGame").addComponent<game::RampSelectionGP>(); });
    keys::ORVASceneToLoadName.set("");
    inGame->rampSelection(1);
    EXPECT_EQ(keys::SelectedRamp.get(), 1) << "stored before the load starts";
    EXPECT_EQ(keys::ORVASceneToLoadName.get(), "GamePlay");
    frame();
    EXPECT_EQ(engine().scenes().activeScene().name(), "ORVAInGameLoadingAnimated");
}

TEST_F(SelectionTest, EveryLoadShowsOneSkyOneRampAndSnowOnlyUnderTheSnowSky) {
    engine::MaterialRef green =
        engine::Material::createSky(engine::colors::white, engine::colors::white, engine::colors::white);
    // Clones give each environment a sky of its own, so comparing references later tells which one
    // was chosen, although the colours are alike.
    engine::MaterialRef snow = green->clone(), desert = green->clone();
    auto groundMat = [] { return engine::Material::create(); };
    engine::MaterialRef greenGround = groundMat(), snowGround = groundMat(), desertGround = groundMat();
    std::set<int> seen;
    // The choice differs from load to load, so the scene is rebuilt twelve times while seen
    // gathers the environment numbers. The materials are made once outside the loop and shared by
    // all loads.
    for (int load = 0; load < 12; ++load) {
        SCOPED_TRACE(load);
        game::Skybox_RampChanger* changer = nullptr;
        engine::RenderSettings* look = nullptr;
        engine::MeshRenderer* ground = nullptr;
        std::vector<engine::GameObject*> ramps, snowEffects;
        // Without this a line logged by an earlier load could satisfy the check for the current
        // environment.
        log().clear();
        loadFixture([&](engine::Scene& s) {
            look = &s.createObject("Look").addComponent<engine::RenderSettings>();
            auto& g = s.createObject("Ground");
            // The ground begins with a material that is none of the three, so a match later proves
            // the changer replaced it.
            ground = &g.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::PrimitiveType::Box),
                                                           engine::Material::create());
            changer = &s.createObject("Changer").addComponent<game::Skybox_RampChanger>();
            changer->Green = green;
            changer->Snow = snow;
            changer->Desert = desert;
            changer->GreenGroundMat = greenGround;
            changer->SnowGroundMat = snowGround;
            changer->DesertGroundMat = desertGround;
            changer->Ground = &g;
            for (const char* name : {"RampOne", "RampTwo", "RampThree"})
                ramps.push_back(&s.createObject(name));
            changer->RampOne = ramps[0];
            changer->RampTwo = ramps[1];
            changer->RampThree = ramps[2];
            for (const char* name : {"SnowVehicle", "SnowTps"})
                snowEffects.push_back(&s.createObject(name));
            changer->SnowEffectsVehicle = snowEffects[0];
            changer->SnowEffectsTps = snowEffects[1];
        });
        frame();
        // Instance must follow the newest load; one still pointing at the changer of the previous
        // scene would fail here from the second round on.
        EXPECT_EQ(game::Skybox_RampChanger::Instance.get().get(), changer);
        const int env = changer->environment();
        seen.insert(env);
        // The three arrays share one index, the environment number: 0 is green, 1 snow, 2 desert.
        // Their order must match the numbers environment() returns.
        const engine::MaterialRef skies[] = {green, snow, desert};
        const engine::MaterialRef grounds[] = {greenGround, snowGround, desertGround};
        const char* lines[] = {"Green Env", "Snow Env", "Desert Env"};
        EXPECT_EQ(look->skybox, skies[env]);
        EXPECT_EQ(ground->material, grounds[env]);
        EXPECT_TRUE(log().contains(lines[env]));
        EXPECT_EQ(snowEffects[0]->activeSelf(), env == 1);
        EXPECT_EQ(snowEffects[1]->activeSelf(), env == 1);
        int shownRamps = 0;
        for (auto* r : ramps)
            shownRamps += r->activeSelf() ? 1 : 0;
        EXPECT_EQ(shownRamps, 1);
        // Only the green ground is checked for a tint, about 0.59 red and 0.71 green. The test
        // sets no colour on that material, so the changer must have done it.
        if (env == 0) {
            EXPECT_NEAR(ground->material->color().r, 151.0f / 255.0f, 1e-6f);
            EXPECT_NEAR(ground->material->color().g, 180.0f / 255.0f, 1e-6f);
        }
    }
    EXPECT_EQ(seen.size(), 3u) << "twelve loads see every environment";
}

TEST_F(SelectionTest, OneRandomGroupComesOnAndTheSkyTurnsWithGameTime) {
    // The sky's angle is handed over for the frames that are drawn: here, every frame.
    engine().addModule<engine::Renderer>(engine::RendererOptions{.width = 16, .height = 16, .isHeadless = true});
    std::vector<engine::GameObject*> groups;
    engine::MaterialRef sky =
        engine::Material::createSky(engine::colors::white, engine::colors::white, engine::colors::white);
    sky->setFloat("_Rotation", 30.0f);
    game::SkyboxRotation* rotation = nullptr;
    loadFixture([&](engine::Scene& s) {
        s.createObject("Look").addComponent<engine::RenderSettings>().skybox = sky;
        auto& changer = s.createObject("Env").addComponent<game::EnvChanger>();
        for (const char* name : {"Dollar1", "Dollar2", "Dollar3"}) {
            groups.push_back(&s.createObject(name));
            groups.back()->setActive(false);
        }
        changer.Dollar1 = groups[0];
        changer.Dollar2 = groups[1];
        changer.Dollar3 = groups[2];
        rotation = &s.createObject("Sky").addComponent<game::SkyboxRotation>();
        rotation->RotationSpeed = 2.0f;
    });
    frame();
    int on = 0;
    for (auto* g : groups)
        on += g->activeSelf() ? 1 : 0;
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(log().contains("random num is : "));

    const float before = sky->getFloat("_Rotation");
    frames(120, 0.25); // 30 s at 2 degrees a second
    EXPECT_NEAR(sky->getFloat("_Rotation") - before, 60.0f, 1e-3f);
    engine().time().setTimeScale(0.0f);
    frames(10);
    EXPECT_NEAR(sky->getFloat("_Rotation") - before, 60.0f, 1e-3f);
    frames(10);
    engine().time().setTimeScale(1.0f);
    frames(600, 0.25); // well past 360: the angle keeps growing
    EXPECT_GT(sky->getFloat("_Rotation"), 360.0f);
}

TEST_F(SelectionTest, TheSkysAngleInAPictureFollowsTheClockWhetherOrNotTheFramesBeforeItWereDrawn) {
    float angles[2] = {};
    const engine::RenderMode modes[2] = {engine::RenderMode::EveryFrame, engine::RenderMode::OnDemand};
    for (int run = 0; run < 2; ++run) {
        restart();
        auto& renderer = engine().addModule<engine::Renderer>(
            engine::RendererOptions{.width = 16, .height = 16, .isHeadless = true, .mode = modes[run]});
        engine::MaterialRef sky =
            engine::Material::createSky(engine::colors::white, engine::colors::white, engine::colors::white);
        sky->setFloat("_Rotation", 30.0f);
        loadFixture([&](engine::Scene& s) {
            s.createObject("Look").addComponent<engine::RenderSettings>().skybox = sky;
            s.createObject("Sky").addComponent<game::SkyboxRotation>().RotationSpeed = 2.0f;
        });
        frames(120, 0.25);
        renderer.requestScreenshot(dataDir() / "sky.png");
        frame(0.25);
        ASSERT_TRUE(renderer.wasFrameDrawn());
        angles[run] = sky->getFloat("_Rotation");
    }
    EXPECT_NEAR(angles[0], 30.0f + 2.0f * 30.25f, 0.6f) << "30 s more at 2 degrees a second";
    EXPECT_FLOAT_EQ(angles[1], angles[0]);
}

} // namespace
