#include "ConfigServer.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStatic.h"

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
    for (char c : base)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return "the configuration server address has spaces or control characters";
    if (base.find_first_of("?#") != std::string_view::npos)
        return "the configuration server address cannot have a query or fragment";
    return std::nullopt;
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
