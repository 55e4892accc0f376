#pragma once
// What the mod-folder fuzz targets share: an input split into a base text and a mod's text,
// and the loader's reports counted rather than dropped, so their paths run too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "modloader/Modlayer.h"

namespace modfuzz {

// Before the first NUL byte the base, after it the mod's text; with no NUL the whole input is
// the mod's text over `fallbackBase`.
inline std::pair<std::string, std::string> split(const std::uint8_t* data, std::size_t size, const std::string& fallbackBase) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t cut = input.find('\0');
    if (cut == std::string::npos) return {fallbackBase, input};
    return {input.substr(0, cut), input.substr(cut + 1)};
}

inline void countReports() {
    static std::size_t reports = 0;
    if (!modlayer::Modlayer::onError) modlayer::Modlayer::onError = [](const rt::Ref<modlayer::ModlayerError>&) { ++reports; };
}

// Stops the run with the broken rule named, so the driver's crash report says what broke.
inline void require(bool holds, const char* rule, const std::string& input) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\ninput: %s\n", rule, input.c_str());
    std::abort();
}

}  // namespace modfuzz
