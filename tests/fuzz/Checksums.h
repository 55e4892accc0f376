#pragma once
// The page and chunk checksums of Ogg and PNG, written anew over a fuzzed input: almost every
// mutation breaks one, and a reader that drops what fails its checksum would then never get
// past the first page or chunk.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

// Ogg: CRC-32 with polynomial 0x04C11DB7, not reflected, starting at 0.
inline std::uint32_t oggCrc(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// PNG: the reflected CRC-32 (polynomial 0xEDB88320).
inline std::uint32_t pngCrc(const unsigned char* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i;
            for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = (crc >> 8) ^ table[(crc ^ data[i]) & 0xFF];
    return crc ^ 0xFFFFFFFFu;
}

// Every whole page that starts with "OggS" gets the checksum of what it holds.
inline std::string withOggChecksums(std::string bytes) {
    auto* b = reinterpret_cast<unsigned char*>(bytes.data());
    for (std::size_t at = 0; at + 27 <= bytes.size(); ++at) {
        if (std::memcmp(b + at, "OggS", 4) != 0) continue;
        std::size_t header = 27 + std::size_t(b[at + 26]);
        if (at + header > bytes.size()) break;
        std::size_t body = 0;
        for (std::size_t i = 0; i < b[at + 26]; ++i) body += b[at + 27 + i];
        if (at + header + body > bytes.size()) break;
        std::memset(b + at + 22, 0, 4);
        std::uint32_t crc = oggCrc(b + at, header + body);
        for (int i = 0; i < 4; ++i) b[at + 22 + std::size_t(i)] = static_cast<unsigned char>(crc >> (8 * i));
        at += header + body - 1;
    }
    return bytes;
}

// Every whole chunk after the signature gets the checksum of its type and data.
inline std::string withPngChecksums(std::string bytes) {
    auto* b = reinterpret_cast<unsigned char*>(bytes.data());
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        std::size_t length = std::size_t(b[at]) << 24 | std::size_t(b[at + 1]) << 16 | std::size_t(b[at + 2]) << 8 | b[at + 3];
        if (length > bytes.size() - at - 12) break;
        std::uint32_t crc = pngCrc(b + at + 4, 4 + length);
        for (int i = 0; i < 4; ++i) b[at + 8 + length + std::size_t(i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

}  // namespace fuzz
