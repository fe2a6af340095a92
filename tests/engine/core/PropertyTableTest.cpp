// The property table: what a class lists about its fields, as a scene printer and checker read it.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

namespace {

using testing_support::EngineTest;

// Right has the underlying value 2, and the table prints an enumeration as its number, so the row
// for "lane" expects "2" and not a name.
enum class Lane { Left, Middle, Right };

class Sign : public engine::Behaviour {
    SD_COMPONENT(Sign, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::GameObject>, post, required);
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, arrows);
    SD_PROPERTY(std::vector<std::string>, words);
    SD_PROPERTY(int, distance) = 0;
    SD_PROPERTY(float, height) = 1.5f;
    SD_PROPERTY(bool, isLit) = false;
    SD_PROPERTY(std::string, caption);
    SD_PROPERTY(Lane, lane) = Lane::Middle;
    SD_PROPERTY(engine::Event<>, onRead, required);

    void Read() {}
    static void bindMethods(engine::MethodTable& t) { t.bind("Read", &Sign::Read); }
};

// Lists one field again (its base's required "post" becomes optional here) and adds its own.
class ExitSign : public Sign {
    SD_COMPONENT(ExitSign, Sign)

public:
    SD_PROPERTY(engine::Ref<Sign>, next);
    static void bindProperties(engine::PropertyTable& t) { t.property("post", &ExitSign::post); }
};

// Lists nothing of its own: it shows its base's fields.
class PlainSign : public Sign {
    SD_COMPONENT(PlainSign, Sign)
};

// Looks the field up through the component's own class info. A field that isn't listed gives
// "<unlisted>", so a failed lookup shows up as a text mismatch and not as a null pointer being
// followed.
std::string textOf(const engine::Component& c, std::string_view field) {
    const auto* p = c.classInfo().properties.find(field);
    return p ? p->text(c) : "<unlisted>";
}

using PropertyTableTest = EngineTest;

TEST_F(PropertyTableTest, ListsEachKindOfFieldWithItsValueAndTargets) {
    Sign* sign = nullptr;
    engine::GameObject* post = nullptr;
    engine::GameObject* arrow = nullptr;
    loadFixture([&](engine::Scene& s) {
        post = &s.createObject("Post");
        // The quotes in the name make the test cover escaping: the name must appear inside a
        // quoted string with its own quotes escaped.
        arrow = &s.createObject("Arrow \"A\"");
        sign = &s.createObject("Sign").addComponent<Sign>();
        sign->post = post;
        sign->arrows = {arrow, nullptr};
        sign->words = {"slow", "down"};
        sign->distance = 120;
        sign->isLit = true;
        sign->caption = "Exit";
        sign->lane = Lane::Right;
        sign->onRead.connect(*sign, "Read");
    });
    const auto& table = sign->classInfo().properties;

    struct Row {
        const char* field;
        engine::PropertyKind kind;
        const char* text;
    };
    // "enabled" comes first because it is inherited and Sign doesn't list it. "height" is never
    // set above, so its row shows the default 1.5.
    const Row rows[] = {
        {"enabled", engine::PropertyKind::Flag, "true"},
        {"post", engine::PropertyKind::Reference, "\"Post\""},
        {"arrows", engine::PropertyKind::ReferenceList, "[\"Arrow \\\"A\\\"\", <none>]"},
        {"words", engine::PropertyKind::Other, "[\"slow\", \"down\"]"},
        {"distance", engine::PropertyKind::Integer, "120"},
        {"height", engine::PropertyKind::Number, "1.5"},
        {"isLit", engine::PropertyKind::Flag, "true"},
        {"caption", engine::PropertyKind::Text, "\"Exit\""},
        {"lane", engine::PropertyKind::Enumeration, "2"},
        {"onRead", engine::PropertyKind::Event, "1 listener(s)"},
    };
    // The sizes must agree before the loop runs, as it uses one index for both the rows and the
    // table.
    ASSERT_EQ(table.all().size(), std::size(rows)) << "the base's fields come first, then the class's";
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].field);
        const auto& p = table.all()[i];
        EXPECT_EQ(p.name, rows[i].field);
        EXPECT_EQ(p.kind, rows[i].kind);
        EXPECT_EQ(p.text(*sign), rows[i].text);
    }

    std::vector<const engine::Object*> targets;
    table.find("arrows")->references(*sign, targets);
    EXPECT_EQ(targets, (std::vector<const engine::Object*>{arrow, nullptr}));
    EXPECT_EQ(table.find("onRead")->listenerCount(*sign), 1u);
    EXPECT_TRUE(table.find("post")->isRequired);
    EXPECT_FALSE(table.find("arrows")->isRequired);

    // A reference to an object that has gone reads as empty.
    engine::destroy(post);
    // Destruction completes when the frame does, so a frame has to pass before the reference reads
    // as empty.
    frame();
    EXPECT_EQ(textOf(*sign, "post"), "<none>");
}

