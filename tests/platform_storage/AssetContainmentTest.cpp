/*
 * Checks that an asset library serves only files that really lie under its folder, whatever path
 * or symbolic link leads to them. Each test gets a fresh temporary tree with a library folder, a
 * sibling folder outside it and links between them. One test puts paths straight to the
 * containment check; the other loads a manifest and reads its assets through the library. Trace
 * lines are collected meanwhile, so a refusal can be checked by its message too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetManifest.h"
#include "platform/log/Trace.h"

using platform::assets::AssetLibrary;
using platform::assets::AssetManifest;
namespace fs = std::filesystem;

namespace {

class AssetContainmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/tunevale-contain-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        write(root / "lib" / "images" / "own.png", "own");
        write(root / "outside" / "secret.txt", "secret");
        fs::create_symlink(root / "outside" / "secret.txt", root / "lib" / "images" / "secret.png");
        fs::create_directory_symlink(root / "outside", root / "lib" / "away");
        // A link that stays inside the library, to show that links as such are not refused.
        fs::create_directory_symlink(root / "lib" / "images", root / "lib" / "pictures");
        fs::create_symlink(root / "lib" / "gone", root / "lib" / "dangling.png");
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previousSink = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        platform::log::setTraceSink(previousSink);
        // Removes the links themselves, not what they point to.
        fs::remove_all(root);
    }
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    fs::path root;
    std::vector<std::string> traces;
    platform::log::TraceSink previousSink;
};

}  // namespace

// A missing file such as images/not-yet.png still counts as inside, but a link with a missing
// target is refused, even though that target would lie in the library.
TEST_F(AssetContainmentTest, PathsStayInsideTheirFolder) {
    std::string lib = (root / "lib").string();
    struct Case {
        const char* path;
        bool inside;
    };
    for (auto c :
         {Case{"images/own.png", true}, Case{"pictures/own.png", true}, Case{"images/not-yet.png", true}, Case{"./images//own.png", true},
          Case{"../outside/secret.txt", false}, Case{"images/../../outside/secret.txt", false}, Case{"/etc/hostname", false},
          Case{"images/secret.png", false}, Case{"away/secret.txt", false}, Case{"away", false}, Case{"dangling.png", false}})
        EXPECT_EQ(AssetLibrary::staysInsideFolder(lib, c.path), c.inside) << c.path;
}

TEST_F(AssetContainmentTest, AManifestsFilesThatLeadOutAreNotRead) {
    auto manifest = AssetManifest::parse(R"({"assets":[{"path":"images/own.png","type":"IMAGE"},{"path":"images/secret.png","type":"IMAGE"},
        {"path":"away/secret.txt","type":"TEXT"},{"path":"pictures/own.png","type":"IMAGE"}]})",
                                         (root / "lib").string());
    auto library = AssetLibrary::fromManifest(manifest);
    EXPECT_EQ(library->getText("images/own.png"), "own");
    EXPECT_EQ(library->getText("pictures/own.png"), "own");
    // Each getter reports a refused asset with its own empty result: no text, an empty path or
    // null bytes.
    EXPECT_EQ(library->getText("images/secret.png"), std::nullopt);
    EXPECT_EQ(library->getPath("away/secret.txt"), "");
    EXPECT_EQ(library->getBytes("away/secret.txt"), nullptr);
    ASSERT_FALSE(traces.empty());
    // The first trace names the first refused asset in the manifest, so own.png before it left
    // none.
    EXPECT_NE(traces[0].find("asset \"images/secret.png\" leads outside its library"), std::string::npos) << traces[0];
}
