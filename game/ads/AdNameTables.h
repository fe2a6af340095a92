#pragma once
// The document's names for events and networks. Names are lower-cased before the lookup, so
// matching ignores case. An unknown event name is Default; an unknown network name is Admob.

#include "AdvertisementEventType.h"
#include "AdvertisementType.h"

#include <string_view>

namespace game {

class AdNameTables {
public:
    static AdvertisementEventType eventType(std::string_view documentName);
    static AdvertisementType adType(std::string_view documentName);
};

} // namespace game
