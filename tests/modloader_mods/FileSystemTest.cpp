/*
 * Exercises the mod file system on real temporary files: listing, existence checks, reading, and
 * the treatment of links and paths that leave a mod folder. Each test builds a small tree through
 * the shared fixture and then asks ModlayerFileSystem about it, in one case comparing with
 * SysFileSystem. Absent files and folders are answered with false, null or an empty list, while
 * reading a folder as text raises a failure. Listings are sorted before comparison because a
 * directory hands out its entries in no fixed order.
 */
#include <algorithm>

#include "modloader/fs/ModlayerFileSystem.h"
#include "modloader/fs/SysFileSystem.h"
#include "tests/modloader_mods/ModFolderFixture.h"
#include "tests/support/Failures.h"

using modlayer::fs::ModlayerFileSystem;
using modlayer::fs::SysFileSystem;
using modtest::ModFolderTest;
using modtest::writeFile;
namespace stdfs = std::filesystem;

namespace {

using FileSystemTest = ModFolderTest;

// Takes its argument by value, so the caller's list keeps the order it was read in. The recursive
// test needs that order afterwards to check that files of one folder stand together.
std::vector<std::string> sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

TEST_F(FileSystemTest, RecursiveListingIsDepthFirstFilesOnly) {
    auto folder = mod("introMod");
    writeFile(folder / "a.txt", "a");
    writeFile(folder / "images" / "b.png", "b");
    writeFile(folder / "images" / "c" / "d.png", "d");
    // A folder without files must leave no trace in the result, since only files are listed.
    stdfs::create_directories(folder / "empty");
    auto files = ModlayerFileSystem::readDirectoryRecursive(folder.string());
    ASSERT_EQ(sorted(files), (std::vector<std::string>{"a.txt", "images/b.png", "images/c/d.png"}));
    // The two files under images stand together, where images was listed.
    auto b = std::find(files.begin(), files.end(), "images/b.png"), d = std::find(files.begin(), files.end(), "images/c/d.png");
    // The ASSERT_EQ above has shown both names to be present, so neither iterator is end(). Either
    // file may come first, hence the absolute distance.
    EXPECT_EQ(std::abs(b - d), 1);
    // This listing returns paths with the folder in front, whereas the ModlayerFileSystem one
    // returns them relative to it: folder + "/a.txt" against "a.txt".
    EXPECT_EQ(
        sorted(SysFileSystem::_readDirectoryRecursive(folder.string())),
        (std::vector<std::string>{folder.string() + "/a.txt", folder.string() + "/images/b.png", folder.string() + "/images/c/d.png"}));
    EXPECT_TRUE(ModlayerFileSystem::readDirectoryRecursive((root / "missing").string()).empty());
    // Listing a plain file gives an empty list, just like a missing folder, so callers can't tell
    // these cases apart by the result.
    EXPECT_TRUE(ModlayerFileSystem::readDirectoryRecursive((folder / "a.txt").string()).empty());
}

TEST_F(FileSystemTest, KindsAndFlatListings) {
    auto folder = mod("x");
    writeFile(folder / "file.txt", "");
    stdfs::create_directories(folder / "sub");
    EXPECT_TRUE(ModlayerFileSystem::exists(folder.string()));
    EXPECT_TRUE(ModlayerFileSystem::exists(folder.string() + "/"));
    EXPECT_FALSE(ModlayerFileSystem::exists((folder / "nothing").string()));
    EXPECT_FALSE(ModlayerFileSystem::isDirectory((folder / "file.txt").string()));
    EXPECT_FALSE(ModlayerFileSystem::isDirectory((folder / "nothing").string()));
    EXPECT_EQ(sorted(*ModlayerFileSystem::readDirectory(folder.string())), (std::vector<std::string>{"file.txt", "sub"}));
    // The flat listing does answer null for a file, which is why the line before has to
    // dereference its result.
    EXPECT_FALSE(ModlayerFileSystem::readDirectory((folder / "file.txt").string()));
}

TEST_F(FileSystemTest, ReadsNullForMissingEmptyForEmptyAndDecodesUtf8) {
    auto folder = mod("x");
    writeFile(folder / "empty.txt", "");
    // The bytes C3 A9 are é and E2 82 AC are € in UTF-8, so nine bytes of the file become six
    // characters.
    writeFile(folder / "words.txt", "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_FALSE(ModlayerFileSystem::getFileContent((folder / "missing.txt").string()));
    EXPECT_EQ(ModlayerFileSystem::getFileContent((folder / "empty.txt").string()), "");
    EXPECT_EQ(ModlayerFileSystem::getFileContent((folder / "words.txt").string()), "café €");
    EXPECT_EQ(ModlayerFileSystem::getFileBytes((folder / "missing.txt").string()), nullptr);
    // An empty file gives a buffer of size 0, not a null pointer; null is kept for a file that is
    // missing.
    EXPECT_EQ(ModlayerFileSystem::getFileBytes((folder / "empty.txt").string())->size(), 0u);
    // A folder where a file is expected fails with the reason; the front does not hide it.
    EXPECT_NE(testsupport::failureOf([&] { ModlayerFileSystem::getFileContent(folder.string()); }), testsupport::noFailure);
}

TEST_F(FileSystemTest, LinksLeadingOutOrBackAreNotWalked) {
    auto folder = mod("linked");
    writeFile(folder / "own.txt", "mine");
    writeFile(root / "outside" / "secret.txt", "not the mod's");
    writeFile(folder / "deep" / "inner.txt", "inner");
    stdfs::create_directory_symlink(root / "outside", folder / "away");
    stdfs::create_symlink(root / "outside" / "secret.txt", folder / "secret.txt");
    // Followed blindly, this link would give deep/loop/deep/loop and so on without end.
    stdfs::create_directory_symlink(folder, folder / "deep" / "loop");   // back up: a loop
    // The same file is therefore listed twice, as deep/inner.txt and as alias/inner.txt.
    stdfs::create_directory_symlink(folder / "deep", folder / "alias");  // inside: allowed
    stdfs::create_symlink(folder / "gone.txt", folder / "dangling.txt");
    std::vector<std::string> reports;
    modlayer::Modlayer::onError = [&](const rt::Ref<modlayer::ModlayerError>& report) { reports.push_back(report->describe()); };
    EXPECT_EQ(sorted(ModlayerFileSystem::readDirectoryRecursive(folder.string())),
              (std::vector<std::string>{"alias/inner.txt", "deep/inner.txt", "own.txt"}));
    // The links leading out are said, naming the mod and the link; the loop is the walk's own
    // business and a dangling link leads nowhere.
    auto leadingOut = [&](const std::string& name) {
        std::string link = folder.string() + "/" + name;
        return "mod error in \"" + folder.string() + "\", file \"" + link + "\": unsafe_mod_path: Mod file \"" + link +
               "\" is a link that leads outside its mod folder; it is left out";
    };
    EXPECT_EQ(sorted(reports), (std::vector<std::string>{leadingOut("away"), leadingOut("secret.txt")}));
    EXPECT_TRUE(ModlayerFileSystem::existsInside(folder.string(), "deep/inner.txt"));
    EXPECT_FALSE(ModlayerFileSystem::existsInside(folder.string(), "secret.txt"));
    // The last part of this path is an ordinary file; it is the folder link before it that leads
    // out, so checking only the last part would not be enough.
    EXPECT_FALSE(ModlayerFileSystem::existsInside(folder.string(), "away/secret.txt"));
    EXPECT_FALSE(ModlayerFileSystem::existsInside(folder.string(), "../outside/secret.txt"));
    EXPECT_FALSE(ModlayerFileSystem::existsInside(folder.string(), (root / "outside" / "secret.txt").string()));
    // With backslashes read as separators, the path goes one step down into deep and two steps up,
    // which ends above the mod folder.
    EXPECT_FALSE(ModlayerFileSystem::existsInside(folder.string(), "deep\\..\\..\\outside\\secret.txt"));
}
