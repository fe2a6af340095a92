// Checked references and process-wide statics.

#include "engine/core/ProcessStatic.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::EngineTest;

// Records itself in process-wide statics when it awakes, which lets the tests see what becomes of
// such statics when a scene or the whole engine goes away.
class Marker : public engine::Behaviour {
    SD_COMPONENT(Marker, engine::Behaviour)

public:
    int value = 7;
    inline static engine::ProcessStatic<engine::Ref<Marker>> Instance;
    inline static engine::ProcessStatic<int> createdCount{0};
    void awake() override {
        // Each marker that awakes overwrites the one before, so with several in a scene the last
        // to awake is kept.
        Instance = this;
        createdCount = createdCount + 1;
    }
};

using ReferenceTest = EngineTest;

TEST_F(ReferenceTest, ReferencesToDestroyedObjectsAndComponentsReadEmpty) {
    engine::Ref<engine::GameObject> object;
    engine::Ref<Marker> onObject;
    engine::Ref<Marker> single;
    loadFixture([&](engine::Scene& s) {
        auto& a = s.createObject("A");
        object = &a;
        onObject = &a.addComponent<Marker>();
        single = &s.createObject("B").addComponent<Marker>();
    });
    ASSERT_TRUE(object && onObject && single);

    // Only the component is destroyed here, so object "B" must still be found afterwards, without
    // its Marker. Further down the whole object "A" is destroyed and takes its component along.
    engine().destroy(*single);
    EXPECT_TRUE(single) << "a destroyed component stays until the end of the frame";
    frame();
    EXPECT_FALSE(single);
    EXPECT_EQ(engine::GameObject::find("B")->getComponent<Marker>(), nullptr);

    engine::destroy(object.get());
    frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(onObject) << "components die with their object";
    // Going through an empty reference with -> throws, while get() on the same reference just
    // returns nullptr.
    EXPECT_THROW(onObject->value = 1, engine::MissingReferenceError);
    EXPECT_EQ(onObject.get(), nullptr);
}

TEST_F(ReferenceTest, AStaticInstanceReadsEmptyAfterItsSceneIsReplaced) {
    loadFixture([](engine::Scene& s) { s.createObject("A").addComponent<Marker>(); });
    ASSERT_TRUE(Marker::Instance.get());
    EXPECT_EQ(Marker::Instance->value, 7);
    // The new scene creates no Marker, so nothing can assign Instance again and hide a reference
    // left over from the old scene.
    engine().scenes().registerScene("Empty", [](engine::Scene&) {});
    engine().scenes().loadScene("Empty");
    frame();
    EXPECT_FALSE(Marker::Instance.get());
}

TEST_F(ReferenceTest, ANewEngineResetsProcessStatics) {
    loadFixture([](engine::Scene& s) {
        s.createObject("A").addComponent<Marker>();
        s.createObject("B").addComponent<Marker>();
    });
    EXPECT_EQ(Marker::createdCount.get(), 2);
    // The count goes from 2 back to its initial 0, although the static itself lives as long as the
    // process.
    restart();
    EXPECT_EQ(Marker::createdCount.get(), 0);
    EXPECT_FALSE(Marker::Instance.get());
}

TEST_F(ReferenceTest, OnlyOneEngineRunsAtATime) {
    // The failed construction must not disturb the engine that is already running, so the next
    // line checks that it is still the current one.
    EXPECT_THROW(engine::Engine second, std::logic_error);
    EXPECT_EQ(&engine::Engine::current(), &engine());
}

} // namespace
