// Two engines in turn in one process (as tests, and a restart, make them): the second starts as a
// fresh process would, with nothing the first made, installed or numbered.

#include "engine/ads/AdMob.h"
#include "engine/ads/AdSandbox.h"
#include "engine/core/FrameTimer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/DialogueQueue.h"
#include "engine/ui/TrackedText.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdState.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/Constants.h"
#include "game/scenes/RatingPrompt.h"
#include "game/scenes/gameplay/TrackPieces.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::EngineTest;

class TwoEnginesTest : public EngineTest {
protected:
    // A dialogue that takes turns, shown (or waiting) from the next frame.
    engine::DialogueQueue& openDialogue(engine::Scene& scene, const std::string& name) {
        return scene.createObject(name).addComponent<engine::DialogueQueue>();
    }
};

TEST_F(TwoEnginesTest, TheSecondEngineSeesNothingOfTheFirst) {
    // The first engine: shared things made, a dialogue shown with another waiting behind it,
    // a frame timer installed and never taken back, texts changed, objects numbered.
    engine::DialogueQueue* first = nullptr;
    engine::DialogueQueue* waiting = nullptr;
    std::uint64_t firstObjectId = 0;
    loadFixture([&](engine::Scene& s) {
        first = &openDialogue(s, "Shown");
        waiting = &openDialogue(s, "Waiting");
        firstObjectId = first->gameObject().instanceId();
    });
    frame();
    std::weak_ptr<const engine::Prefab> prompt = game::ratingDialoguePrefab();
    std::weak_ptr<engine::Material> paint = game::scenes::litMaterial({0.2f, 0.4f, 0.6f, 1.0f});
    std::weak_ptr<engine::Mesh> box = engine::primitiveMesh(engine::PrimitiveType::Box);
    ASSERT_TRUE(first->isShown());
    ASSERT_FALSE(waiting->gameObject().activeSelf()) << "the second dialogue waits its turn";
    auto timer = std::make_unique<engine::FrameTimer>();
    engine().setFrameTimer(timer.get());
    engine::TrackedText text;
    text = "changed";
    ASSERT_GT(engine::TrackedText::revision(), 0u);
    ASSERT_FALSE(prompt.expired());

    restart();
    timer.reset(); // gone with the first engine, as a timer on its stack would be

    // Made by the first engine, gone with it.
    EXPECT_TRUE(prompt.expired());
    EXPECT_TRUE(paint.expired());
    EXPECT_TRUE(box.expired());
    EXPECT_EQ(engine().frameTimer(), nullptr);
    EXPECT_EQ(engine::TrackedText::revision(), 0u);
    EXPECT_NE(game::ratingDialoguePrefab(), nullptr) << "made again for this engine";

    engine::DialogueQueue* next = nullptr;
    std::uint64_t secondObjectId = 0;
    loadFixture([&](engine::Scene& s) {
        next = &openDialogue(s, "Next");
        secondObjectId = next->gameObject().instanceId();
    });
    frame();
    EXPECT_TRUE(next->isShown()) << "no dialogue of the first engine holds the turn";
    EXPECT_EQ(secondObjectId, firstObjectId) << "objects are numbered as in a fresh process";
}

TEST_F(TwoEnginesTest, TheAdRecordStartsAgainWithEachEngine) {
    // The first engine: the settings document read, the delay gate and the failure count moved,
    // an icon and an identifier changed under their static names.
    game::AdvertisementHandler* handler = game::AdvertisementHandler::GetInstance();
    ASSERT_FALSE(handler->AdEvents.empty()) << "the packaged document configures events";
    game::AdInitializer::Icons = std::vector<game::IconAd>{{"icon.png", "store"}};
    game::AdInitializer::LastTime = 12.0f;
    game::AdInitializer::CurrentFailureIndex = 3;
    game::Constants::AppID = std::string("changed");
    // A banner of the controller's, on this engine's screen.
    loadFixture([](engine::Scene&) {});
    auto bannerIn = [this] {
        auto banner = engine::ads::AdMobBanner::create("ca-app-pub-1/2", engine::ads::AdMobBannerSize::SmartBanner,
                                                       engine::ads::AdMobBannerPosition::Top);
        banner->load({});
        game::AdInitializer::bannerView = banner;
        frames(40, 0.1);
        return engine::ads::AdSandbox::of(engine()).visibleBanners();
    };
    ASSERT_EQ(bannerIn(), std::vector<std::string>{"AdMob"});
    EXPECT_EQ(&game::AdInitializer::Icons.get(), &game::AdState::current().Icons) << "one record behind the names";
    EXPECT_EQ(&handler->AdEvents, &game::AdState::current().AdEvents);

    restart();

    const game::AdState& fresh = game::AdState::current();
    EXPECT_TRUE(fresh.AdEvents.empty()) << "no document read yet by this engine";
    EXPECT_TRUE(fresh.Icons.empty());
    EXPECT_EQ(fresh.LastTime, -1.0f);
    EXPECT_EQ(fresh.CurrentFailureIndex, 0);
    EXPECT_EQ(fresh.adColonyAppID, "app7c3e91a04f5b28d6e1");
    EXPECT_EQ(fresh.handler, nullptr) << "the handler is made again for this engine";
    EXPECT_EQ(fresh.bannerView, nullptr);
    EXPECT_TRUE(engine::ads::AdSandbox::of(engine()).visibleBanners().empty()) << "the first engine's banner went with it";
    EXPECT_EQ(bannerIn(), std::vector<std::string>{"AdMob"}) << "a banner made now is on this engine's screen";
    EXPECT_FALSE(game::AdvertisementHandler::GetInstance()->AdEvents.empty());
}

} // namespace
