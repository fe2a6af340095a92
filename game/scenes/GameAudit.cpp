#include "GameAudit.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Text.h"
#include "game/garage/ScreenShotScript.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HelpManager.h"
#include "game/gameplay/Timer.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"
#include "game/state/VehicleOwnership.h"
#include "game/state/Wallet.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

/// The screen an object belongs to: the first two steps of its path ("ScreensCanvas/PauseScreen").
std::string screenPartOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return path;
    return path.substr(0, path.find('/', first + 1));
}

// Below this the time scale counts as lowered (screens set 0.1, 0.01, 0.0001 or 0).
constexpr float kFullSpeed = 0.999f;
// A screen may take a few frames to come up after it slowed time (a fade, a build at frame end).
constexpr int kUnheldGraceFrames = 30;
// The countdown counts sixtieths of a second; one second of it under a cover is a fault, not
// the tick that was already due when the cover came up.
constexpr float kCountdownSlack = 60.0f;
// The level's world: the track runs along +z around the origin and the lake lies a few tens of
// metres below the lip. A car this far out has left it.
constexpr float kWorldHalfWidth = 160.0f;
constexpr float kWorldFloor = -80.0f;
constexpr double kOutsideGraceSeconds = 2.0;
constexpr double kModalControlGraceSeconds = 10.0;

const char* const kOutcomeScreens[] = {"GameCompleteScreen", "TryAgainScreen", "GameFailScreen", "TimeUpScreen"};

/// Keeps the error lines of the run for the error-line rule.
class ErrorWatch : public engine::LogSink {
public:
    ErrorWatch() : engine::LogSink(engine::LogLevel::Error) {}
    void write(const engine::LogEntry& entry) override {
        if (entry.level == engine::LogLevel::Error) lines.push_back(entry.text);
    }
    std::vector<std::string> lines;
};

bool isOnScreen(const engine::UiElement& e, const engine::UiLayout& layout) {
    const engine::Rect screen{0.0f, 0.0f, layout.screenSize().x, layout.screenSize().y};
    return e.object && e.alpha > 0.0f && e.screenRect.width > 0.0f && e.screenRect.height > 0.0f &&
           e.screenRect.overlaps(screen);
}

bool isUnder(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

/// A tap-anywhere area: a control over the whole screen that draws nothing (no colour, no
/// words). Drawn under other controls it is meant to take only the taps they leave.
bool isTapAnywhereArea(const engine::UiElement& e, const engine::UiLayout& layout) {
    const engine::Rect& r = e.screenRect;
    if (r.x > 0.0f || r.y > 0.0f || r.x + r.width < layout.screenSize().x || r.y + r.height < layout.screenSize().y)
        return false;
    for (const engine::Graphic* g : e.object->getComponentsInChildren<engine::Graphic>()) {
        const auto* text = g->as<engine::Text>();
        if (text ? !text->text.empty() && text->color.a > 0.0f : g->color.a > 0.0f) return false;
    }
    return true;
}

} // namespace

GameAudit::GameAudit(engine::Engine& engine, std::set<std::string, std::less<>> skipped)
    : m_engine(engine), m_skipped(std::move(skipped)) {
    for (const std::string& name : m_skipped)
        if (std::find(ruleNames().begin(), ruleNames().end(), name) == ruleNames().end())
            engine::Debug::logWarning("Audit: there is no rule '", name, "' to skip");
    m_errorWatch = std::make_shared<ErrorWatch>();
    m_engine.log().addSink(m_errorWatch);
    if (auto* ui = m_engine.module<engine::UiSystem>())
        ui->pointer().setActivationObserver([this](engine::Selectable& s) { onActivation(s); });
    // The ledger lives as long as the engine, and so does the audit: it reads it to the end.
    m_engine.local<state::WalletLedger>().isRead = true;
}

GameAudit::~GameAudit() {
    m_engine.log().removeSink(m_errorWatch);
    if (auto* ui = m_engine.module<engine::UiSystem>()) ui->pointer().setActivationObserver({});
}

const std::vector<std::string_view>& GameAudit::ruleNames() {
    static const std::vector<std::string_view> names{
        "time-scale-holder", "countdown-under-modal", "modal-draws", "covered-control-pressed", "one-outcome",
        "vehicle-in-world",  "error-line",            "text-fits",   "text-contrast",           "controls-overlap",
        "vehicle-owned",     "wallet-writers",        "award-shown", "one-verdict"};
    return names;
}

