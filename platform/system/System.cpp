/*
 * Keeps the command line, the entry points and the run options in function-local statics, each
 * built on first use, so entries can be registered even from another file's static initialisers.
 * Arguments must be set before parseArguments, which reads the stored list.
 */
#include "platform/system/System.h"

#include <cstdio>
#include <cstdlib>

#include "platform/app/Application.h"

namespace platform::system {

namespace {

std::vector<std::string>& storedArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

std::map<std::string, std::function<void()>>& entryPoints() {
    static std::map<std::string, std::function<void()>> table;
    return table;
}

}  // namespace

void System::setArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program name, so an argc of 0 or 1 stores an empty list.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    setArguments(std::move(arguments));
}

void System::setArguments(std::vector<std::string> arguments) { storedArguments() = std::move(arguments); }

const std::vector<std::string>& System::arguments() { return storedArguments(); }

// Registering a name again replaces its earlier entry.
void System::registerEntryPoint(const std::string& fileName, std::function<void()> entry) { entryPoints()[fileName] = std::move(entry); }

std::function<void()> System::entryPoint(const std::string& fileName) {
    auto found = entryPoints().find(fileName);
    return found == entryPoints().end() ? nullptr : found->second;
}

app::RunOptions& System::runOptions() {
    static app::RunOptions options;
    return options;
}

void System::parseArguments(app::WindowAttributes& attributes) { app::parseArguments(storedArguments(), attributes, runOptions()); }

void System::exit(rt::Int code) {
    // With a loop running, control comes back to the caller, so code after the call still
    // executes.
    if (auto* application = app::Application::current(); application && application->running()) {
        application->quit(code);
        return;
    }
    std::fflush(nullptr);
    std::exit(code);
}

}  // namespace platform::system
