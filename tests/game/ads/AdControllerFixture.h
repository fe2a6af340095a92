#pragma once
// Tests of the ad controller: a fresh engine (a fresh process) with the UI layer and the ad
// sandbox, a fixture scene holding the controller object, and short forms for the start-up
// chain, the networks' fill and the game clock.

#include "AdsTestSupport.h"
#include "engine/ads/AdSandbox.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdInitializer.h"
#include "game/economy/RatingSystem.h"
#include "game/scenes/IconAdTemplate.h"
#include "tests/support/StepUntil.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ads_test {

inline const std::vector<std::string> kSandboxNetworks{"AdMob", "AppLovin", "UnityAds", "AdColony", "Vungle"};

class AdControllerTest : public testing_support::EngineTest {
protected:
    AdControllerTest() { prepareEngine(); }

    /// A restart of the game on the same data folder, with the UI layer again.
    void restartGame() {
        restart();
        prepareEngine();
    }

    engine::ads::AdSandbox& sandbox() { return engine::ads::AdSandbox::of(engine()); }
    engine::UiSystem& ui() { return *engine::Engine::current().module<engine::UiSystem>(); }

    /// Every sandbox network fills (or not) from now on.
    void setFill(bool fill) {
        for (const auto& name : kSandboxNetworks)
            sandbox().network(name).fill = fill;
    }

    /// Loads a fixture scene with the controller object "AdInitializer" (and whatever `more`
    /// adds); the controller starts in that first frame.
    game::AdInitializer& loadController(const std::function<void(engine::Scene&)>& more = {}) {
        game::AdInitializer* controller = nullptr;
        loadFixture([&](engine::Scene& scene) {
            auto& object = scene.createObject("AdInitializer");
            controller = &object.addComponent<game::AdInitializer>();
            controller->IconAdGO = game::iconAdPrefab();
            if (more) more(scene);
        });
        return *controller;
    }

    /// Runs frames until the start-up chain has started the networks.
    bool finishStartUp() {
        return testing_support::stepUntil(engine(), [] { return game::AdInitializer::initialized.get(); });
    }

    /// The controller started and its chain finished, offline unless a server was set.
    game::AdInitializer& startAds() {
        auto& controller = loadController();
        EXPECT_TRUE(finishStartUp());
        return controller;
    }

    /// Frames until the game clock reads `seconds` (game time, 0.25 s frames).
    void advanceTo(double seconds) {
        while (engine().time().time() + 1e-9 < seconds) {
            const double left = seconds - engine().time().time();
            frame(left < 0.25 ? left : 0.25);
        }
    }
    /// Frames of real time (the networks' answers and the test ad's close delay).
    void wait(double seconds, double dt = 0.05) { frames(static_cast<int>(seconds / dt + 0.5), dt); }
    /// Waits out the shown test ad's close delay and closes it.
    bool closeTestAd() {
        wait(sandbox().settings().closeAfterSeconds + 0.1);
        const bool closed = sandbox().closeShownAd();
        frame();
        return closed;
    }
    std::string shownNetwork() {
        return sandbox().isShowingAd() ? sandbox().shownAd()->network : std::string();
    }

    /// The log lines that start with `prefix`, in order, without it.
    std::vector<std::string> linesAfter(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& entry : const_cast<AdControllerTest*>(this)->log().entries())
            if (entry.text.rfind(prefix, 0) == 0) out.push_back(entry.text.substr(prefix.size()));
        return out;
    }
    /// Index of the first log line that starts with `prefix`; nothing when there is none.
    std::optional<std::size_t> firstLine(const std::string& prefix) {
        const auto& entries = log().entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text.rfind(prefix, 0) == 0) return i;
        return std::nullopt;
    }

private:
    void prepareEngine() {
        engine().application().setScreenSize(1280, 720);
        engine().addModule<engine::UiSystem>();
    }
};

} // namespace ads_test
