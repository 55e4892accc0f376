#pragma once
// Message authentication with a shared key: the HMAC-SHA-256 of a message.
#include <string>
#include <string_view>

namespace platform::net {

// The code in lower-case hexadecimal (64 digits).
std::string hmacSha256Hex(std::string_view key, std::string_view message);

}  // namespace platform::net
