#pragma once
// What one ad settings document says, once read: the events with their candidates and ranges, the
// failure stack, the brand name, and the values meant for the identifiers asset, the icon ad and
// the service dialogues. Nothing here is applied yet; the handler applies a whole model or none.

#include "AdvertisementEvent.h"
#include "AdvertisementType.h"
#include "IconAd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct AdSettingsModel {
    /// One identifier the document gives: which network entry and key it came from and which
    /// setting of the identifiers asset it is for.
    struct Identifier {
        std::string network; // "Admob"
        std::string key;     // "AdmobAdUnitBannerID"
        std::string setting; // "AD_UNIT_ID_ANDROID"; empty for values only logged (Chartboost)
        std::string value;
    };
    struct UpdateDialogue {
        std::int32_t SkipCount = 0;
        std::string Text;
        float LiveVersion = 0.0f;
    };
    struct InformationDialogue {
        std::string Text;
        std::string Heading;
        float InformationVersion = 0.0f;
    };
    struct PrivacyDialogue {
        std::string Text;
        std::string PrivacyURL;
    };

    std::string ApplicationBrandNameSTR; // <ApplicationBrandName>; empty without the element
    std::optional<float> adShowDelay;    // <AdShowDelay>, when its value is not empty
    bool hasIconsSection = false;        // <AdvertisementIcons>
    std::optional<float> delayPerIconAd;
    std::optional<std::vector<IconAd>> icons;
    std::vector<AdvertisementEvent> AdEvents;    // the <Advertisement> elements, in document order
    std::vector<AdvertisementType> FailureStack; // <FailureStack>
    bool isFailureStackFromDocument = false;
    bool hasIdentifiersSection = false;             // <AdvertisementIDs>
    std::vector<Identifier> identifiers;            // as given, empty values included
    std::optional<UpdateDialogue> update;           // <UpdateVersionDialogue> (only with a LiveVersion)
    std::optional<InformationDialogue> information; // <InformationDialogue>
    std::optional<PrivacyDialogue> privacy;         // <PrivacyDialogue>

    /// The failure stack of a document that has none.
    static std::vector<AdvertisementType> defaultFailureStack() {
        return {AdvertisementType::Vungle, AdvertisementType::UnityAd, AdvertisementType::AppLovin,
                AdvertisementType::AdColony, AdvertisementType::Admob};
    }
};

} // namespace game
