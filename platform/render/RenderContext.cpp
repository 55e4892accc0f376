#include "platform/render/RenderContext.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform::render {

namespace {

// Contexts live and draw on the main thread only, like the display list.
std::vector<RenderContext*>& liveContexts() {
    static std::vector<RenderContext*> contexts;
    return contexts;
}

// The thread contexts were made on; loads on other threads (a loader's) leave their pictures be.
std::atomic<std::thread::id> contextThread;

}  // namespace

RenderContext::RenderContext() {
    contextThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    liveContexts().push_back(this);
}

RenderContext::~RenderContext() {
    auto& contexts = liveContexts();
    contexts.erase(std::remove(contexts.begin(), contexts.end(), this), contexts.end());
}

void RenderContext::imageGone(const void* key) {
    for (auto* context : liveContexts()) context->forgetImage(key);
}

void RenderContext::letGoOfGoneImages() {
    for (auto* context : liveContexts()) context->dropGoneImages();
}

void RenderContext::pictureLoaded(const display::BitmapData& bitmap) {
    if (std::this_thread::get_id() != contextThread.load(std::memory_order_relaxed) || !bitmap.hasPixelSource()) return;
    auto& contexts = liveContexts();
    if (contexts.size() == 1) contexts.front()->takePicture(bitmap);
}

}  // namespace platform::render
