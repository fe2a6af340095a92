#pragma once
// A test-scene behaviour for the ad settings document: the per-event choice on request, and a
// download of a test address whose data is not used.

#include "AdvertisementEventType.h"
#include "AdvertisementType.h"
#include "engine/core/Component.h"

#include <string>

namespace game {

class AdvertisementHandler;

class AdvertisementSettingsReadTest : public engine::Behaviour {
    SD_COMPONENT(AdvertisementSettingsReadTest, engine::Behaviour)

public:
    AdvertisementHandler* Handler = nullptr;
    SD_PROPERTY(AdvertisementEventType, AtEvent) = AdvertisementEventType::Default;
    SD_PROPERTY(AdvertisementType, AdShowingThisTime) = AdvertisementType::NONE;
    /// A test download address; empty: the configuration server's ad settings document.
    SD_PROPERTY(std::string, url);
    SD_PROPERTY(std::string, FileData);

    void start() override;
    void TestAdToShowAtSelectedEvent();
    void GetOnlineFileDataButtonClick();
    void ShowAllAds() {}

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    engine::Routine download();
};

} // namespace game
