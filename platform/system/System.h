#pragma once
// The process side of the platform: the command line, the table of entry points and
// ending the process.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/app/RunOptions.h"
#include "platform/app/WindowAttributes.h"

namespace platform::system {

class System {
public:
    // Kept from main(); the program name is left out.
    static void setArguments(int argc, char** argv);
    static void setArguments(std::vector<std::string> arguments);
    static const std::vector<std::string>& arguments();

    // Records the function that starts the application named `fileName`.
    static void registerEntryPoint(const std::string& fileName, std::function<void()> entry);
    // The recorded entry, or null.
    static std::function<void()> entryPoint(const std::string& fileName);

    // The process arguments applied over `attributes`; the run switches go to runOptions().
    // Fails on an unknown switch or a bad value (see parseArguments in RunOptions.h).
    static void parseArguments(app::WindowAttributes& attributes);
    static app::RunOptions& runOptions();

    // Ends the native loop with `code` when one is running (exec returns it); otherwise ends
    // the process at once with it.
    static void exit(rt::Int code);

    // Where the user keeps documents: the XDG documents folder named in user-dirs.dirs when it
    // exists, else ~/Documents when it exists, else the home folder.
    static std::string documentsDirectory();
    // The same rule for a given home folder and configuration folder (empty: ~/.config).
    static std::string documentsDirectoryFor(const std::string& home, const std::string& configHome);
};

}  // namespace platform::system
