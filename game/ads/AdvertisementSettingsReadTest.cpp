#include "AdvertisementSettingsReadTest.h"

#include "AdvertisementHandler.h"
#include "engine/core/Engine.h"
#include "engine/net/ConfigServer.h"
#include "engine/net/WebRequest.h"

namespace game {

using engine::Debug;

void AdvertisementSettingsReadTest::bindMethods(engine::MethodTable& t) {
    t.bind("TestAdToShowAtSelectedEvent", &AdvertisementSettingsReadTest::TestAdToShowAtSelectedEvent);
    t.bind("GetOnlineFileDataButtonClick", &AdvertisementSettingsReadTest::GetOnlineFileDataButtonClick);
    t.bind("ShowAllAds", &AdvertisementSettingsReadTest::ShowAllAds);
}

SD_PROPERTY_TABLE(AdvertisementSettingsReadTest)

void AdvertisementSettingsReadTest::start() {
    // This overwrites any value AtEvent was given before start; another event has to be selected
    // afterwards.
    AtEvent = AdvertisementEventType::GameComplete;
    Handler = AdvertisementHandler::GetInstance();
}

void AdvertisementSettingsReadTest::TestAdToShowAtSelectedEvent() {
    // Covers a press that comes before start has fetched the handler. Each press is a real choice
    // and can advance the event's skip counter, so repeated presses may give different networks.
    if (!Handler) Handler = AdvertisementHandler::GetInstance();
    AdShowingThisTime = Handler ? Handler->GetAdTypeToShowAtAdEvent(AtEvent) : AdvertisementType::NONE;
}

void AdvertisementSettingsReadTest::GetOnlineFileDataButtonClick() {
    Debug::log("Get File");
    startCoroutine(download());
}

engine::Routine AdvertisementSettingsReadTest::download() {
    Debug::log("File Data 1");
    // A non-empty url is used whole, so it must be a complete address; only the default is put
    // together from server and path.
    const std::string address =
        url.empty() ? engine::net::configServer() + AdvertisementHandler::packageDocumentPath() : url;
    auto request = engine::net::WebRequest::get(address);
    co_await request;
    // A failed download leaves the text of the previous one in FileData.
    if (request->succeeded()) FileData = request->text();
    Debug::log("File Data 2");
}

} // namespace game