TEST_F(PropertyTableTest, DerivedClassesExtendOrRelistTheirBasesFields) {
    const auto& exit = ExitSign::staticClassInfo().properties;
    ASSERT_NE(exit.find("next"), nullptr);
    ASSERT_NE(exit.find("distance"), nullptr);
    // Two fields are listed by ExitSign but only "next" is new, hence one more than the base and
    // not two.
    EXPECT_EQ(exit.all().size(), Sign::staticClassInfo().properties.all().size() + 1);
    EXPECT_FALSE(exit.find("post")->isRequired) << "the derived class's own listing wins";
    EXPECT_TRUE(Sign::staticClassInfo().properties.find("post")->isRequired) << "the base's table is its own";
    // With no bindProperties of its own, the class gets the inherited fields once each, with
    // nothing lost or repeated.
    EXPECT_EQ(PlainSign::staticClassInfo().properties.all().size(), Sign::staticClassInfo().properties.all().size());
    EXPECT_EQ(exit.find("nothing"), nullptr);
}

} // namespace

// Scene overrides: fields set from text by path when a scene is built, before it wakes.
namespace overrides {

class Gauge : public engine::Behaviour {
    SD_COMPONENT(Gauge, engine::Behaviour)

public:
    SD_PROPERTY(float, needle) = 0.0f;
    SD_PROPERTY(int, ticks) = 10;
    SD_PROPERTY(bool, isOn) = false;
    SD_PROPERTY(std::string, label) = "RPM";
    SD_PROPERTY(Lane, lane) = Lane::Middle;
    SD_PROPERTY(glm::vec3, at){0.0f};
    SD_PROPERTY(engine::Ref<engine::GameObject>, dial);
    SD_PROPERTY(engine::Ref<Gauge>, twin);
    SD_PROPERTY(std::vector<engine::Ref<engine::GameObject>>, marks);
    float needleAtAwake = -1.0f;
    bool hadDialAtAwake = false;

