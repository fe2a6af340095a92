#pragma once
// AdSandbox: the engine module behind every stand-in ad network. It plays the part of the
// networks' servers and of the screen they draw on:
//
//   - answers arrive after the network's load time in real seconds, never inside the call that
//     asked, and always on the main thread at the start of a frame (before any update);
//   - fill, load time, rewarded outcome and expiry come from the "AdSandbox" resource and can be
//     changed per network at any time (tests do);
//   - one ad at a time is on screen: a full-screen test ad naming its network, which can be
//     closed once SandboxSettings::closeAfterSeconds have passed; banners are strips at the top.
//
// Networks keep their own state here (state<T>()), so every Engine starts with fresh networks.

#include "SandboxSettings.h"
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::ads {

class AdOverlay;

enum class AdKind { Interstitial, Video, Rewarded };

/// The test ad on screen.
struct ShownAd {
    std::string network;
    AdKind kind = AdKind::Interstitial;
    double shownAt = 0.0; // real time
};

class AdSandbox : public EngineModule {
public:
    explicit AdSandbox(Engine& engine);
    ~AdSandbox() override;

    /// The engine's sandbox, added (and its settings read) on first use.
    static AdSandbox& of(Engine& engine);

    const SandboxSettings& settings() const { return m_settings; }
    /// The settings of one network, for changing them ("Vungle" has no fill from now on).
    NetworkSandbox& network(std::string_view name);
    void setCloseAfterSeconds(double seconds) { m_settings.closeAfterSeconds = seconds; }

    /// Calls `call` at the first frame start at least `realSeconds` from now (0: the next frame).
    void after(double realSeconds, std::function<void()> call);
    /// Answers not yet delivered.
    std::size_t pendingCount() const { return m_timers.size(); }

    // The screen ---------------------------------------------------------------------------

    /// Puts a test ad of `network` on screen; `onClosed` runs when it is closed. False (and
    /// nothing shown) while another ad is on screen.
    bool present(std::string network, AdKind kind, std::function<void()> onClosed);
    bool isShowingAd() const { return m_shown != nullptr; }
    const ShownAd* shownAd() const { return m_shown.get(); }
    /// Whether the shown ad's close button is there yet.
    bool canCloseShownAd() const;
    /// The close button: false while there is no ad or it cannot be closed yet.
    bool closeShownAd();

    /// A banner slot of a network; banners are drawn in the order their slots were made.
    int addBanner(std::string network);
    void setBannerVisible(int slot, bool visible);
    void removeBanner(int slot);
    /// The networks whose banners are on screen, top first.
    std::vector<std::string> visibleBanners() const;

    /// Per-network state, made on first use and dropped with the engine.
    template <class T> T& state() {
        auto& slot = m_states[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    void beginFrame() override;

private:
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void()> call;
    };
    struct Banner {
        int slot;
        std::string network;
        bool isVisible = false;
    };

    void loadSettings();
    void bannersChanged();

    Engine& m_engine;
    SandboxSettings m_settings;
    std::vector<Timer> m_timers;
    std::uint64_t m_nextOrder = 0;
    std::unique_ptr<ShownAd> m_shown;
    std::function<void()> m_onShownClosed;
    std::vector<Banner> m_banners;
    int m_nextBannerSlot = 1;
    std::unique_ptr<AdOverlay> m_overlay;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
};

/// Runs a network's callback into the game, reporting (not propagating) what it throws.
void deliver(std::string_view what, const std::function<void()>& call);

} // namespace engine::ads