const std::vector<std::string_view>& GameAudit::expectedErrors() {
    // The texts the game's rules write at error level as part of normal play: a first start
    // with no saved documents, the ramp and level bookkeeping, the ad start-up offline.
    static const std::vector<std::string_view> texts{
        "No File Found At Persistance Storage... Trying To Save Assets File To Storage",
        "No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage",
        "Getting InformationVersion",
        "RampOne is On",
        "RampTwo is On",
        "RampThree is On",
        "Level index ",
        "Dont Show",
        "Havent Finalized Loading Screen Animation Yet !!",
        "Error Retrieving Server Ads File",
        "Error Initializing Ads",
        "Vehicle is Purchased Nowwwwww",
    };
    return texts;
}

void GameAudit::report(std::string_view rule, const std::string& key, const std::string& detail, std::string family) {
    const std::string id = std::string(rule) + "|" + key;
    if (!m_reported.insert(id).second) return;
    const std::int64_t frame = m_engine.time().frameCount();
    m_violations.push_back({std::string(rule), family.empty() ? key : std::move(family), detail, frame});
    engine::Debug::logWarning("Audit: ", rule, " at frame ", frame, ": ", detail);
}

void GameAudit::sceneLoaded(engine::Scene&) {
    m_layoutSeen = ~std::uint64_t{0};
    m_unheldFrames = 0;
    m_coveredCountdownStart.reset();
    m_outsideSince = -1.0;
    startRun();
}

void GameAudit::startRun() {
    m_runAward.reset();
    m_verdictsBeforeRun = HelpManager::verdictsSpoken(m_engine);
    m_runOutcomeScreens.clear();
    m_hadOutcome = false;
}

void GameAudit::endFrame() {
    if (auto* ui = m_engine.module<engine::UiSystem>()) checkUi(*ui);
    checkVehicle();
    checkRun();
    checkWallet();
    checkAward();
    auto& errors = static_cast<ErrorWatch&>(*m_errorWatch).lines;
    if (isOn("error-line")) {
        for (const std::string& line : errors) {
            const bool isExpected = std::any_of(expectedErrors().begin(), expectedErrors().end(),
                                                [&](std::string_view t) { return line.find(t) != std::string::npos; });
            if (!isExpected) report("error-line", line, "error line '" + line + "'");
        }
    }
    errors.clear();
}

void GameAudit::checkUi(engine::UiSystem& ui) {
    // What is on the screen changes only with a new layout; between two, only time and the
    // countdown are read.
    if (ui.layoutCount() != m_layoutSeen) {
        m_layoutSeen = ui.layoutCount();
        readLayout(ui.layout());
    }
    // Photo mode's holds are up while its camera flies (its picture script is live), not only on
    // the frame a picture is taken.
    const bool isPhotoOn = std::any_of(m_photoModes.begin(), m_photoModes.end(), [](const auto& ref) {
        const ScreenShotScript* shots = ref.get();
        return shots && shots->isActiveAndEnabled();
    });
    checkTimeScale(isPhotoOn);
    checkCountdown(m_topModal.get());
    const double now = m_engine.time().unscaledTime();
    for (const ControllessModal& m : m_withoutControl)
        if (const engine::GameObject* modal = m.modal.get(); modal && now - m.since >= kModalControlGraceSeconds)
            report("modal-draws", engine::objectPath(*modal) + "|control",
                   "modal screen '" + engine::objectPath(*modal) + "' has shown no enabled control for " +
                       std::to_string(static_cast<int>(kModalControlGraceSeconds)) + " s");
}

