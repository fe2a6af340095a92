// The property table: what a class lists about its fields, as a scene printer and checker read it.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::EngineTest;

// Right has the underlying value 2, and the table prints an enumeration as its number, so the row
// for "lane" expects "2" and not a name.
enum class Lane { Left, Middle, Right };

// Holds fields of the various kinds a table tells apart, so one component is enough to check kind,
// text, targets and listener counts.
class Sign : public engine::Behaviour {
    SD_COMPONENT(Sign, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> post;
    std::vector<engine::Ref<engine::GameObject>> arrows;
    std::vector<std::string> words;
    int distance = 0;
    float height = 1.5f;
    bool isLit = false;
    std::string caption;
    Lane lane = Lane::Middle;
    engine::Event<> onRead;

    // The order of these calls is the order in which the table lists the fields, and the test
    // compares rows by index. Moving a line here means moving its row as well. A field is optional
    // unless required() is called on it.
    static void bindProperties(engine::PropertyTable& t) {
        t.property("post", &Sign::post).required();
        t.property("arrows", &Sign::arrows);
        t.property("words", &Sign::words);
        t.property("distance", &Sign::distance);
        t.property("height", &Sign::height);
        t.property("isLit", &Sign::isLit);
        t.property("caption", &Sign::caption);
        t.property("lane", &Sign::lane);
        t.property("onRead", &Sign::onRead).required();
    }
    void Read() {}
    // The event connects its listener by the string "Read", so the method is bound under that same
    // name.
    static void bindMethods(engine::MethodTable& t) { t.bind("Read", &Sign::Read); }
};

// Lists one field again (its base's required "post" becomes optional here) and adds its own.
class ExitSign : public Sign {
    SD_COMPONENT(ExitSign, Sign)

public:
    engine::Ref<Sign> next;
    // Listing "post" again replaces the inherited entry instead of adding a second one. Since
    // required() isn't called this time, the field becomes optional for this class, while Sign's
    // own table keeps its entry.
    static void bindProperties(engine::PropertyTable& t) {
        t.property("next", &ExitSign::next);
        t.property("post", &ExitSign::post);
    }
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
