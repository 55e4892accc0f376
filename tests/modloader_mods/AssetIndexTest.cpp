/*
 * Writes small mod folders to disk, builds a ModlayerAssetLibrary over them and checks how it
 * answers for asset ids: presence, type, path on disk and listing. The files are written before
 * index() builds the library, and the order of the names passed to it decides which mod wins. The
 * last test needs no folders: it covers the backends themselves, with errors captured in the
 * fixture's log.
 */
#include "modloader/backends/HEAPSBackend.h"
#include "modloader/backends/LimeBackend.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "modloader/backends/NMEBackend.h"
#include "modloader/backends/StubBackend.h"
#include "tests/modloader_mods/ModFolderFixture.h"

using modlayer::backends::ModlayerAssetLibrary;
using modlayer::backends::ModlayerAssetType;
using modtest::writeFile;

namespace {

class AssetIndexTest : public modtest::ModFolderTest {
protected:
    // Takes mod names in load order and turns them into full paths. Leaving out the ignored list
    // or the extension map passes nullopt on to the library.
    rt::Ref<ModlayerAssetLibrary> index(const std::vector<std::string>& folders,
                                        std::optional<std::vector<std::string>> ignored = std::nullopt,
                                        std::optional<ModlayerAssetLibrary::ExtensionMap> extensions = std::nullopt) {
        auto dirs = rt::newList<std::optional<std::string>>();
        for (auto& name : folders) dirs->push_back(mod(name).string());
        // A null entry ends the list, so each library built here also has to cope with a folder
        // that is not set.
        dirs->push_back(std::nullopt);
        return rt::make<ModlayerAssetLibrary>(rt::make<modlayer::backends::LimeBackend>(), dirs, nullptr, ignored, extensions);
    }
};

}  // namespace

TEST_F(AssetIndexTest, AnswersForIdsWithOrWithoutTheAssetsPrefix) {
    writeFile(mod("introMod") / "images" / "logo.png", "png");
    auto mods = index({"introMod"});
    EXPECT_TRUE(mods->check("assets/images/logo.png"));
    EXPECT_TRUE(mods->check("assets/images/logo.png", ModlayerAssetType::IMAGE));
    EXPECT_FALSE(mods->check("assets/images/logo.png", ModlayerAssetType::TEXT));
    EXPECT_TRUE(mods->check("images/logo.png", ModlayerAssetType::IMAGE));
    EXPECT_EQ(mods->getType("images/logo.png"), ModlayerAssetType::IMAGE);
    EXPECT_EQ(mods->getType("assets/images/logo.png"), ModlayerAssetType::IMAGE);
    EXPECT_EQ(mods->file("assets/images/logo.png"), mod("introMod").string() + "/images/logo.png");
    // An id that no mod has gives an empty path, not an error.
    EXPECT_EQ(mods->file("assets/images/none.png"), "");
    // With a folder given, the path is simply joined: x.txt was not written by this test, yet a
    // path comes back.
    EXPECT_EQ(mods->file("x.txt", (root / "mods" / "other").string()), (root / "mods" / "other").string() + "/x.txt");
    // Ids are matched as text, not resolved as paths, so a ".." route towards the logo finds
    // nothing.
    EXPECT_FALSE(mods->check("assets/../mods/introMod/images/logo.png"));
}

TEST_F(AssetIndexTest, LaterFoldersWinAndTypesFollowExtensions) {
    for (auto name : {"A", "B"}) writeFile(mod(name) / "data" / "same.txt", name);
    writeFile(mod("A") / "Title.Jpg", "");
    writeFile(mod("A") / "README", "");
    writeFile(mod("A") / "notes.dat", "");
    writeFile(mod("A") / "a.tar.gz", "");
    writeFile(mod("A") / "data" / "x.json", "{}");
    writeFile(mod("A") / "sounds" / "hit.ogg", "");
    writeFile(mod("A") / "words.txt", "");
    // The map adds to the built-in types instead of replacing them: txt becomes BYTES, while json,
    // ogg and jpg below keep their usual types.
    auto mods = index({"A", "B"}, std::nullopt, ModlayerAssetLibrary::ExtensionMap{{"txt", ModlayerAssetType::BYTES}});
    EXPECT_EQ(mods->file("data/same.txt"), mod("B").string() + "/data/same.txt");
    struct Case {
        const char* id;
        ModlayerAssetType type;
    };
    // Case in the extension does not matter (Title.Jpg), only the last extension counts (a.tar.gz
    // is looked up by gz), and a missing or unknown one means BYTES.
    for (auto c : {Case{"Title.Jpg", ModlayerAssetType::IMAGE}, Case{"README", ModlayerAssetType::BYTES},
                   Case{"notes.dat", ModlayerAssetType::BYTES}, Case{"a.tar.gz", ModlayerAssetType::BYTES},
                   Case{"data/x.json", ModlayerAssetType::TEXT}, Case{"sounds/hit.ogg", ModlayerAssetType::AUDIO_GENERIC},
                   Case{"words.txt", ModlayerAssetType::BYTES}})
        EXPECT_EQ(mods->getType(c.id), c.type) << c.id;
    // A file of an unmapped extension fits every type; generic audio fits sounds and music.
    EXPECT_TRUE(mods->check("notes.dat", ModlayerAssetType::FONT));
    EXPECT_FALSE(mods->check("data/x.json", ModlayerAssetType::AUDIO_GENERIC));
    // Asking for BYTES also accepts a file of a more specific type, here TEXT.
    EXPECT_TRUE(mods->check("data/x.json", ModlayerAssetType::BYTES));
    EXPECT_TRUE(mods->check("sounds/hit.ogg", ModlayerAssetType::AUDIO_SOUND));
    EXPECT_TRUE(mods->check("sounds/hit.ogg", ModlayerAssetType::AUDIO_MUSIC));
    EXPECT_FALSE(mods->check("sounds/hit.ogg", ModlayerAssetType::IMAGE));
}

