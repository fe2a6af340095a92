#pragma once
// The base address of the maker's configuration server, where the game fetches its ad settings,
// brand documents and the like. Set from the command line or the environment at start-up; empty
// means the game runs offline and every request to the server fails at once.

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

/// The base address, e.g. "http://127.0.0.1:8765", without a trailing slash; empty when offline.
const std::string& configServer();

/// Sets the base address (trailing slashes are dropped). An address that is not an absolute
/// http or https URL is refused with an error line and leaves the game offline. Every new Engine
/// starts offline.
void setConfigServer(std::string base);

/// Why `base` cannot serve as the server's address, or nothing when it can (empty is allowed).
std::optional<std::string> checkConfigServerAddress(std::string_view base);

} // namespace engine::net
