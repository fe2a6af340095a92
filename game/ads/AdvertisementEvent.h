#pragma once
// One game event configured by the ad settings document: its candidate networks, their draw
// ranges and how many occurrences are skipped before one is served.

#include "AdvertisementEventType.h"
#include "AdvertisementInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct AdvertisementEvent {
    std::string RawName; // the event name as written in the document
    AdvertisementEventType DefinedName = AdvertisementEventType::Default;
    std::vector<AdvertisementInfo> Advertisements;
    std::int32_t MaximumPercentage = 0; // sum of the weights: the draw runs from 0 below it
    std::int32_t SkipCount = 0;         // occurrences skipped before one is served; 0 serves all

    /// Lays the candidates' ranges end to end from 0; false when the weights add up past what a
    /// 32-bit draw can hold (the ranges are then left empty).
    bool RefreshAdvertisementRandomRangeLimits();
    /// The skip counter (kept in the preference store across runs) and the weighted draw.
    AdvertisementType GetRandomAdTypeShownThisTime() const;
    bool TestExistenceOfAdvertisement(AdvertisementType type) const;

private:
    enum class SkipOutcome { Skip, Draw };
    SkipOutcome consultSkipCounter() const;
    bool hasDrawableInterstitial() const;
    /// The first candidate whose range holds r.
    const AdvertisementInfo* candidateAt(int r) const;
    /// A draw value inside the ranges of the candidates that are not icon ads, by their weights.
    int drawAmongInterstitials() const;
};

} // namespace game
