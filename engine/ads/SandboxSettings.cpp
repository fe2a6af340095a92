/*
 * Reads the sandbox settings from XML and looks them up by network name. parse() starts from
 * default values, and its helpers overwrite a field only when the attribute is present and valid.
 * The first bad value ends the parse with no result and a message in error, so the caller never
 * sees half-read settings. Lookups of unlisted networks fall back to one shared set of defaults.
 */
#include "SandboxSettings.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::ads {

// readResult() compares the document against these words, so changing one also changes what the
// Rewarded attribute accepts.
const char* nameOf(ShowResult result) {
    switch (result) {
    case ShowResult::Failed:
        return "Failed";
    case ShowResult::Skipped:
        return "Skipped";
    case ShowResult::Finished:
        return "Finished";
    }
    return "Unknown";
}

namespace {

// Has static lifetime so that network() can return a reference for a name that is not in the map.
const NetworkSandbox kDefaults{};

// Seconds from the document: a finite number from 0 to an hour; anything else is an error.
bool readSeconds(const pugi::xml_node& node, const char* name, double& out, std::string& error) {
    pugi::xml_attribute attribute = node.attribute(name);
    // A missing attribute is a success and leaves out at its default.
    if (!attribute) return true;
    const char* text = attribute.value();
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // An unmoved end means no number was found, as in "abc" or an empty value; leftover characters
    // catch "3s". The finite check is needed for "nan", which would pass both range comparisons.
    // 3600 is accepted, 3600.5 is not.
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0.0 || value > 3600.0) {
        error = std::string(name) + "=\"" + text + "\" is not a number of seconds from 0 to 3600";
        return false;
    }
    out = value;
    return true;
}

bool readBool(const pugi::xml_node& node, const char* name, bool& out, std::string& error) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return true;
    const std::string_view text = attribute.value();
    // The match is case-sensitive, so "True" is an error.
    if (text == "true" || text == "1") {
        out = true;
    } else if (text == "false" || text == "0") {
        out = false;
    } else {
        error = std::string(name) + "=\"" + std::string(text) + "\" is not true or false";
        return false;
    }
    return true;
}

bool readResult(const pugi::xml_node& node, ShowResult& out, std::string& error) {
    pugi::xml_attribute attribute = node.attribute("Rewarded");
    if (!attribute) return true;
    for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished}) {
        if (std::strcmp(attribute.value(), nameOf(r)) == 0) {
            out = r;
            return true;
        }
    }
    error = std::string("Rewarded=\"") + attribute.value() + "\" is not Failed, Skipped or Finished";
    return false;
}

} // namespace

const NetworkSandbox& SandboxSettings::network(std::string_view name) const {
    // Unlike AdSandbox::network(), this adds no entry for an unknown name.
    auto it = networks.find(name);
    return it == networks.end() ? kDefaults : it->second;
}

std::optional<SandboxSettings> SandboxSettings::parse(std::string_view text, std::string& error) {
    pugi::xml_document document;
    // The length is passed along, so the text need not end in a null character.
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not well-formed XML: ") + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = document.child("AdSandbox");
    if (!root) {
        error = "no AdSandbox element";
        return std::nullopt;
    }
    SandboxSettings settings;
    if (!readSeconds(root, "CloseAfterSeconds", settings.closeAfterSeconds, error)) return std::nullopt;
    for (pugi::xml_node node : root.children("Network")) {
        // pugixml gives an empty value for a missing attribute, so an absent Name and an empty one
        // are refused alike.
        const std::string name = node.attribute("Name").value();
        if (name.empty()) {
            error = "a Network without a Name";
            return std::nullopt;
        }
        NetworkSandbox network;
        // The chain stops at the first failure, so error holds that attribute's message and then
        // gains the network's name: Network AdMob: Fill="yes" is not true or false.
        if (!readBool(node, "Fill", network.fill, error) ||
            !readBool(node, "BannerFill", network.bannerFill, error) ||
            !readSeconds(node, "LoadSeconds", network.loadSeconds, error) ||
            !readSeconds(node, "ExpireSeconds", network.expireSeconds, error) ||
            !readResult(node, network.rewarded, error)) {
            error = "Network " + name + ": " + error;
            return std::nullopt;
        }
        // When a name is listed twice, the later element replaces the earlier one entirely; their
        // attributes are not merged.
        settings.networks[name] = network;
    }
    return settings;
}

} // namespace engine::ads
