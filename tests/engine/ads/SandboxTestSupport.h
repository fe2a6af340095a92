#pragma once
// A fresh engine with the UI layer and the ad sandbox, for tests of the stand-in networks.

#include "engine/ads/AdSandbox.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace sandbox_test {

class SandboxTest : public testing_support::EngineTest {
protected:
    SandboxTest() {
        engine().application().setScreenSize(1280, 720);
        engine().addModule<engine::UiSystem>();
        loadFixture([](engine::Scene&) {});
    }

    engine::ads::AdSandbox& sandbox() { return engine::ads::AdSandbox::of(engine()); }
    /// Runs frames of `dt` until `seconds` of real time have passed.
    void wait(double seconds, double dt = 0.05) { frames(static_cast<int>(seconds / dt + 0.5), dt); }
    /// Waits out the test ad's close delay and closes it, as the player would; false when there
    /// was no ad to close.
    bool closeTestAd() {
        wait(sandbox().settings().closeAfterSeconds + 0.1);
        return sandbox().closeShownAd();
    }
    /// What the text of an overlay object shows ("TestAdOverlay/Network").
    std::string textOf(const char* path) {
        auto* ui = engine::Engine::current().module<engine::UiSystem>();
        return ui ? ui->automation().textOf(path).value_or("") : "";
    }
};

} // namespace sandbox_test
