/*
 * Keeps one shared base address and turns references into absolute URLs against it. The setter
 * trims the address and checks it before storing, so the stored value is either empty, meaning
 * offline, or one that passed. Resolution leans on that: references with a scheme come back
 * untouched, others give nothing while offline, and the joining is left to libcurl's URL parser.
 */
#include "ConfigServer.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStatic.h"

#include <curl/curl.h>

namespace engine::net {

namespace {

// Reset with every Engine, so each test (and each run) starts offline until told otherwise.
ProcessStatic<std::string> s_configServer;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

const std::string& configServer() { return s_configServer.get(); }

std::optional<std::string> checkConfigServerAddress(std::string_view base) {
    if (base.empty()) return std::nullopt;
    std::string_view rest;
    if (startsWith(base, "https://")) rest = base.substr(8);
    else if (startsWith(base, "http://")) rest = base.substr(7);
    else return "the configuration server address must start with http:// or https://";
    if (rest.empty() || rest.front() == '/') return "the configuration server address has no host";
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    for (char c : base)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return "the configuration server address has spaces or control characters";
    if (base.find_first_of("?#") != std::string_view::npos)
        return "the configuration server address cannot have a query or fragment";
    return std::nullopt;
}

bool hasScheme(std::string_view reference) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ':'
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (reference.empty() || !isAlpha(reference.front())) return false;
    // The first character outside the scheme alphabet settles it: "icons/a.png?t=1:2" stops at the
    // slash, so its later colon does not count.
    for (char c : reference.substr(1)) {
        if (c == ':') return true;
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

std::optional<std::string> resolveOnConfigServer(std::string_view reference) {
    if (hasScheme(reference)) return std::string(reference);
    if (configServer().empty()) return std::nullopt;
    CURLU* url = curl_url();
    if (!url) return std::nullopt;
    std::optional<std::string> resolved;
    // The base is the server's root folder, so a path-relative reference lands under it.
    const std::string base = configServer() + "/";
    const std::string relative(reference);
    char* text = nullptr;
    // An embedded NUL would cut the C string short. The second set resolves the reference against
    // the URL already held, so the base must go in first.
    if (relative.find('\0') == std::string::npos &&
        curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, relative.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK)
        resolved = text;
    curl_free(text);
    curl_url_cleanup(url);
    return resolved;
}

void setConfigServer(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (auto problem = checkConfigServerAddress(base)) {
        Debug::logError("Ignoring configuration server '", base, "': ", *problem, "; running offline");
        base.clear();
    }
    s_configServer = std::move(base);
}

} // namespace engine::net
