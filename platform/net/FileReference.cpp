/*
 * Saves text to a file the user picks without blocking the calling thread. save prepares the
 * request and starts a detached worker, which runs the chooser, writes the file and posts an
 * Outcome to the main queue. There finish updates the fields and dispatches one event. saving_
 * stays set from save to finish, so a second save in between fails.
 */
#include "platform/net/FileReference.h"

#include <filesystem>
#include <thread>

#include "platform/app/MainQueue.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/storage/SaveFile.h"
#include "platform/system/FileDialog.h"
#include "platform/system/System.h"
#include "runtime/Failure.h"

namespace platform::net {

namespace {

// What the worker found: the chosen path (empty when cancelled) or why it failed.
struct Outcome {
    // An event type that doubles as the result: finish chooses its branch by it.
    std::string type;
    std::string chosen;
    std::string error;
};

Outcome chooseAndWrite(const system::FileDialog::Chooser& chooser, const system::FileDialog::Request& request, const std::string& data) {
    // An exception that left the thread's function would end the process, so failures become error
    // outcomes here.
    try {
        auto chosen = chooser(request);
        if (!chosen) return {events::Event::CANCEL, {}, {}};
        storage::SaveFile::writeAtomically(*chosen, data);
        return {events::Event::COMPLETE, *chosen, {}};
    } catch (const rt::Failure& failure) {
        return {events::IOErrorEvent::IO_ERROR, {}, failure.value().toString()};
    } catch (const std::exception& failure) {
        return {events::IOErrorEvent::IO_ERROR, {}, failure.what()};
    }
}

}  // namespace

void FileReference::save(const std::string& data, const std::string& defaultFileName) {
    if (saving_) rt::fail("a save dialog is already open");
    system::FileDialog::Request request;
    request.type = system::FileDialogType::SAVE;
    request.filter = "*.json";
    std::string folder = system::System::documentsDirectory();
    request.defaultPath = folder.empty() ? defaultFileName : (std::filesystem::path(folder) / defaultFileName).string();
    // The chooser is copied here, on the main thread; the worker touches nothing of this object.
    auto chooser = system::FileDialog::chooser();
    saving_ = true;
    // A strong reference keeps this object alive until finish has run, even if the caller lets go
    // of it.
    auto self = this->self<FileReference>();
    app::MainQueue::Promise answer;
    std::thread([self, chooser = std::move(chooser), request = std::move(request), data, answer = std::move(answer)]() mutable {
        Outcome outcome = chooseAndWrite(chooser, request, data);
        answer.post([self = std::move(self), outcome = std::move(outcome)] { self->finish(outcome.type, outcome.chosen, outcome.error); });
    }).detach();
}

void FileReference::finish(const std::string& type, const std::string& chosen, const std::string& error) {
    // Cleared before any event goes out, so a listener can call save again.
    saving_ = false;
    if (type == events::Event::COMPLETE) {
        // Set before the event, so listeners can read them; cancelling or failing leaves the
        // earlier values.
        path = chosen;
        name = std::filesystem::path(chosen).filename().string();
        dispatchEvent(rt::make<events::Event>(type));
    } else if (type == events::Event::CANCEL) {
        dispatchEvent(rt::make<events::Event>(type));
    } else {
        dispatchEvent(rt::make<events::IOErrorEvent>(type, false, false, error));
    }
}

}  // namespace platform::net

RT_REGISTER(platform::net::FileReference, "platform.net.FileReference", platform::events::EventDispatcher) {
    RT_FIELD(c, name);
    RT_FIELD(c, path);
}