    void awake() override {
        needleAtAwake = needle;
        hadDialAtAwake = dial.get() != nullptr;
    }
};

class SceneOverridesTest : public EngineTest {
protected:
    /// The fixture: Dash/Panel carries the gauge; Dash/Knob and two gauges of one name,
    /// Dash/Spare/Rev[0] and [1], are there to be referred to.
    Gauge& build(const std::string& text) {
        std::vector<std::string> errors;
        auto parsed = engine::SceneOverrides::parse(text, "tune.txt", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        engine().setSceneOverrides(parsed);
        Gauge* gauge = nullptr;
        loadFixture([&](engine::Scene& s) {
            auto& dash = s.createObject("Dash");
            gauge = &s.createObject("Panel", &dash).addComponent<Gauge>();
            s.createObject("Knob", &dash);
            auto& spare = s.createObject("Spare", &dash);
            for (int i = 0; i < 2; ++i) s.createObject("Rev", &spare).addComponent<Gauge>();
        });
        return *gauge;
    }
    bool logged(const std::string& text) { return log().contains(text, engine::LogLevel::Error); }
};

TEST_F(SceneOverridesTest, AFileSetsEachKindOfFieldBeforeTheSceneWakes) {
    Gauge& gauge = build("# the dashboard, tuned\n"
                         "Dash/Panel.Gauge.needle = 0.75\n"
                         "Dash/Panel.Gauge.ticks = 12   # one a thousand\n"
                         "Dash/Panel.Gauge.isOn = true\n"
                         "Dash/Panel.Gauge.label = \"KM # H\"\n"
                         "Dash/Panel.Gauge.lane = 2\n"
                         "Dash/Panel.Gauge.at = (1, 2.5, -3)\n"
                         "Elsewhere/Thing.Gauge.needle = 9\n");
    EXPECT_EQ(gauge.needle, 0.75f);
    EXPECT_EQ(gauge.needleAtAwake, 0.75f) << "set before awake";
    EXPECT_EQ(gauge.ticks, 12);
    EXPECT_TRUE(gauge.isOn);
    EXPECT_EQ(gauge.label, "KM # H");
    EXPECT_EQ(gauge.lane, Lane::Right);
    EXPECT_EQ(gauge.at, glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_FALSE(log().contains("tune.txt")) << "a line for another scene's objects is no error here";
}

TEST_F(SceneOverridesTest, ReferencesAreSetByTheirTargetsPathInTheScene) {
    Gauge& gauge = build("Dash/Panel.Gauge.dial = Dash/Knob\n"
                         "Dash/Panel.Gauge.twin = \"Dash/Spare/Rev\"\n"
                         "Dash/Panel.Gauge.marks = [Dash, \"Dash/Knob\", none]\n"
                         "Dash/Spare/Rev.Gauge.dial = Dash\n"
                         "Dash/Spare/Rev.Gauge.dial = none\n"
                         "Dash/Spare/Rev[1].Gauge.dial = Dash/Spare/Rev[0]\n");
    ASSERT_TRUE(gauge.dial);
    EXPECT_EQ(gauge.dial->name(), "Knob");
    EXPECT_TRUE(gauge.hadDialAtAwake) << "set before awake";
    ASSERT_TRUE(gauge.twin) << "a component by the path of its object";
    EXPECT_EQ(gauge.twin->gameObject().name(), "Rev");
    ASSERT_EQ(gauge.marks.size(), 3u);
    EXPECT_EQ(gauge.marks[0]->name(), "Dash");
    EXPECT_EQ(gauge.marks[1]->name(), "Knob");
    EXPECT_FALSE(gauge.marks[2]);
    EXPECT_FALSE(gauge.twin->dial) << "'none' empties a reference set before; a path with no index takes the first";
    const auto revs = gauge.twin->gameObject().parent()->children();
    ASSERT_EQ(revs.size(), 2u);
    EXPECT_EQ(revs[1]->getComponent<Gauge>()->dial.get(), revs[0]) << "siblings of one name told apart by index";
    EXPECT_EQ(textOf(*revs[1]->getComponent<Gauge>(), "dial"), "\"Dash/Spare/Rev[0]\"");
    EXPECT_EQ(textOf(gauge, "marks"), "[\"Dash\", \"Dash/Knob\", <none>]") << "printed as it was set";
    EXPECT_FALSE(log().contains("tune.txt"));
}

TEST_F(SceneOverridesTest, WhatDoesNotApplyIsNamedByFileAndLineAndChangesNothing) {
    Gauge& gauge = build("Dash/Panel.Gauge.ticks = twelve\n"
                         "Dash/Panel.Gauge.ticks = 2.5\n"
                         "Dash/Lid.Gauge.needle = 1\n"
                         "Dash/Panel.Meter.needle = 1\n"
                         "Dash/Panel.Gauge.colour = 1\n"
                         "Dash/Panel.Gauge.dial = Dash/Lid\n"
                         "Dash/Panel.Gauge.twin = Dash/Knob\n"
                         "Dash/Panel.Gauge.marks = [Dash, Dash/Lid]\n");
    EXPECT_EQ(gauge.ticks, 10);
    EXPECT_FALSE(gauge.dial);
    EXPECT_FALSE(gauge.twin);
    EXPECT_TRUE(gauge.marks.empty()) << "a list with one bad item is not set at all";
    EXPECT_TRUE(logged("tune.txt:1: 'twelve' does not read as this field's kind (integer)"));
    EXPECT_TRUE(logged("tune.txt:2: '2.5' does not read as this field's kind (integer)"));
    EXPECT_TRUE(logged("tune.txt:3: no object Dash/Lid in the scene 'Fixture'"));
    EXPECT_TRUE(logged("tune.txt:4: Dash/Panel has no Meter"));
    EXPECT_TRUE(logged("tune.txt:5: Gauge lists no field 'colour'"));
    const std::string unheld = " names no object in the scene 'Fixture' that this reference can hold";
    EXPECT_TRUE(logged("tune.txt:6: 'Dash/Lid'" + unheld));
    EXPECT_TRUE(logged("tune.txt:7: 'Dash/Knob'" + unheld));
    EXPECT_TRUE(logged("tune.txt:8: '[Dash, Dash/Lid]'" + unheld));
}

TEST(SceneOverridesParse, ALineThatIsNoSettingIsRefusedWithItsLine) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"Dash/Panel.Gauge.needle 0.5", "tune.txt:2: not a setting (Object/Child.Component.field = value)"},
        {"Panel.needle = 0.5", "tune.txt:2: 'Panel.needle' is not Object/Child.Component.field"},
        {"Dash/Panel.Gauge. = 0.5", "tune.txt:2: 'Dash/Panel.Gauge.' is not Object/Child.Component.field"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(engine::SceneOverrides::parse(std::string("# first\n") + c.line + "\n", "tune.txt", errors));
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_THAT(errors[0], ::testing::StartsWith(c.error));
    }
}

} // namespace overrides
