/*
 * Turns the brand document into a list of records for one brand name, without touching any
 * settings. Entries are checked in document order, and the first broken rule ends the reading with
 * a reason instead of a list, so the caller gets all matches or none. An empty list is a valid
 * answer and differs from a rejection.
 */
#include "BrandDocumentReader.h"

#include "AdXml.h"

#include <string_view>

namespace game {

namespace {

struct ValueField {
    const char* element;
    std::string ApplicationBrand::*field;
};

// Each row pairs an element name with the member it fills, so a further value needs only a row
// here and a field in ApplicationBrand.
const ValueField kValueFields[] = {
    {"MoreAppURL_Android", &ApplicationBrand::MoreAppURL_Android},
    {"MoreAppsURL_iOS", &ApplicationBrand::MoreAppsURL_iOS},
    {"FB_URL", &ApplicationBrand::FB_URL},
    {"Twitter_URL", &ApplicationBrand::Twitter_URL},
    {"GPlus_URL", &ApplicationBrand::GPlus_URL},
    {"AppLovinAppID", &ApplicationBrand::AppLovinAppID},
};

// The empty optional marks the rejection; callers test brands, not the error text.
BrandDocumentReader::Result rejected(std::string why) {
    return {std::nullopt, std::move(why)};
}

} // namespace

BrandDocumentReader::Result BrandDocumentReader::read(const pugi::xml_document& document,
                                                      const std::string& brandName) {
    std::vector<ApplicationBrand> brands;
    pugi::xml_node list = AdXml::firstDescendant(document, "Brands");
    if (!list) return {std::move(brands), {}};
    if (pugi::xml_node stray = AdXml::firstNonElementChild(list))
        return rejected(AdXml::describe(list) + " holds a " + AdXml::kindOf(stray) +
                        " where only elements may stand");

    for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
        if (!AdXml::isNamed(entry, "Brand")) continue;
        std::optional<std::string> name = AdXml::escapedAttribute(entry, "Name");
        if (!name) return rejected(AdXml::describe(entry) + " has no Name attribute");
        // The Name check comes before this skip and the value checks after it. An entry without a
        // Name therefore rejects the document whatever brand is asked for, while a missing Value
        // in another brand's entry goes unnoticed.
        if (*name != brandName) continue;

        // A fresh record for each match: values are not carried over from an earlier entry of the
        // same name.
        ApplicationBrand brand;
        brand.BrandName = brandName;
        for (const auto& [element, field] : kValueFields) {
            pugi::xml_node node = AdXml::firstDescendant(entry, element);
            if (!node) continue; // a missing element empties its field
            std::optional<std::string> value = AdXml::escapedAttribute(node, "Value");
            if (!value) return rejected(AdXml::describe(node) + " has no Value attribute");
            brand.*field = std::move(*value);
        }
        brands.push_back(std::move(brand));
    }
    return {std::move(brands), {}};
}

} // namespace game
