#include "DesignDocument.h"

#include "StrictXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game::state {

namespace {

std::string_view withoutOuterSpace(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<float> DesignDocument::parseNumber(std::string_view text) {
    text = withoutOuterSpace(text);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::vector<float>> DesignDocument::parseNumbers(std::string_view text, std::size_t count) {
    std::vector<float> values;
    text = withoutOuterSpace(text);
    while (!text.empty()) {
        const auto space = text.find_first_of(" \t\r\n");
        auto value = parseNumber(text.substr(0, space));
        if (!value) return std::nullopt;
        values.push_back(*value);
        text = space == std::string_view::npos ? std::string_view{} : withoutOuterSpace(text.substr(space));
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

// [fields] ---------------------------------------------------------------------------------------

DesignFields& DesignFields::number(const char* name, float& out) {
    return custom(name, "a number", [&out](std::string_view text) {
        auto value = DesignDocument::parseNumber(text);
        if (value) out = *value;
        return value.has_value();
    });
}

DesignFields& DesignFields::number(const char* name, double& out) {
    return custom(name, "a number", [&out](std::string_view text) {
        auto value = DesignDocument::parseNumber(text);
        if (value) out = *value;
        return value.has_value();
    });
}

DesignFields& DesignFields::integer(const char* name, int& out) {
    return custom(name, "a whole number", [&out](std::string_view text) {
        text = withoutOuterSpace(text);
        int value = 0;
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || stop != end) return false;
        out = value;
        return true;
    });
}

DesignFields& DesignFields::flag(const char* name, bool& out) {
    return custom(name, "true or false", [&out](std::string_view text) {
        text = withoutOuterSpace(text);
        if (text != "true" && text != "false") return false;
        out = text == "true";
        return true;
    });
}

DesignFields& DesignFields::text(const char* name, std::string& out) {
    return custom(name, "a text", [&out](std::string_view text) {
        out = std::string(withoutOuterSpace(text));
        return true;
    });
}

DesignFields& DesignFields::vector(const char* name, glm::vec3& out) {
    return custom(name, "three numbers", [&out](std::string_view text) {
        auto values = DesignDocument::parseNumbers(text, 3);
        if (values) out = {(*values)[0], (*values)[1], (*values)[2]};
        return values.has_value();
    });
}

DesignFields& DesignFields::colour(const char* name, engine::Color& out) {
    return custom(name, "four numbers (red, green, blue, opacity)", [&out](std::string_view text) {
        auto values = DesignDocument::parseNumbers(text, 4);
        if (values) out = {(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
        return values.has_value();
    });
}

DesignFields& DesignFields::custom(const char* name, const char* form, std::function<bool(std::string_view)> read) {
    m_fields.push_back({name, form, std::move(read)});
    return *this;
}

// [document] -------------------------------------------------------------------------------------

DesignDocument::DesignDocument(std::string fileName, std::string text, std::string_view rootName)
    : m_fileName(std::move(fileName)), m_text(std::move(text)) {
    // Comments are for the designers; the tree holds elements and their text only.
    if (auto refusal = StrictXml::parse(m_text, m_document, pugi::parse_default)) {
        m_errors.push_back(m_fileName + ": " + *refusal);
        return;
    }
    pugi::xml_node root = m_document.document_element();
    if (std::string_view(root.name()) != rootName) {
        fail(root, "the root element is <" + std::string(root.name()) + ">, not <" + std::string(rootName) + ">");
        return;
    }
    m_root = root;
}

int DesignDocument::lineOf(pugi::xml_node node) const {
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return 0;
    const auto end = m_text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(m_text.size()));
    return 1 + static_cast<int>(std::count(m_text.begin(), end, '\n'));
}

void DesignDocument::fail(pugi::xml_node at, const std::string& what) {
    m_errors.push_back(m_fileName + ":" + std::to_string(lineOf(at)) + ": " + what);
}

std::vector<pugi::xml_node> DesignDocument::children(std::initializer_list<std::string_view> allowed) {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : m_root.children()) {
        if (child.type() != pugi::node_element) {
            fail(child, "text outside the records");
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), std::string_view(child.name())) == allowed.end()) {
            fail(child, "<" + std::string(child.name()) + "> has no place in <" + m_root.name() + ">");
            continue;
        }
        found.push_back(child);
    }
    return found;
}

void DesignDocument::read(pugi::xml_node record, const DesignFields& fields) {
    std::vector<std::string_view> seen;
    for (pugi::xml_node child : record.children()) {
        if (child.type() != pugi::node_element) {
            fail(child, "text in <" + std::string(record.name()) + "> outside its fields");
            continue;
        }
        const std::string_view name = child.name();
        const auto field = std::find_if(fields.m_fields.begin(), fields.m_fields.end(),
                                        [name](const DesignFields::Field& f) { return f.name == name; });
        if (field == fields.m_fields.end()) {
            fail(child, "<" + std::string(record.name()) + "> has no field <" + std::string(name) + ">");
            continue;
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            fail(child, "<" + std::string(name) + "> is given twice");
            continue;
        }
        seen.push_back(name);
        const bool hasElements = child.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (hasElements || !field->read(child.text().get()))
            fail(child, "<" + std::string(name) + "> is not " + field->form + ": '" + child.text().get() + "'");
    }
}

std::optional<std::string> DesignDocument::requiredAttribute(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) {
        fail(element, "<" + std::string(element.name()) + "> has no " + name + "=\"...\"");
        return std::nullopt;
    }
    return std::string(attribute.value());
}

} // namespace game::state
