// The per-event choice: skip counter first, then a weighted draw over the candidates' ranges.
#include "AdvertisementEvent.h"

#include "game/state/PrefKeys.h"

#include "engine/core/Engine.h"

namespace game {

using engine::Debug;

AdvertisementEvent::SkipOutcome AdvertisementEvent::consultSkipCounter() const {
    if (SkipCount == 0) return SkipOutcome::Draw;
    // One counter per event type; it survives restarts of the game.
    const auto counter = state::keys::AdEventSkipCount(nameOf(DefinedName));
    const std::int64_t n = static_cast<std::int64_t>(counter.get()) + 1;
    if (n > SkipCount) {
        Debug::log("Have To Skip Ad ", SkipCount, " Times");
        counter.set(0);
        return SkipOutcome::Draw;
    }
    counter.set(static_cast<std::int32_t>(n));
    return SkipOutcome::Skip;
}

AdvertisementType AdvertisementEvent::GetRandomAdTypeShownThisTime() const {
    // A draw that lands on an icon ad makes a whole new choice (skip counter included). The new
    // choices are bounded: an event whose only non-empty ranges are icon ads would draw forever.
    for (int choice = 0; choice <= kMaxIconRedraws; ++choice) {
        if (consultSkipCounter() == SkipOutcome::Skip) return AdvertisementType::NONE;

        const int r = MaximumPercentage > 0 ? engine::random().range(0, MaximumPercentage) : 0;
        if (Advertisements.size() == 1 && Advertisements.front().Type == AdvertisementType::IconAd) {
            Debug::log("Selection Screen None");
            return AdvertisementType::NONE;
        }
        const AdvertisementInfo* chosen = nullptr;
        for (const auto& candidate : Advertisements) {
            Debug::log("Advertisement ", nameOf(candidate.Type));
            if (candidate.RandomRangeStart <= r && r < candidate.RandomRangeEnd) {
                chosen = &candidate;
                break;
            }
        }
        if (!chosen) return AdvertisementType::NONE;
        if (chosen->Type != AdvertisementType::IconAd) {
            Debug::log("Random Number Was ", r, " And Generating Ad ", nameOf(chosen->Type));
            return chosen->Type;
        }
        Debug::log("Was Selection Icon Ad, Looping Again");
        if (!hasDrawableInterstitial()) {
            Debug::logWarning("Event ", RawName, " has only icon ads to draw; no interstitial this time");
            return AdvertisementType::NONE;
        }
    }
    Debug::logWarning("Event ", RawName, " drew icon ads ", kMaxIconRedraws + 1, " times in a row; no interstitial this time");
    return AdvertisementType::NONE;
}

} // namespace game
