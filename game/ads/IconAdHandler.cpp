#include "IconAdHandler.h"

#include "AdInitializer.h"
#include "StoreLinks.h"
#include "engine/core/Engine.h"
#include "engine/net/ConfigServer.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Sprite.h"

#include <optional>

namespace game {

using engine::Debug;

void IconAdHandler::bindMethods(engine::MethodTable& t) {
    t.bind("IconAdDidPressed", &IconAdHandler::IconAdDidPressed);
    t.bindRoutine("ChangeIcon", &IconAdHandler::ChangeIcon);
}

SD_PROPERTY_TABLE(IconAdHandler)

void IconAdHandler::start() {
    // The controller's delay replaces any DelayPerAd set in the scene.
    DelayPerAd = AdInitializer::DelayPerIconAd;
    Debug::log("Icon Ad Handler Start");
    // White with zero alpha keeps the image invisible until showIcon has a first picture for it.
    if (icon) icon->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    startCoroutine(ChangeIcon());
}

engine::Routine IconAdHandler::ChangeIcon() {
    // Without icons there is nothing to show and nothing to download.
    if (AdInitializer::Icons.get().empty()) co_return;
    // A newer document may have shortened the list since the last step.
    if (currentindex < 0 || currentindex >= static_cast<std::int32_t>(AdInitializer::Icons.get().size()))
        currentindex = 0;
    // A copy, not a reference: the list may be replaced while the download is awaited.
    const std::string url = AdInitializer::Icons.get()[static_cast<std::size_t>(currentindex)].IconURL;

    // An address without scheme and host lives on the configuration server in use, whichever
    // copy of the document named it.
    std::optional<std::string> address = engine::net::resolveOnConfigServer(url);
    if (!address) {
        if (engine::net::configServer().empty())
            Debug::logWarning("Icon ", url, " is on the configuration server, and none is set: it is not fetched");
        else
            Debug::logWarning("Icon address ", url, " cannot be resolved: it is not fetched");
    } else {
        auto request = engine::net::WebRequest::get(*address);
        co_await request;
        std::optional<engine::net::DecodedImage> picture;
        if (request->succeeded()) picture = request->image();
        if (!request->succeeded()) {
            Debug::log(request->error());
        } else if (!picture) {
            Debug::log("Icon at ", *address, " is not a picture; the icon shown stays");
        } else {
            // Moved only once a picture has arrived. If icon 1 is on screen and icon 2 fails,
            // currentindex is 2 but this stays 1, so a tap still opens the link of icon 1.
            currentshowingiconindex = currentindex;
            Debug::log("Done Icon From URL ", *address);
            showIcon(*picture);
        }
    } // the request is released before the wait
    // The wait also follows a failed or unresolved icon, which keeps a list of bad addresses from
    // being retried without pause.
    co_await engine::WaitForSeconds{DelayPerAd};

    currentindex = currentindex + 1;
    // The size is read again after the wait. With three icons, index 2 becomes 3 and wraps to 0;
    // if the list was emptied meanwhile, the index is 0 and the next run ends at once, which stops
    // the rotation.
    if (currentindex >= static_cast<std::int32_t>(AdInitializer::Icons.get().size())) currentindex = 0;
    startCoroutine(ChangeIcon());
}

void IconAdHandler::showIcon(const engine::net::DecodedImage& picture) {
    if (!icon) return;
    auto texture = engine::Texture::create(picture.width, picture.height, picture.rgba);
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(picture.width),
                             static_cast<float>(picture.height)};
    icon->sprite = engine::Sprite::create(std::move(texture), whole, {0.0f, 0.0f});
    icon->color = engine::colors::white;
    icon->type = engine::Image::Type::Simple;
    // Comes after the sprite is assigned, since the native size is taken from it.
    icon->setNativeSize();
}

void IconAdHandler::IconAdDidPressed() {
    const auto& icons = AdInitializer::Icons.get();
    // The index is -1 until a first picture is shown, and may lie past the end after a shorter
    // list arrived; a tap then does nothing.
    if (currentshowingiconindex < 0 || currentshowingiconindex >= static_cast<std::int32_t>(icons.size()))
        return;
    const std::string& link = icons[static_cast<std::size_t>(currentshowingiconindex)].PlayStoreURL;
    Debug::log(" Opening URL  ", link);
    StoreLinks::open(link);
}

} // namespace game
