#pragma once
// The engine's default assets compiled into the program (widget skin, logo, button, cursor,
// preloader, transition and debugger pictures, layouts, sounds, fonts): one table of named
// byte blobs, generated at build time by tools/embed and read whole by name.
#include <cstddef>
#include <string_view>

#include "runtime/Dynamic.h"

namespace zazovu::embedded {

struct EmbeddedResource {
    const char* name;       // "__ASSET__:image___ASSET__zazovu_images_ui_button_png", ...; null ends the table
    const char* assetPath;  // the asset id it stands for, "zazovu/images/ui/button.png"; may be empty
    std::size_t size;
    const unsigned char* bytes;
};

class EmbeddedResources {
public:
    // The table, ended by an entry without a name.
    static const EmbeddedResource* table();
    static std::size_t count();
    // The entry of exactly that name, or null.
    static const EmbeddedResource* find(std::string_view name);
    // The entry standing for that asset id, or null.
    static const EmbeddedResource* findByAssetPath(std::string_view path);
    // A copy of the bytes of the resource of that name; null when there is none.
    static rt::Ref<rt::Bytes> getBytes(std::string_view name);
};

}  // namespace zazovu::embedded
