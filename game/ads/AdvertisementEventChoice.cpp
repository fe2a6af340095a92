// The per-event choice: skip counter first, then a weighted draw over the candidates' ranges.
#include "AdvertisementEvent.h"
#include "engine/core/Engine.h"
#include "game/state/PrefKeys.h"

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

const AdvertisementInfo* AdvertisementEvent::candidateAt(int r) const {
    for (const auto& candidate : Advertisements) {
        Debug::log("Advertisement ", nameOf(candidate.Type));
        if (candidate.RandomRangeStart <= r && r < candidate.RandomRangeEnd) return &candidate;
    }
    return nullptr;
}

int AdvertisementEvent::drawAmongInterstitials() const {
    std::int64_t total = 0;
    for (const auto& c : Advertisements)
        if (c.Type != AdvertisementType::IconAd) total += c.Percentage;
    int offset = engine::random().range(0, static_cast<int>(total));
    for (const auto& c : Advertisements) {
        if (c.Type == AdvertisementType::IconAd) continue;
        if (offset < c.Percentage) return c.RandomRangeStart + offset;
        offset -= c.Percentage;
    }
    return 0;
}

AdvertisementType AdvertisementEvent::GetRandomAdTypeShownThisTime() const {
    if (consultSkipCounter() == SkipOutcome::Skip) return AdvertisementType::NONE;
    int r = MaximumPercentage > 0 ? engine::random().range(0, MaximumPercentage) : 0;
    if (Advertisements.size() == 1 && Advertisements.front().Type == AdvertisementType::IconAd) {
        Debug::log("Selection Screen None");
        return AdvertisementType::NONE;
    }
    const AdvertisementInfo* chosen = candidateAt(r);
    if (!chosen) return AdvertisementType::NONE;

    if (chosen->Type == AdvertisementType::IconAd) {
        // A draw on an icon ad makes a new choice, skip counter included. Drawing again and again
        // until a network comes up could go on without end (or for billions of draws with lopsided
        // weights), so the new draw is made among the networks' ranges only: the same odds as
        // repeating the draw, in one step.
        Debug::log("Was Selection Icon Ad, Looping Again");
        if (!hasDrawableInterstitial()) {
            Debug::logWarning("Event ", RawName, " has only icon ads to draw; no interstitial this time");
            return AdvertisementType::NONE;
        }
        if (consultSkipCounter() == SkipOutcome::Skip) return AdvertisementType::NONE;
        r = drawAmongInterstitials();
        chosen = candidateAt(r);
        if (!chosen) return AdvertisementType::NONE;
    }
    Debug::log("Random Number Was ", r, " And Generating Ad ", nameOf(chosen->Type));
    return chosen->Type;
}

} // namespace game
