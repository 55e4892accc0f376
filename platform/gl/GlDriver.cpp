#include "platform/gl/GlDriver.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace platform::gl {

namespace {

bool isDriverLibrary(const std::string& path) {
    for (const char* part : {"libEGL", "libGLES", "libGLdispatch", "libglapi", "gallium", "_dri", "libLLVM", "libdrm",
                             "libgbm", "libwayland", "libxcb", "libX11"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

int collect(struct dl_phdr_info* info, size_t, void* data) {
    if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
    return 0;
}

}  // namespace

void GlDriver::keepLoaded() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(collect, &loaded);
    for (auto& path : loaded)
        if (isDriverLibrary(path)) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace platform::gl
