#pragma once
// The system's file chooser: browse shows it, and the chosen path is reported to the onSelect
// listeners (a cancelled dialog reports to onCancel). On Linux the dialog is a desktop
// helper program (zenity or kdialog) started without a shell; tests replace it with a chooser.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::system {

enum class FileDialogType { OPEN, OPEN_MULTIPLE, OPEN_DIRECTORY, SAVE };

// One event of the dialog: listeners run in the order they were added.
template <class... Args>
struct FileDialogEvent {
    std::vector<std::function<void(Args...)>> listeners;
    void add(std::function<void(Args...)> listener) {
        if (listener) listeners.push_back(std::move(listener));
    }
    void dispatch(Args... args) {
        auto running = listeners;  // a listener may add others; they wait for the next dispatch
        for (auto& listener : running) listener(args...);
    }
};

class FileDialog : public rt::Object {
    RT_CLASS(FileDialog)
public:
    struct Request {
        FileDialogType type = FileDialogType::OPEN;
        std::string filter;  // "*.png", or "png;jpg" style lists; empty: every file
        std::string defaultPath;
        std::string title;
    };
    // Shows the dialog for a request and answers the chosen path, or nothing when cancelled.
    // Fails with a text failure when no dialog can be shown.
    using Chooser = std::function<std::optional<std::string>(const Request&)>;

    FileDialogEvent<const std::string&> onSelect;
    FileDialogEvent<> onCancel;

    void construct() {}

    // Waits for the dialog's answer, then tells the listeners. Fails with a text failure when
    // this system has no dialog to show (no helper program, no desktop session).
    bool browse(FileDialogType type = FileDialogType::OPEN, const std::string& filter = "", const std::string& defaultPath = "",
                const std::string& title = "");

    // Replaces how dialogs are shown (tests answer for the user); null restores the default.
    static void setChooser(Chooser chooser);
    // How dialogs are shown now: the replaced chooser, else the desktop's. A copy, so a worker
    // thread can show a dialog while the main thread goes on.
    static Chooser chooser();

    // The default's parts, exposed for tests. The helper's arguments (program name first) for
    // a request; `program` is "zenity" or "kdialog".
    static std::vector<std::string> commandLine(const std::string& program, const Request& request);
    // The first of the helper programs found on PATH, or nothing.
    static std::optional<std::string> findHelper();
    // Runs the arguments (program first, searched on PATH, no shell) and answers the first line
    // it printed when it ended with status 0, nothing when it ended otherwise. Fails with a text
    // failure when it cannot be started.
    static std::optional<std::string> runHelper(const std::vector<std::string>& arguments);
};

}  // namespace platform::system
