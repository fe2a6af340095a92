#pragma once
// How the sandbox networks behave: per network, whether a request is filled, how long a load
// takes (real seconds), how a rewarded video ends and when a loaded ad expires; and after how many
// seconds a shown test ad can be closed. Read from the resource "AdSandbox":
//
//     <AdSandbox CloseAfterSeconds="3">
//       <Network Name="AdMob" Fill="true" LoadSeconds="0.5" BannerFill="true"/>
//       <Network Name="UnityAds" Fill="true" LoadSeconds="1" Rewarded="Finished"/>
//       <Network Name="AdColony" ExpireSeconds="0"/>
//     </AdSandbox>
//
// Attributes left out keep their defaults; networks left out behave as the defaults say.

#include "ShowResult.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ads {

struct NetworkSandbox {
    /// Interstitial, video and rewarded requests are filled.
    bool fill = true;
    /// Banner requests are filled.
    bool bannerFill = true;
    /// Real seconds from a request to its answer (configuration, load, cache).
    double loadSeconds = 0.5;
    /// How a rewarded video that is shown ends.
    ShowResult rewarded = ShowResult::Finished;
    /// Real seconds after which a loaded interstitial expires; 0 never.
    double expireSeconds = 0.0;
};

struct SandboxSettings {
    static constexpr double kDefaultCloseAfterSeconds = 3.0;

    /// Real seconds a shown test ad stays before its close button appears.
    double closeAfterSeconds = kDefaultCloseAfterSeconds;
    std::map<std::string, NetworkSandbox, std::less<>> networks;

    /// The settings of `name`, the defaults for a network not listed.
    const NetworkSandbox& network(std::string_view name) const;

    /// Reads the settings text; nothing, and why in `error`, when it is not a sandbox document.
    static std::optional<SandboxSettings> parse(std::string_view text, std::string& error);
};

} // namespace engine::ads
