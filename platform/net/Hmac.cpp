/*
 * Computes an HMAC-SHA-256 through mbedTLS and spells its 32 bytes as 64 hexadecimal digits.
 */
#include "platform/net/Hmac.h"

#include <mbedtls/md.h>

namespace platform::net {

std::string hmacSha256Hex(std::string_view key, std::string_view message) {
    unsigned char code[32] = {};
    mbedtls_md_hmac(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                    reinterpret_cast<const unsigned char*>(message.data()), message.size(), code);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (unsigned char byte : code) {
        // The high half goes first, so the byte 0xA7 becomes "a7" and leading zeros are kept.
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace platform::net
