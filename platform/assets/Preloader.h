#pragma once
// Loads asset libraries before the game starts: libraries named by manifest are read on a
// worker thread, and their registration with the asset registry, the progress events
// (loaded, total) and the one completion event all happen on the main thread, in update().
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "runtime/Listener.h"
#include "runtime/Reflect.h"

namespace platform::assets {

class Preloader : public rt::Object {
    RT_CLASS(Preloader)
public:
    using ProgressListener = rt::Listener<void(rt::Int loaded, rt::Int total)>;
    using CompleteListener = rt::Listener<void()>;

    bool complete = false;
    // The first update waits for the worker to finish, so its libraries arrive on the same
    // frame however long they take to read (fixed-step runs).
    bool waitsForWorker = false;

    void construct() {}
    ~Preloader() override;

    void addLibrary(const rt::Ref<AssetLibrary>& library);
    void addLibraryName(const std::string& name);
    // Starts loading (once); the manifest paths are taken from Assets::libraryPaths now.
    void load();
    // Delivers what the worker finished since the last call; call it every frame from the
    // main thread until `complete`.
    void update();
    // Runs update() until complete (start-up without a window, tests).
    void waitUntilComplete();

    void addProgressListener(const ProgressListener& listener);
    void removeProgressListener(const ProgressListener& listener);
    void addCompleteListener(const CompleteListener& listener);
    void removeCompleteListener(const CompleteListener& listener);

    rt::Int loaded() const { return loaded_; }
    rt::Int total() const { return total_; }

private:
    struct Result {
        std::string name;
        rt::Ref<AssetLibrary> library;
        std::string error;
    };
    void work(std::vector<std::pair<std::string, std::string>> manifests);

    std::vector<rt::Ref<AssetLibrary>> libraries_;
    std::vector<std::string> names_;
    std::vector<ProgressListener> progressListeners_;
    std::vector<CompleteListener> completeListeners_;
    bool started_ = false;
    rt::Int loaded_ = 0;
    rt::Int total_ = 0;

    std::thread worker_;
    std::mutex lock_;
    std::condition_variable arrived_;
    std::deque<Result> results_;
};

}  // namespace platform::assets
