/*
 * Gives a test an empty directory and a loader whose static pointers are null, so that no result
 * depends on the test before it. SetUp makes the directory, resets the loader and then starts to
 * collect trace lines; TearDown puts the trace sink back before it resets and deletes. Tests write
 * mods below mod(name), pass params() to an activation and compare the texts gathered in the log.
 * A subclass with its own SetUp has to call this one first, since root is empty until then.
 */
#pragma once
// A scratch folder for mod folders and game files, the loader's reports collected as text,
// and the loader's and the asset registry's process-wide state put back after every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modloader/Modlayer.h"
#include "modloader/ModlayerAssets.h"
#include "modloader/backends/LimeBackend.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"

namespace modtest {

namespace stdfs = std::filesystem;

inline void writeFile(const stdfs::path& path, const std::string& text) {
    stdfs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every report as "SEVERITY code (origin): message".
struct ReportLog {
    std::vector<std::string> lines;
    // The lambda holds a pointer to this object, so the log must neither move nor die while the
    // callback is installed. In the fixture, TearDown nulls Modlayer::onError while the log member
    // still exists.
    modlayer::ModlayerInitParams::ErrorCallback callback() {
        return [this](const rt::Ref<modlayer::ModlayerError>& report) { lines.push_back(report->toString()); };
    }
    // Reports whose code is `code`.
    std::vector<std::string> withCode(const std::string& code) const {
        std::vector<std::string> found;
        // The blank before and the " (" after make the code match as a whole: "missing_mod" is
        // found in "ERROR missing_mod (unknown): ..." but "missing" is not.
        for (auto& line : lines)
            if (line.find(" " + code + " (") != std::string::npos) found.push_back(line);
        return found;
    }
};

class ModFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, which is why this is a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tunevale-mods-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = stdfs::path(pattern);
        resetLoader();
        previousSink = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        platform::log::setTraceSink(previousSink);
        resetLoader();
        // With an error_code, remove_all reports failure through it and does not throw a
        // filesystem error out of TearDown.
        std::error_code ignored;
        stdfs::remove_all(root, ignored);
    }
    static void resetLoader() {
        // destroy() needs the library, so it runs before the static pointers to it are dropped.
        if (modlayer::ModlayerAssets::library) modlayer::ModlayerAssets::library->destroy();
        modlayer::ModlayerAssets::library = nullptr;
        modlayer::Modlayer::library = nullptr;
        modlayer::Modlayer::onError = nullptr;
        modlayer::backends::LimeBackend::defaultAssetLibrary = nullptr;
        platform::assets::Assets::reset();
    }
    // The parameters of one activation under <root>/mods, reports going to `log`.
    rt::Ref<modlayer::ModlayerInitParams> params(const std::vector<std::string>& folders) {
        auto p = rt::make<modlayer::ModlayerInitParams>((root / "mods").string(), folders);
        p->errorCallback = log.callback();
        return p;
    }
    stdfs::path mod(const std::string& name) const { return root / "mods" / name; }

    stdfs::path root;
    ReportLog log;
    std::vector<std::string> traces;
    platform::log::TraceSink previousSink;
};

}  // namespace modtest
