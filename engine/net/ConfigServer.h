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

/// Whether `reference` starts with a scheme ("https:", "file:"): an absolute address, not one
/// to resolve against a base.
bool hasScheme(std::string_view reference);

/// `reference` resolved against the configuration server's address in use, as a browser resolves
/// a relative reference against a page in the server's root folder ("/icons/a.png" and
/// "icons/a.png" both give base + "/icons/a.png"). Nothing when the game is offline or the
/// reference cannot be resolved. An absolute reference is returned as it is.
std::optional<std::string> resolveOnConfigServer(std::string_view reference);

} // namespace engine::net