void GameAudit::readLayout(const engine::UiLayout& layout) {
    m_shownScreens.clear();
    m_topModal.reset();
    std::vector<const engine::GameObject*> modals;
    for (const engine::UiElement& e : layout.elements()) {
        if (!isOnScreen(e, layout)) continue;
        m_shownScreens.insert(e.object->name());
        if (e.object->getComponent<engine::ModalScreen>()) modals.push_back(e.object);
    }
    if (!modals.empty()) m_topModal = const_cast<engine::GameObject*>(modals.back());

    std::vector<engine::Ref<engine::GameObject>> controlless;
    if (isOn("modal-draws")) {
        for (const engine::GameObject* modal : modals) {
            bool hasBackdrop = false, hasControl = false;
            for (const engine::UiElement& e : layout.elements()) {
                if (!isOnScreen(e, layout) || !isUnder(*e.object, *modal)) continue;
                if (auto* image = e.object->getComponent<engine::Image>();
                    image && image->isActiveAndEnabled() && image->color.a > 0.0f)
                    hasBackdrop = true;
                if (auto* s = e.object->getComponent<engine::Selectable>(); s && layout.isUsable(*s)) hasControl = true;
            }
            if (!hasBackdrop)
                report("modal-draws", engine::objectPath(*modal),
                       "modal screen '" + engine::objectPath(*modal) + "' draws no backdrop");
            // A screen may offer its way out after a while (a test ad's Close comes after a few
            // seconds); one that offers none for long leaves the player stuck.
            if (!hasControl) controlless.emplace_back(const_cast<engine::GameObject*>(modal));
        }
    }

    // Keep the time each modal without a control was first seen, for as long as it stays so.
    std::vector<ControllessModal> still;
    const double now = m_engine.time().unscaledTime();
    for (const auto& modal : controlless) {
        const auto seen = std::find_if(m_withoutControl.begin(), m_withoutControl.end(),
                                       [&](const ControllessModal& m) { return m.modal.get() == modal.get(); });
        still.push_back({modal, seen == m_withoutControl.end() ? now : seen->since});
    }
    m_withoutControl = std::move(still);

    checkTexts(layout);
    checkOverlaps(layout);

    if (isOn("one-outcome")) {
        std::string shown;
        int count = 0;
        for (const char* name : kOutcomeScreens)
            if (m_shownScreens.contains(name)) {
                ++count;
                shown += (shown.empty() ? "" : ", ") + std::string(name);
            }
        if (count > 1) report("one-outcome", shown, "outcome screens shown together: " + shown);
    }
}

void GameAudit::checkTexts(const engine::UiLayout& layout) {
    const bool isFitting = isOn("text-fits"), isContrasting = isOn("text-contrast");
    if (!isFitting && !isContrasting) return;
    const std::vector<engine::UiElement>& elements = layout.elements();
    // What a modal screen covers is seen dimmed behind its backdrop, not read; what is drawn
    // over it (a toast) is read.
    const engine::GameObject* modal = layout.topModal();
    const auto modalAt = std::find_if(elements.begin(), elements.end(),
                                      [&](const engine::UiElement& e) { return modal && e.object == modal; });
    const std::size_t firstSeen = modalAt == elements.end() ? 0 : static_cast<std::size_t>(modalAt - elements.begin());
    for (std::size_t i = firstSeen; i < elements.size(); ++i) {
        const engine::UiElement& e = elements[i];
        if (!isOnScreen(e, layout)) continue;
        auto* text = e.object->getComponent<engine::Text>();
        if (!text || !text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0.0f) continue;
        const std::string path = engine::objectPath(*e.object);
        const float pixelSize = static_cast<float>(text->fontSize) * e.pixelScale.y;
        if (isFitting) {
            const glm::vec2 size = engine::UiPainter::measureText(text->text, e.screenRect.width, pixelSize,
                                                                  text->fontStyle == engine::Text::FontStyle::Bold,
                                                                  text->wrap);
            // A pixel or two of the font's own spacing is not a text that does not fit.
            if (size.x > e.screenRect.width + 2.0f || size.y > e.screenRect.height + 2.0f)
                report("text-fits", path,
                       "'" + path + "' (\"" + std::string(text->text).substr(0, 40) + "\") needs " +
                           std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) +
                           " px in " + std::to_string(static_cast<int>(e.screenRect.width)) + "x" +
                           std::to_string(static_cast<int>(e.screenRect.height)),
                       screenPartOf(path));
        }
        if (isContrasting) {
            // The backdrop is the topmost plain opaque panel drawn before the text under its centre,
            // seen through the plain translucent panels drawn over it (a lock's dim, a hint's band);
            // over the 3D world or a picture there is no colour to read from the UI tree.
            const glm::vec2 centre = e.screenRect.center();
            std::optional<engine::Color> backdrop;
            std::vector<engine::Color> veils;
            bool isOverPicture = false;
            for (std::size_t j = i; j-- > 0;) {
                const engine::UiElement& under = elements[j];
                if (!isOnScreen(under, layout) || !under.screenRect.contains(centre)) continue;
                auto* image = under.object->getComponent<engine::Image>();
                if (!image || !image->isActiveAndEnabled() || image->color.a <= 0.0f) continue;
                if (image->sprite) {
                    isOverPicture = true;
                    break;
                }
                if (image->color.a < 0.95f) {
                    veils.push_back(image->color);
                    continue;
                }
                backdrop = image->color;
                break;
            }
            // Straight over the world (a light sky, snow) a text reads only by its own dark edge.
            if (!backdrop && !isOverPicture && veils.empty() && !text->shadow) {
                report("text-contrast", path,
                       "'" + path + "' (\"" + std::string(text->text).substr(0, 40) +
                           "\") is drawn over the 3D world with no panel and no shadow behind it",
                       screenPartOf(path));
                continue;
            }
            // A text's dark edge is drawn at the text's own opacity, so the two fade together.
            if (text->shadow) {
                backdrop = engine::Color{0.02f, 0.03f, 0.05f, 1.0f};
                veils.clear();
            }
            if (!backdrop) continue;
            for (auto veil = veils.rbegin(); veil != veils.rend(); ++veil)
                *backdrop = *veil * veil->a + *backdrop * (1.0f - veil->a);
            // The text's own colour over the backdrop: a fade in or out, or a pulse, is a moment of
            // an animation, not the text's contrast.
            const float a = text->shadow ? 1.0f : text->color.a;
            const engine::Color shown = text->color * a + *backdrop * (1.0f - a);
            const float ratio = engine::contrastRatio(shown, *backdrop);
            if (ratio < 3.0f)
                report("text-contrast", path,
                       "'" + path + "' (\"" + std::string(text->text).substr(0, 40) + "\") has a contrast of " +
                           std::to_string(ratio).substr(0, 4) + ":1 against its backdrop",
                       screenPartOf(path));
        }
    }
}

