// libFuzzer target: the masking of documents written to the log. Whatever arrives, what is
// logged is either one line saying why the text was not read, or a document that reads back
// with every identifier value hidden but for its last four characters.
#include "game/ads/SecretText.h"
#include "game/state/StrictXml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string logged = game::SecretText::maskedDocument(text);

    pugi::xml_document original;
    if (game::state::StrictXml::parse(text, original)) {
        if (logged.empty() || logged.front() != '(' || logged.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    pugi::xml_document masked;
    if (game::state::StrictXml::parse(logged, masked)) std::abort(); // the logged form must read back
    for (pugi::xpath_node hit : masked.select_nodes("//AdvertisementIDName/Value")) {
        const std::string value = hit.node().child_value();
        const std::size_t hidden = game::SecretText::shownFrom(value);
        if (value.find_first_not_of('*') < hidden) std::abort();
    }
    return 0;
}
