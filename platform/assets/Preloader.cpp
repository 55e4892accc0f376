/*
 * Runs a one-shot load in two lanes that meet in update(). load() fixes the total and hands names
 * with their manifest paths to one worker, which builds the libraries and queues a Result for each
 * under lock_; update() takes the whole queue, registers what loaded and tells the listeners.
 * Libraries given as objects skip the worker and load inside update(). Additions must come before
 * load(), as later ones are ignored.
 */
#include "platform/assets/Preloader.h"

#include <algorithm>
#include <chrono>

#include "platform/assets/AssetManifest.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"

RT_REGISTER(platform::assets::Preloader, "platform.assets.Preloader", rt::Object) { RT_FIELD(c, complete); }

namespace platform::assets {

Preloader::~Preloader() {
    // A std::thread destroyed while joinable ends the program, and the worker still uses lock_ and
    // results_, so it has to finish first.
    if (worker_.joinable()) worker_.join();
}

void Preloader::addLibrary(const rt::Ref<AssetLibrary>& library) {
    if (library && !started_) libraries_.push_back(library);
}

void Preloader::addLibraryName(const std::string& name) {
    if (!started_ && std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
}

void Preloader::load() {
    if (started_) return;
    started_ = true;
    // Two objects and three names make 5. With nothing added the total is 0, no worker starts and
    // the first update() completes.
    total_ = static_cast<rt::Int>(libraries_.size() + names_.size());
    std::vector<std::pair<std::string, std::string>> manifests;
    // Copied here so that the worker never reads the shared map; an unknown name gets an empty
    // path, which work() turns into an error result.
    for (auto& name : names_) {
        auto path = Assets::libraryPaths.find(name);
        manifests.emplace_back(name, path == Assets::libraryPaths.end() ? std::string() : path->second);
    }
    if (!manifests.empty()) worker_ = std::thread(&Preloader::work, this, std::move(manifests));
}

// Worker thread: reads files and builds libraries, touching nothing shared but the queue.
void Preloader::work(std::vector<std::pair<std::string, std::string>> manifests) {
    for (auto& [name, path] : manifests) {
        Result result;
        result.name = name;
        try {
            if (path.empty()) rt::fail("there is no manifest path for asset library \"" + name + "\"");
            result.library = AssetLibrary::fromManifest(AssetManifest::fromFile(path));
            if (!result.library) rt::fail("cannot load asset library \"" + name + "\": no manifest at \"" + path + "\"");
            result.library->load();
        } catch (const std::exception& failure) {
            // A failure still yields a result, so loaded_ can reach total_; an exception leaving
            // the thread function would end the program.
            result.library = nullptr;
            result.error = failure.what();
        }
        std::lock_guard<std::mutex> hold(lock_);
        results_.push_back(std::move(result));
        arrived_.notify_all();
    }
}

void Preloader::update() {
    if (!started_ || complete) return;
    // Libraries handed over as objects load here, on the main thread, one per update.
    if (!libraries_.empty()) {
        auto library = libraries_.front();
        libraries_.erase(libraries_.begin());
        library->load();
        ++loaded_;
        for (size_t i = 0; i < progressListeners_.size(); ++i) progressListeners_[i](loaded_, total_);
    }
    // Joined before lock_ is taken, because the worker needs that lock to queue its results.
    if (waitsForWorker && worker_.joinable()) worker_.join();
    std::deque<Result> ready;
    {
        // The swap keeps the lock short, and the listeners run without it.
        std::lock_guard<std::mutex> hold(lock_);
        ready.swap(results_);
    }
    for (auto& result : ready) {
        if (result.library)
            Assets::registerLibrary(result.name, result.library);
        else
            log::trace(result.error);  // the game goes on; its assets will be reported missing
        ++loaded_;
        for (size_t i = 0; i < progressListeners_.size(); ++i) progressListeners_[i](loaded_, total_);
    }
    if (loaded_ < total_) return;
    if (worker_.joinable()) worker_.join();
    // Set before the listeners run, so an update() called from one returns at once.
    complete = true;
    for (size_t i = 0; i < completeListeners_.size(); ++i) completeListeners_[i]();
}

void Preloader::waitUntilComplete() {
    if (!started_) load();
    while (!complete) {
        update();
        if (complete) break;
        std::unique_lock<std::mutex> hold(lock_);
        // The 5 ms limit matters when only handed-over libraries remain: nothing signals arrived_
        // then, and the loop must get back to update().
        arrived_.wait_for(hold, std::chrono::milliseconds(5), [this] { return !results_.empty(); });
    }
}

void Preloader::addProgressListener(const ProgressListener& listener) {
    if (std::find(progressListeners_.begin(), progressListeners_.end(), listener) == progressListeners_.end())
        progressListeners_.push_back(listener);
}

void Preloader::removeProgressListener(const ProgressListener& listener) {
    progressListeners_.erase(std::remove(progressListeners_.begin(), progressListeners_.end(), listener), progressListeners_.end());
}

void Preloader::addCompleteListener(const CompleteListener& listener) {
    if (std::find(completeListeners_.begin(), completeListeners_.end(), listener) == completeListeners_.end())
        completeListeners_.push_back(listener);
}

void Preloader::removeCompleteListener(const CompleteListener& listener) {
    completeListeners_.erase(std::remove(completeListeners_.begin(), completeListeners_.end(), listener), completeListeners_.end());
}

}  // namespace platform::assets