void GameAudit::checkOverlaps(const engine::UiLayout& layout) {
    if (!isOn("controls-overlap")) return;
    const engine::GameObject* modal = layout.topModal();
    std::vector<const engine::UiElement*> controls;
    for (const engine::UiElement& e : layout.elements()) {
        if (!isOnScreen(e, layout) || !engine::UiLayout::isInside(*e.object, modal)) continue;
        auto* s = e.object->getComponent<engine::Selectable>();
        if (s && layout.isUsable(*s)) controls.push_back(&e);
    }
    constexpr float kSlack = 2.0f;
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const engine::UiElement& a = *controls[i];
            const engine::UiElement& b = *controls[j];
            if (a.canvas != b.canvas || isUnder(*a.object, *b.object) || isUnder(*b.object, *a.object)) continue;
            // `a` is drawn first: a tap-anywhere area under a control is laid out so on purpose.
            if (isTapAnywhereArea(a, layout)) continue;
            const float w = std::min(a.screenRect.x + a.screenRect.width, b.screenRect.x + b.screenRect.width) -
                            std::max(a.screenRect.x, b.screenRect.x);
            const float h = std::min(a.screenRect.y + a.screenRect.height, b.screenRect.y + b.screenRect.height) -
                            std::max(a.screenRect.y, b.screenRect.y);
            if (w <= kSlack || h <= kSlack) continue;
            const std::string pair = engine::objectPath(*a.object) + "' and '" + engine::objectPath(*b.object);
            report("controls-overlap", pair, "'" + pair + "' overlap", screenPartOf(engine::objectPath(*b.object)));
        }
}

void GameAudit::componentLive(engine::Component& component, bool isLive) {
    if (auto* shots = component.as<ScreenShotScript>()) {
        std::erase_if(m_photoModes, [&](const auto& ref) { return !ref || ref.get() == shots; });
        if (isLive) m_photoModes.emplace_back(shots);
    }
}

