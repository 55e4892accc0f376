#pragma once
// A file the user picks through the system's save dialog. `save` shows the dialog on a worker
// thread, so frames keep running, writes the text to the chosen file so that a crash mid-write
// leaves any old file whole, and then sends exactly one event on the main thread: "complete"
// (written), "cancel" (dismissed) or "ioError" (no dialog could be shown, or the write failed;
// the event's text says why).
#include <string>

#include "platform/events/EventDispatcher.h"

namespace platform::net {

class FileReference : public events::EventDispatcher {
    RT_CLASS(FileReference)
public:
    // The chosen file's name, once a save is complete.
    std::string name;
    // Where it was written, once a save is complete.
    std::string path;

    void construct() {}

    // Fails with a text failure while an earlier save of this reference is still open: each
    // save has one answer, and a second one would be heard by the first one's listeners.
    void save(const std::string& data, const std::string& defaultFileName);
    bool saving() const { return saving_; }

private:
    void finish(const std::string& type, const std::string& chosen, const std::string& error);
    bool saving_ = false;
};

}  // namespace platform::net
