#pragma once
// The AdMob stand-in: start-up, one interstitial object per unit and banners at the top of the
// screen. Objects are shared handles; dropping or destroying one cancels what it still waits for
// (a banner already on screen stays until it is hidden or destroyed).

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine::ads {

class AdSandbox;

/// What an ad request carries (the game sends empty ones).
struct AdMobRequest {};

class AdMob {
public:
    static constexpr const char* kNetwork = "AdMob";
    /// Starts the SDK; `done` runs once it is ready (next frame at the latest).
    static void initialize(std::function<void()> done = {});
    static bool isInitialized();
};

class AdMobInterstitial : public std::enable_shared_from_this<AdMobInterstitial> {
    struct PrivateTag {};

public:
    static std::shared_ptr<AdMobInterstitial> create(std::string unitId);
    /// An interstitial belongs to the sandbox of the engine it was made in.
    AdMobInterstitial(PrivateTag, AdSandbox& sandbox, std::string unitId)
        : m_sandbox(sandbox), m_unitId(std::move(unitId)) {}

    Event<> onClosed;
    Event<> onLoaded;
    Event<std::string> onFailedToLoad;

    /// Asks for an ad; the answer is onLoaded or onFailedToLoad. Ignored while one is on its way.
    void load(const AdMobRequest& request);
    bool isLoaded() const { return m_isLoaded; }
    /// Shows the loaded ad (onClosed when the player closes it); without one, nothing happens.
    void show();
    void destroy();
    const std::string& unitId() const { return m_unitId; }

private:
    AdSandbox& m_sandbox;
    std::string m_unitId;
    bool m_isLoading = false;
    bool m_isLoaded = false;
    bool m_isDestroyed = false;
    std::uint64_t m_generation = 0;
};

enum class AdMobBannerSize { SmartBanner };
enum class AdMobBannerPosition { Top, Bottom };

class AdMobBanner : public std::enable_shared_from_this<AdMobBanner> {
    struct PrivateTag {};

public:
    static std::shared_ptr<AdMobBanner> create(std::string unitId, AdMobBannerSize size,
                                               AdMobBannerPosition position);
    AdMobBanner(PrivateTag, AdSandbox& sandbox, std::string unitId, AdMobBannerPosition position);

    Event<> onLoaded;
    Event<std::string> onFailedToLoad;

    /// Loads a banner; it is on screen once loaded, unless hidden.
    void load(const AdMobRequest& request);
    void show();
    void hide();
    void destroy();
    bool isLoaded() const { return m_isLoaded; }
    bool isOnScreen() const { return m_isLoaded && m_isShown && !m_isDestroyed; }

private:
    void refresh();

    AdSandbox& m_sandbox;
    std::string m_unitId;
    AdMobBannerPosition m_position;
    int m_slot = 0;
    bool m_isLoading = false;
    bool m_isLoaded = false;
    bool m_isShown = true;
    bool m_isDestroyed = false;
};

} // namespace engine::ads
