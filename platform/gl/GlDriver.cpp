/*
 * Pins the graphics driver libraries in the process and answers questions about the current GL
 * context from its version text and limits.
 */
#include "platform/gl/GlDriver.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace platform::gl {

namespace {

bool isDriverLibrary(const std::string& path) {
    for (const char* part : {"libEGL", "libGLES", "libGLdispatch", "libglapi", "gallium", "_dri", "libLLVM", "libdrm", "libgbm",
                             "libwayland", "libxcb", "libX11"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

int collect(struct dl_phdr_info* info, size_t, void* data) {
    // The main program is listed with an empty name and is skipped. The names are copied, so the
    // list stays usable after the walk.
    if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
    // Zero tells dl_iterate_phdr to go on with the next library.
    return 0;
}

}  // namespace

void GlDriver::keepLoaded() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(collect, &loaded);
    // RTLD_NOLOAD finds a library that is already in memory without loading a new one, and
    // RTLD_NODELETE then marks it to stay. The call must therefore come after the drivers were
    // loaded.
    for (auto& path : loaded)
        if (isDriverLibrary(path)) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

namespace {

const char* versionText() {
    auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return text ? text : "";
}

}  // namespace

bool GlDriver::desktop() { return std::strncmp(versionText(), "OpenGL ES", 9) != 0; }

int GlDriver::majorVersion() {
    // "4.5 (Compatibility Profile) Mesa …" or "OpenGL ES 3.2 Mesa …".
    const char* text = versionText();
    while (*text && (*text < '0' || *text > '9')) ++text;
    // Reads up to the dot, so "OpenGL ES 3.2" gives 3; a text without digits gives 0.
    return std::atoi(text);
}

int GlDriver::maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return static_cast<int>(size);  // left at 0 when the query fails
}

}  // namespace platform::gl
