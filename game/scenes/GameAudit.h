#pragma once
// GameAudit: rules that must hold in every frame of the running game, checked after the frame's
// UI layout (--audit, the explorer, the playthrough tests). A broken rule is one warning line
// "Audit: NAME at frame N: what, which objects", once per rule and object in a run, and a
// record the explorer reads. Rules can be skipped by name, for a run that pins a state a rule
// would report.
//
// The rules:
//   time-scale-holder       every hold on the time scale below 1 belongs to a screen that is up
//                           (the pause family, a result, the air-controls help, the quit and
//                           leave dialogues, the rating dialogue; photo mode for its own holds)
//   countdown-under-modal   the level's countdown does not run down while a modal or the pause
//                           screen covers the track
//   modal-draws             every visible modal screen draws a backdrop, and an enabled control
//                           within 10 s (a test ad's Close comes after a few seconds)
//   covered-control-pressed nothing under the topmost modal, or under an overlay drawn over it,
//                           is pressed
//   one-outcome             at most one outcome screen at a time, one outcome per run
//   vehicle-in-world        the car stays inside the level's world, or a fail ends the run
//   error-line              no error line but the ones the game's rules write (expectedErrors)
//   text-fits               every visible text fits its rectangle
//   text-contrast           every visible text on a plain panel has a contrast of 3:1 to it
//   controls-overlap        no two usable controls of one canvas overlap
//   vehicle-owned           the car on the track is one the player owns (free, or bought in
//                           the garage or on CHANGE CAR)
//   wallet-writers          "TotalCoins" and "TotalDiamonds" change only through the wallet's
//                           writers (the award, a prop hit, a purchase, a reward, a gift)
//   award-shown             the award a run paid into "TotalCoins" is the AWARD its result
//                           screen shows
//   one-verdict             at most one landing verdict and one kind of outcome screen per run
// The rules that read what is on the screen run once per new layout.

#include "engine/core/Engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Selectable;
class UiLayout;
class UiSystem;
} // namespace engine

namespace game {

class ScreenShotScript;

struct AuditViolation {
    std::string rule;
    /// What kind of fault within the rule (a holder, a screen, a text): the explorer shrinks one
    /// timeline for each.
    std::string family;
    std::string detail;
    std::int64_t frame = 0;
};

class GameAudit : public engine::EngineModule {
public:
    /// Added to the engine (with its UI) by the caller; `skipped` names rules left unchecked.
    GameAudit(engine::Engine& engine, std::set<std::string, std::less<>> skipped = {});
    ~GameAudit() override;

    static const std::vector<std::string_view>& ruleNames();
    /// Texts of error lines the game's rules write on purpose; any other error line is reported.
    static const std::vector<std::string_view>& expectedErrors();

    const std::vector<AuditViolation>& violations() const { return m_violations; }
    /// Leaves `rule` unchecked from now on.
    void skip(std::string_view rule) { m_skipped.emplace(rule); }
    void endFrame() override;
    void sceneLoaded(engine::Scene&) override;
    void componentLive(engine::Component& component, bool isLive) override;

private:
    void report(std::string_view rule, const std::string& key, const std::string& detail, std::string family = {});
    bool isOn(std::string_view rule) const { return !m_skipped.contains(rule); }
    void checkUi(engine::UiSystem& ui);
    void readLayout(const engine::UiLayout& layout);
    void checkTexts(const engine::UiLayout& layout);
    void checkOverlaps(const engine::UiLayout& layout);
    void checkTimeScale(bool isPhotoOn);
    void checkCountdown(const engine::GameObject* cover);
    void checkVehicle();
    void onActivation(engine::Selectable& control);
    void checkWallet();
    void checkAward();
    void checkRun();
    void startRun();

    engine::Engine& m_engine;
    std::set<std::string, std::less<>> m_skipped;
    std::vector<AuditViolation> m_violations;
    std::set<std::string> m_reported;
    std::shared_ptr<engine::LogSink> m_errorWatch;
    // Frames the time scale has been below 1 with nothing holding it.
    int m_unheldFrames = 0;
    // The countdown's value when a modal first covered the track, while it stays covered.
    std::optional<float> m_coveredCountdownStart;
    double m_outsideSince = -1.0;
    std::vector<engine::Ref<ScreenShotScript>> m_photoModes;
    // What the last layout showed: the names of the objects on the screen, the topmost modal.
    std::uint64_t m_layoutSeen = ~std::uint64_t{0};
    std::set<std::string, std::less<>> m_shownScreens;
    engine::Ref<engine::GameObject> m_topModal;
    // Modal screens on the screen without a usable control, and since when (unscaled seconds).
    struct ControllessModal {
        engine::Ref<engine::GameObject> modal;
        double since = 0.0;
    };
    std::vector<ControllessModal> m_withoutControl;
    // The wallet's balances at the end of the last frame.
    std::map<std::string, std::int32_t, std::less<>> m_wallet;
    // What the run's award paid into the wallet, once it paid.
    std::optional<std::int32_t> m_runAward;
    // The verdicts spoken before the run began, and the outcome screens the run showed.
    std::int64_t m_verdictsBeforeRun = -1;
    std::set<std::string, std::less<>> m_runOutcomeScreens;
    bool m_hadOutcome = false;
};

} // namespace game
