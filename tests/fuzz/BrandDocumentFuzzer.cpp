// libFuzzer target: the brand document reader on arbitrary bytes. The first byte picks which
// brand is asked for; every input must be read or rejected with a reason, and every entry read
// must carry the name asked for.
#include "game/ads/BrandDocumentReader.h"
#include "game/state/StrictXml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kNames[] = {"TorqueTower", "", "One", "a&amp;b"};
    const std::string brandName = kNames[data[0] % 4];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    pugi::xml_document document;
    if (auto refusal = game::state::StrictXml::parse(text, document)) {
        if (refusal->empty() || refusal->find('\n') != std::string::npos) std::abort();
        return 0;
    }
    game::BrandDocumentReader::Result result = game::BrandDocumentReader::read(document, brandName);
    if (!result.brands) {
        if (result.error.empty()) std::abort();
        return 0;
    }
    for (const auto& brand : *result.brands)
        if (brand.BrandName != brandName) std::abort();
    return 0;
}
