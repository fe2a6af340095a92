// The scene checker and printer on a small scene wired wrong in every way the checker knows.

#include "app/SceneCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneOverrides.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneCatalogue.h"
#include "tests/support/TestEngine.h"

#include <algorithm>
#include <sstream>

namespace {

using testing_support::EngineTest;

// Opens a gate it must be given; at start it shows its hint.
class Gate : public engine::Behaviour {
    SD_COMPONENT(Gate, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, barrier, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, hint);
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, lamps, required);
    SD_PROPERTY(int, width) = 4;

    void start() override {
        if (hint) hint->setActive(true);
    }
};

// Calls by names that are in no table: a misspelt timed call and a message nobody takes.
class Typo : public engine::Behaviour {
    SD_COMPONENT(Typo, engine::Behaviour)

public:
    void Open() {}
    static void bindMethods(engine::MethodTable& t) { t.bind("Open", &Typo::Open); }
    void start() override {
        invoke("Open", 0.5);
        invoke("Opne", 0.5);
        gameObject().sendMessage("Close", {}, engine::SendMessageOptions::DontRequireReceiver);
    }
};

// Switches the panel that holds the gate's hint off at start.
class PanelSwitch : public engine::Behaviour {
    SD_COMPONENT(PanelSwitch, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, panel, required);
    void start() override { panel->setActive(false); }
};

class SceneCheckTest : public EngineTest {
protected:
    SceneCheckTest() { engine().addModule<engine::UiSystem>(); }

    /// Registers `build` as "Fixture" and checks it.
    std::vector<std::string> check(const std::function<void(engine::Scene&)>& build) {
        engine().scenes().registerScene("Fixture", build);
        app::SceneChecker checker(engine());
        std::vector<std::string> found;
        for (const auto& p : checker.check("Fixture")) found.push_back(p.objectPath + ": " + p.text);
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(SceneCheckTest, FindsEveryWiringFaultOfASmallScene) {
    const auto found = check([](engine::Scene& s) {
        namespace ui = engine::ui;
        auto& canvas = ui::canvas(s, "Canvas");
        // Two rows of one name: "Canvas/Row/Go" could be either button.
        for (int i = 0; i < 2; ++i) {
            auto& row = ui::rect(canvas, "Row", {});
            auto& go = ui::button(row, "Go", "GO", {});
            if (i == 0) go.onClick.addListener([] {});
        }
        ui::button(canvas, "Quit", "QUIT", {}).onClick.addListener([] {});
        auto& panel = ui::rect(canvas, "Panel", {});
        auto& hint = ui::text(panel, "Hint", "Mind the gap", {}).gameObject();
        hint.setActive(false);

        auto& gate = s.createObject("Gate").addComponent<Gate>();
        gate.gameObject().addComponent<Typo>();
        gate.hint = &hint;
        gate.lamps = {&s.createObject("Lamp"), nullptr};
        s.createObject("Switch").addComponent<PanelSwitch>().panel = &panel;
    });
    const std::vector<std::string> expected = {
        "Canvas/Panel/Hint: is switched on at start, but 'Canvas/Panel' above it is switched off at start, so it "
        "stays hidden",
        "Canvas/Row/Go: Button.onClick has no listener",
        "Canvas/Row: 2 siblings are named 'Row': the path 'Canvas/Row' to the controls in them is ambiguous",
        "Gate: Gate.barrier is required but empty",
        "Gate: Gate.lamps is required but slot 1 is empty",
        "Gate: Typo.Opne is called by name, but Typo has no such operation",
        "Gate: the named message 'Close' reaches no behaviour that has it",
    };
    EXPECT_EQ(found, expected);
}

TEST_F(SceneCheckTest, AWellWiredSceneHasNothingToReportAndPrintsItsFields) {
    const auto found = check([this](engine::Scene& s) {
        auto& gate = s.createObject("Gate").addComponent<Gate>();
        gate.barrier = &s.createObject("Barrier");
        gate.lamps = {&s.createObject("Lamp")};
        // Siblings of one name with no control in them are no concern of the automation.
        s.createObject("Cone");
        s.createObject("Cone");
        // A reference to an object that survives scene loads is in reach from every scene.
        auto& keeper = s.createObject("Keeper");
        engine().dontDestroyOnLoad(keeper);
        gate.hint = &keeper;
    });
    EXPECT_EQ(found, std::vector<std::string>{});

    std::ostringstream printed;
    app::printSceneTree(engine().activeScene(), printed);
    const std::string text = printed.str();
    EXPECT_NE(text.find("Scene \"Fixture\"\n  Gate\n    + Gate\n        enabled = true\n"
                        "        barrier (required) = \"Barrier\"\n        hint = \"Keeper\"\n"
                        "        lamps (required) = [\"Lamp\"]\n        width = 4\n"),
              std::string::npos)
        << text;
}

// A field is listed by its declaration alone: the printer shows it and an override file sets it.
TEST_F(SceneCheckTest, AFieldDeclaredAsAPropertyIsPrintedAndSetFromAnOverrideFile) {
    std::vector<std::string> errors;
    engine().setSceneOverrides(engine::SceneOverrides::parse("Gate.Gate.width = 7\n", "tune.txt", errors));
    ASSERT_EQ(errors, std::vector<std::string>{});
    const auto found = check([](engine::Scene& s) {
        auto& gate = s.createObject("Gate").addComponent<Gate>();
        gate.barrier = &s.createObject("Barrier");
        gate.lamps = {&s.createObject("Lamp")};
    });
    EXPECT_EQ(found, std::vector<std::string>{});
    std::ostringstream printed;
    app::printSceneTree(engine().activeScene(), printed);
    EXPECT_NE(printed.str().find("\n        width = 7\n"), std::string::npos) << printed.str();
    EXPECT_EQ(engine().activeScene().rootObjects().front()->getComponent<Gate>()->width, 7);
}

// What the printer writes for a reference an override line takes back: in every shipped scene, each
// set reference, set again from its printed text, holds the same target.
TEST_F(SceneCheckTest, EveryReferenceOfTheShippedScenesIsSetBackFromItsPrintedText) {
    game::registerScenes(engine().scenes());
    int checked = 0;
    for (const std::string& scene : game::sceneNames()) {
        SCOPED_TRACE(scene);
        engine().scenes().loadScene(scene);
        frame();
        std::vector<engine::GameObject*> open(engine().activeScene().rootObjects());
        while (!open.empty()) {
            engine::GameObject* object = open.back();
            open.pop_back();
            for (engine::GameObject* child : object->children()) open.push_back(child);
            for (const auto& owned : object->components()) {
                for (const engine::PropertyInfo& p : owned->classInfo().properties.all()) {
                    if (!p.references || !p.assign) continue;
                    std::vector<const engine::Object*> before, after;
                    p.references(*owned, before);
                    const std::string text = p.text(*owned);
                    const bool isSet = p.assign(*owned, text);
                    p.references(*owned, after);
                    const std::string where =
                        engine::objectPath(*object) + "." + owned->classInfo().name + "." + p.name + " = " + text;
                    EXPECT_TRUE(isSet) << where;
                    EXPECT_EQ(after, before) << where;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 1000) << "the scenes' references were not walked";
}

} // namespace
