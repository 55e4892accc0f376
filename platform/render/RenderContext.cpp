#include "platform/render/RenderContext.h"

#include <algorithm>
#include <vector>

namespace platform::render {

namespace {

// Contexts live and draw on the main thread only, like the display list.
std::vector<RenderContext*>& liveContexts() {
    static std::vector<RenderContext*> contexts;
    return contexts;
}

}  // namespace

RenderContext::RenderContext() { liveContexts().push_back(this); }

RenderContext::~RenderContext() {
    auto& contexts = liveContexts();
    contexts.erase(std::remove(contexts.begin(), contexts.end(), this), contexts.end());
}

void RenderContext::imageGone(const void* key) {
    for (auto* context : liveContexts()) context->forgetImage(key);
}

}  // namespace platform::render