void GameAudit::checkTimeScale(bool isPhotoOn) {
    if (!isOn("time-scale-holder")) return;
    if (m_engine.time().timeScale() >= kFullSpeed) {
        m_unheldFrames = 0;
        return;
    }
    namespace holds = state::timeholds;
    // Each holder, and the screens of which one at least must be up while it holds time.
    struct Holder {
        std::string_view name;
        std::vector<std::string_view> screens;
        bool isPhoto = false;
    };
    static const Holder kHolders[] = {
        {holds::kPauseScreen,
         {"PauseScreen", "SettingsScreen", "EnvironmentScreen", "RampSelectionScreen", "VehicleSelectionScreen"}},
        // The replay is opened from a result screen and hides it while it plays: the slowed
        // game behind it waits for the screen to come back. A completed level with a gift opens
        // on the card screen, the complete screen coming after it.
        {holds::kResultScreen,
         {"GameCompleteScreen", "TryAgainScreen", "GameFailScreen", "TimeUpScreen", "ReplayCanvas",
          "RandomCardScreen"}},
        {holds::kAirControlsHelp, {"AirControlsHelpImage"}},
        {holds::kExitDialogue, {"ExitDialogue", "LeaveLevelDialogue"}},
        {holds::kRatingDialogue, {"RatingDialogue"}},
        {holds::kPhotoPause, {}, true},
        {holds::kPhotoSequence, {}, true},
    };
    std::string unheld, holders;
    for (const engine::TimeScaleHold& hold : m_engine.time().timeScaleHolds()) {
        if (hold.scale >= kFullSpeed) continue;
        const auto* holder = std::find_if(std::begin(kHolders), std::end(kHolders),
                                          [&](const Holder& h) { return h.name == hold.holder; });
        bool isUp = false;
        if (holder == std::end(kHolders)) {
            isUp = true; // a holder this table does not know is taken at its word
        } else if (holder->isPhoto) {
            isUp = isPhotoOn;
        } else {
            isUp = std::any_of(holder->screens.begin(), holder->screens.end(),
                               [&](std::string_view screen) { return m_shownScreens.contains(screen); });
        }
        if (!isUp) {
            unheld += (unheld.empty() ? "'" : ", '") + hold.holder + "' at " + std::to_string(hold.scale);
            holders += (holders.empty() ? "" : ",") + hold.holder;
        }
    }
    if (m_engine.time().timeScale() < kFullSpeed && m_engine.time().timeScaleHolds().empty() &&
        m_engine.time().baseTimeScale() < kFullSpeed)
        unheld = "the base scale " + std::to_string(m_engine.time().baseTimeScale());
    if (unheld.empty()) {
        m_unheldFrames = 0;
        return;
    }
    if (++m_unheldFrames < kUnheldGraceFrames) return;
    report("time-scale-holder", unheld,
           "time held by " + unheld + " for " + std::to_string(m_unheldFrames) +
               " frames while nothing of it is on the screen, in scene '" + m_engine.scenes().activeSceneName() + "'",
           holders);
}

void GameAudit::checkCountdown(const engine::GameObject* cover) {
    if (!isOn("countdown-under-modal")) return;
    GameController* controller = GameController::Instance.get().get();
    Timer* timer = controller ? controller->timerManager.get() : nullptr;
    if (!timer || !timer->isRunning || !cover) {
        m_coveredCountdownStart.reset();
        return;
    }
    if (!m_coveredCountdownStart) m_coveredCountdownStart = timer->CurrentTime;
    if (*m_coveredCountdownStart - timer->CurrentTime >= kCountdownSlack)
        report("countdown-under-modal", engine::objectPath(*cover),
               "the countdown ran from " + std::to_string(*m_coveredCountdownStart / 60.0f) + " s to " +
                   std::to_string(timer->CurrentTime / 60.0f) + " s under '" + engine::objectPath(*cover) + "'");
}

void GameAudit::checkVehicle() {
    GameController* controller = GameController::Instance.get().get();
    engine::GameObject* car = controller ? controller->currentVehicleObj.get() : nullptr;
    if (isOn("vehicle-owned") && car && car->activeInHierarchy() && !state::isVehicleOwned(controller->currentVehicleNo))
        report("vehicle-owned", std::to_string(controller->currentVehicleNo),
               "car " + std::to_string(controller->currentVehicleNo) + " ('" + car->name() +
                   "') is on the track but the player owns it by neither record");
    if (!isOn("vehicle-in-world")) return;
    if (!car || !car->activeInHierarchy() || controller->runOutcome() != RunOutcome::None) {
        m_outsideSince = -1.0;
        return;
    }
    const glm::vec3 p = car->transform().position();
    const bool isOutside = std::abs(p.x) > kWorldHalfWidth || p.y < kWorldFloor || !std::isfinite(p.x + p.y + p.z);
    if (!isOutside) {
        m_outsideSince = -1.0;
        return;
    }
    const double now = m_engine.time().time();
    if (m_outsideSince < 0.0) m_outsideSince = now;
    if (now - m_outsideSince >= kOutsideGraceSeconds)
        report("vehicle-in-world", car->name(),
               "car '" + car->name() + "' at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                   std::to_string(p.z) + ") has left the world and no fail ended the run");
}

