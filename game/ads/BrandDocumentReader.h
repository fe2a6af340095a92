#pragma once
// The reader of the brand document: the entries of the first "Brands" element whose "Name" is the
// brand asked for (compared exactly), each with its six values. It only reads; a document that
// breaks a rule is rejected with a reason naming the element and the rule.

#include "ApplicationBrand.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

class BrandDocumentReader {
public:
    struct Result {
        /// The matching entries in document order, BrandName set to the name asked for; set
        /// when the document was accepted (empty: no "Brands" element or no matching entry).
        std::optional<std::vector<ApplicationBrand>> brands;
        std::string error;
    };

    static Result read(const pugi::xml_document& document, const std::string& brandName);
};

} // namespace game