TEST_F(AssetIndexTest, ListingLeavesOutMergeAppendAndIgnoredFiles) {
    writeFile(mod("A") / "_merge" / "data" / "x.json", "{}");
    writeFile(mod("A") / "_append" / "data" / "y.txt", "");
    // Left out of the listing although it is a plain file at the top: the "_merge" test goes by
    // how the path starts, not by a whole folder name.
    writeFile(mod("A") / "_mergeable.txt", "");
    writeFile(mod("A") / "LICENSE.txt", "");
    writeFile(mod("A") / "docs" / "LICENSE.txt", "");
    writeFile(mod("A") / "images" / "i.png", "");
    auto mods = index({"A"}, std::vector<std::string>{"LICENSE.txt"});
    auto listed = mods->listModFiles();
    // Sorted so that the check does not depend on listing order; capitals come before small
    // letters, which puts LICENSE.txt first.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"LICENSE.txt", "docs/LICENSE.txt", "images/i.png"}));
    EXPECT_EQ(mods->listModFiles(ModlayerAssetType::IMAGE), (std::vector<std::string>{"images/i.png"}));
    // The ignored entry is compared with the whole id as asked. "LICENSE.txt" is refused by
    // check() and getType(), while "docs/LICENSE.txt" and the prefixed "assets/LICENSE.txt" differ
    // from it and pass. The listing above still names the file.
    EXPECT_FALSE(mods->check("LICENSE.txt"));
    EXPECT_FALSE(mods->getType("LICENSE.txt"));
    EXPECT_TRUE(mods->check("docs/LICENSE.txt"));
    EXPECT_TRUE(mods->check("assets/LICENSE.txt"));
}

TEST_F(AssetIndexTest, StubBackendsServeNothing) {
    // Set before any backend is made, since two of them report from their constructors.
    modlayer::Modlayer::onError = log.callback();
    auto stub = rt::make<modlayer::backends::StubBackend>();
    EXPECT_FALSE(stub->exists("assets/x.png"));
    EXPECT_FALSE(stub->getText("assets/x.png"));
    EXPECT_TRUE(stub->list(std::nullopt).empty());
    EXPECT_EQ(stub->stripAssetsPrefix("assets/x.png"), "assets/x.png");
    // The stub answers quietly; an empty log here also means the two lines below come from the
    // constructors that follow.
    EXPECT_TRUE(log.lines.empty());
    rt::make<modlayer::backends::HEAPSBackend>();
    rt::make<modlayer::backends::NMEBackend>();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "ERROR failed_create_backend (unknown): HEAPSBackend requires the heaps library, did you forget to install it?",
                  "ERROR failed_create_backend (unknown): NMEBackend requires the nme library, did you forget to install it?"}));
    auto lime = rt::make<modlayer::backends::LimeBackend>();
    // Only a leading, lower-case "assets/" comes off. "Assets/x.png" and "shared:assets/x.png"
    // stay whole, and the bare prefix leaves an empty id.
    for (auto [id, stripped] :
         {std::pair{"assets/images/a.png", "images/a.png"}, std::pair{"images/a.png", "images/a.png"},
          std::pair{"Assets/x.png", "Assets/x.png"}, std::pair{"shared:assets/x.png", "shared:assets/x.png"}, std::pair{"assets/", ""}})
        EXPECT_EQ(lime->stripAssetsPrefix(id), stripped) << id;
}