void GameAudit::onActivation(engine::Selectable& control) {
    if (!isOn("covered-control-pressed")) return;
    auto* ui = m_engine.module<engine::UiSystem>();
    if (!ui) return;
    if (!ui->automation().isCovered(control.gameObject())) return;
    const std::string path = engine::objectPath(control.gameObject());
    report("covered-control-pressed", path, "'" + path + "' was pressed while a screen covered it",
           path.substr(0, path.find('/')));
}

void GameAudit::checkRun() {
    // A run ends when the level is left or played again (its outcome is cleared).
    const GameController* controller = GameController::Instance.get().get();
    const bool hasOutcome = controller && controller->runOutcome() != RunOutcome::None;
    if (m_hadOutcome && !hasOutcome) startRun();
    m_hadOutcome = hasOutcome;
    if (!isOn("one-verdict")) return;
    if (m_verdictsBeforeRun < 0) m_verdictsBeforeRun = HelpManager::verdictsSpoken(m_engine);
    const std::int64_t spoken = HelpManager::verdictsSpoken(m_engine) - m_verdictsBeforeRun;
    if (spoken > 1)
        report("one-verdict", "verdict", std::to_string(spoken) + " landing verdicts spoken in one run", "verdict");
    // The same outcome screen may come back after an ad covered it; a second kind is a second
    // outcome of the run.
    for (const char* name : kOutcomeScreens)
        if (m_shownScreens.contains(name)) m_runOutcomeScreens.insert(name);
    if (m_runOutcomeScreens.size() > 1) {
        std::string shown;
        for (const std::string& name : m_runOutcomeScreens) shown += (shown.empty() ? "" : ", ") + name;
        report("one-verdict", "outcome|" + shown, "one run showed the outcome screens " + shown, "outcome");
    }
}

void GameAudit::checkWallet() {
    std::vector<state::WalletWrite>& writes = m_engine.local<state::WalletLedger>().writes;
    if (isOn("wallet-writers")) {
        for (const state::IntKey* key : {&state::keys::TotalCoins, &state::keys::TotalDiamonds}) {
            // The balance must run from the last frame's through each announced write to today's.
            const auto last = m_wallet.find(key->name);
            std::optional<std::int32_t> expected;
            if (last != m_wallet.end()) expected = last->second;
            const auto stray = [&](std::int32_t from, std::int32_t to) {
                const std::string name(key->name);
                report("wallet-writers", name,
                       "\"" + name + "\" went from " + std::to_string(from) + " to " + std::to_string(to) +
                           " through none of the wallet's writers");
            };
            for (const state::WalletWrite& w : writes) {
                if (w.key != key->name) continue;
                if (expected && w.before != *expected) stray(*expected, w.before);
                expected = w.after;
            }
            const std::int32_t now = key->get();
            if (expected && now != *expected) stray(*expected, now);
            m_wallet.insert_or_assign(std::string(key->name), now);
        }
    }
    for (const state::WalletWrite& w : writes)
        if (w.writer == state::walletwriters::kAward && w.key == state::keys::TotalCoins.name)
            m_runAward = w.after - w.before;
    writes.clear();
}

void GameAudit::checkAward() {
    if (!isOn("award-shown") || !m_runAward) return;
    const GameController* controller = GameController::Instance.get().get();
    if (!controller) return;
    const std::string paid = std::to_string(*m_runAward);
    for (const engine::Text* award : {controller->coinsTextOnLevelComplete.get(), controller->coinsTextOnTryAgain.get()}) {
        if (!award || !award->isActiveAndEnabled() || !m_shownScreens.contains(award->gameObject().name())) continue;
        if (award->text == paid) continue;
        const std::string path = engine::objectPath(award->gameObject());
        report("award-shown", path,
               "'" + path + "' shows an award of \"" + std::string(award->text) + "\" but the run paid " + paid);
    }
}

} // namespace game
