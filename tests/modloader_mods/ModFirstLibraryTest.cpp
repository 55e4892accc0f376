/*
 * Checks the library that puts mod files in front of the game's own assets, using real folders for
 * both. The fixture registers a game library as "default"; Modlayer::init then replaces it with a
 * LimeModLibrary that asks the mods first and falls back to the game. The tests look at text,
 * images, sounds, fonts, paths and listings through the ordinary Assets calls. Others switch mods
 * repeatedly, or let an activation fail and check that the earlier mods stay active. The game
 * library has to be registered before init, because that is when it is remembered as the fallback.
 */
#include <algorithm>

#include "modloader/backends/LimeModLibrary.h"
#include "modloader/backends/StubBackend.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "platform/text/Font.h"
#include "runtime/Xml.h"
#include "tests/modloader_mods/ModFolderFixture.h"

using modlayer::Framework;
using modlayer::Modlayer;
using modlayer::ModlayerAssets;
using modlayer::backends::LimeBackend;
using modlayer::backends::LimeModLibrary;
using modtest::writeFile;
using platform::assets::Assets;
using platform::assets::AssetType;
namespace stdfs = std::filesystem;

namespace {

const char* const FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";

class ModFirstLibraryTest : public modtest::ModFolderTest {
protected:
    void SetUp() override {
        ModFolderTest::SetUp();
        game = rt::make<platform::assets::FolderAssetLibrary>((root / "game").string());
        Assets::registerLibrary("default", game);
        // Decoded "sounds" are the file's text, so a test can tell which file was played.
        previousDecoder = Assets::soundDecoder;
        // The decoder is shared by the whole process, so the old one is kept for TearDown. An Xml
        // text node serves as the sound because the decoder must return an rt::Object, and a node
        // can carry the file's bytes as text.
        Assets::soundDecoder = [](const rt::Bytes& bytes, const std::string&, bool) -> rt::Ref<rt::Object> {
            return rt::Xml::createPCData(std::string(bytes.begin(), bytes.end()));
        };
    }
    void TearDown() override {
        Assets::soundDecoder = previousDecoder;
        ModFolderTest::TearDown();
    }
    // Writes a single opaque pixel, whose colour tells the game's image from the mod's. The
    // function returns void because ASSERT_TRUE leaves it with a plain return.
    void writeImage(const stdfs::path& path, std::uint8_t red, std::uint8_t blue) {
        stdfs::create_directories(path.parent_path());
        const std::uint8_t rgba[] = {red, 0, blue, 255};
        ASSERT_TRUE(platform::image::writePng(path.string(), 1, 1, rgba));
    }
    // Gives "(none)" when the sound is null or was not made by the test decoder, so a failed
    // lookup shows up as a readable mismatch.
    static std::string soundText(const rt::Ref<rt::Object>& sound) {
        auto text = rt::cast<rt::Xml>(sound);
        return text ? text->nodeValue() : "(none)";
    }
    // Activates the named mods in order. Without a framework the choice is left to autodetection.
    // The returned folders are read from the params after init, with "(null)" for an entry that
    // holds no folder.
    std::vector<std::string> activate(const std::vector<std::string>& folders, std::optional<Framework> framework = std::nullopt) {
        auto p = params(folders);
        p->framework = framework;
        Modlayer::init(p);
        std::vector<std::string> dirs;
        for (auto& dir : *p->dirs) dirs.push_back(dir.value_or("(null)"));
        return dirs;
    }
    rt::Ref<platform::assets::FolderAssetLibrary> game;
    platform::assets::Assets::SoundDecoder previousDecoder;
};

}  // namespace

TEST_F(ModFirstLibraryTest, ModsAnswerFirstAndTheGameOtherwise) {
    // Game and mod have different contents under the same names, so each answer below shows which
    // side it came from. only.txt exists just in the game and new.txt just in the mod.
    writeImage(root / "game" / "assets" / "images" / "logo.png", 255, 0);
    writeImage(mod("introMod") / "images" / "logo.png", 0, 255);
    writeFile(root / "game" / "assets" / "data" / "intro.txt", "game");
    writeFile(mod("introMod") / "data" / "intro.txt", "mod");
    writeFile(mod("introMod") / "data" / "new.txt", "new");
    writeFile(root / "game" / "assets" / "data" / "only.txt", "game only");
    writeFile(root / "game" / "assets" / "sounds" / "hit.ogg", "game hit");
    writeFile(mod("introMod") / "sounds" / "hit.ogg", "mod hit");
    writeFile(mod("introMod") / "music" / "song.ogg", "mod song");
    writeFile(mod("introMod") / "extra.dat", "x");
    activate({"introMod"});

    ASSERT_NE(rt::cast<LimeModLibrary>(Assets::getLibrary("default")), nullptr);
    auto logo = Assets::getBitmapData("assets/images/logo.png");
    ASSERT_NE(logo, nullptr);
    // The value is in ARGB order: alpha FF, red 00, green 00, blue FF. The game's red pixel would
    // have been 0xFFFF0000.
    EXPECT_EQ(logo->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "mod");
    EXPECT_EQ(Assets::getText("assets/data/new.txt"), "new");
    EXPECT_TRUE(Assets::exists("assets/data/new.txt", AssetType::TEXT));
    EXPECT_EQ(Assets::getText("assets/data/only.txt"), "game only");
    // Sounds and music asked by type find the mod's generic audio.
    EXPECT_EQ(soundText(Assets::getSound("assets/sounds/hit.ogg")), "mod hit");
    EXPECT_EQ(soundText(Assets::getMusic("assets/music/song.ogg")), "mod song");
    std::string loaded;
    Assets::loadSoundAsync("assets/sounds/hit.ogg").onComplete([&](const rt::Ref<rt::Object>& sound) { loaded = soundText(sound); });
    // The completion callback is delivered through the main queue, so the queue has to be drained
    // before "loaded" is looked at.
    platform::app::MainQueue::drain();
    EXPECT_EQ(loaded, "mod hit");
    // With no type a check asks only whether a mod has the file.
    EXPECT_TRUE(Assets::exists("extra.dat"));
    EXPECT_TRUE(Assets::exists("assets/data/new.txt"));
    EXPECT_TRUE(Assets::exists("extra.dat", AssetType::BINARY));
    // Mod folders have no "assets" level, so the prefix is dropped for the mod's file. The game's
    // path on the next line keeps it.
    EXPECT_EQ(Assets::getPath("assets/images/logo.png"), mod("introMod").string() + "/images/logo.png");
    EXPECT_EQ(Assets::getPath("assets/data/only.txt"), (root / "game").string() + "/assets/data/only.txt");
    EXPECT_FALSE(Assets::exists("assets/data/nowhere.txt"));
}

// No lookup asks for an asset that neither the game nor a mod has, so its merge or append file
// would be left unused without a word (the game has no CSV or TSV of its own at all).
TEST_F(ModFirstLibraryTest, MergeAndAppendFilesWithNothingToChangeAreReportedOnActivation) {
    // Four cases: known.csv is in the game and own.tsv in the mod itself, so their changes have a
    // target. table.csv and list.tsv exist nowhere outside _merge and _append, and just these two
    // are reported.
    writeFile(root / "game" / "assets" / "data" / "known.csv", "k,v\na,1");
    writeFile(mod("introMod") / "_merge" / "data" / "known.csv", "k,v\na,2");
    writeFile(mod("introMod") / "data" / "own.tsv", "k\tv");
    writeFile(mod("introMod") / "_append" / "data" / "own.tsv", "b\t2");
    writeFile(mod("introMod") / "_merge" / "data" / "table.csv", "k,v\na,2");
    writeFile(mod("other") / "_append" / "data" / "list.tsv", "b\t2");
    std::vector<std::string> said;
    activate({"introMod", "other"});
    // Merge reports are collected before append reports, so the comparison doesn't depend on how
    // activation mixes the two kinds.
    for (auto& line : log.withCode("merge_error")) said.push_back(line);
    for (auto& line : log.withCode("append_error")) said.push_back(line);
    const std::string intro = mod("introMod").string(), other = mod("other").string();
    EXPECT_EQ(said, (std::vector<std::string>{"WARNING merge_error (unknown): Mod file \"" + intro +
                                                  "/_merge/data/table.csv\" merges into \"data/table.csv\", which neither the game nor a "
                                                  "mod has: it is never applied",
                                              "WARNING append_error (unknown): Mod file \"" + other +
                                                  "/_append/data/list.tsv\" appends to \"data/list.tsv\", which neither the game nor a "
                                                  "mod has: it is never applied"}));
    // The row with key a takes the mod's value, 1 becoming 2. The table is printed anew, with CRLF
    // between rows and quotes around the data cells but not the header.
    EXPECT_EQ(Assets::getText("assets/data/known.csv"), "k,v\r\n\"a\",\"2\"");
}

TEST_F(ModFirstLibraryTest, ModFontsLoadFromTheModFile) {
    if (!stdfs::exists(std::string(FONT_FOLDER) + "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts in " << FONT_FOLDER;
    stdfs::create_directories(root / "game" / "assets" / "fonts");
    stdfs::create_directories(mod("introMod") / "fonts");
    // Two different fonts are stored under one asset id, so the font's own name tells which file
    // was loaded.
    stdfs::copy_file(std::string(FONT_FOLDER) + "DejaVuSansMono.ttf", root / "game" / "assets" / "fonts" / "f.ttf");
    stdfs::copy_file(std::string(FONT_FOLDER) + "DejaVuSans.ttf", mod("introMod") / "fonts" / "f.ttf");
    // Asked before any mod is active, to show that the id really leads to the game's font at
    // first.
    auto before = Assets::getFont("assets/fonts/f.ttf", false);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->fontName, "DejaVu Sans Mono");
    activate({"introMod"});
    auto font = Assets::getFont("assets/fonts/f.ttf", false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName, "DejaVu Sans");
}

TEST_F(ModFirstLibraryTest, GameTextStillTakesTheModsAppendsUncached) {
    writeFile(root / "game" / "assets" / "data" / "intro.txt", "game");
    writeFile(mod("introMod") / "_append" / "data" / "intro.txt", "appended");
    activate({"introMod"});
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "game\nappended");
    // The append file is rewritten after activation, without a new init. The next read must show
    // it, so neither the file's text nor the combined result may be kept.
    writeFile(mod("introMod") / "_append" / "data" / "intro.txt", "changed");
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "game\nchanged");
}

TEST_F(ModFirstLibraryTest, ListGivesModFilesThenTheGamesOwn) {
    writeFile(root / "game" / "assets" / "data" / "intro.txt", "game");
    writeFile(mod("introMod") / "data" / "intro.txt", "mod");
    writeFile(mod("introMod") / "extra.dat", "x");
    // A file under _merge changes another asset and is none itself, so it must not add to the
    // count below.
    writeFile(mod("introMod") / "_merge" / "data" / "intro.txt", "");
    activate({"introMod"});
    auto listed = Assets::getLibrary("default")->list();
    // Two mod files and one from the game. Names are not matched up across the prefix, so
    // intro.txt appears both as data/intro.txt and as assets/data/intro.txt.
    ASSERT_EQ(listed.size(), 3u);
    std::vector<std::string> mods(listed.begin(), listed.begin() + 2);
    // Only the first two entries are sorted: the order among mod files is open, but they have to
    // come before the game's entry.
    std::sort(mods.begin(), mods.end());
    EXPECT_EQ(mods, (std::vector<std::string>{"data/intro.txt", "extra.dat"}));
    EXPECT_EQ(listed[2], "assets/data/intro.txt");
    // A file of an unmapped extension passes every typed check; the texts do not pass for images.
    EXPECT_EQ(Assets::getLibrary("default")->list(AssetType::IMAGE), (std::vector<std::string>{"extra.dat"}));
}

TEST_F(ModFirstLibraryTest, ActivationsSwapTheDefaultLibraryAndKeepTheGames) {
    auto cached = rt::make<platform::display::BitmapData>(1, 1);
    // Before the first activation remembers the game's library, clearing leaves the cache.
    auto lime = rt::make<LimeBackend>();
    Assets::cache.setBitmapData("x", cached);
    lime->clearCache();
    EXPECT_TRUE(Assets::cache.hasBitmapData("x"));
    activate({"introMod"}, Framework::LIME);
    auto first = Assets::getLibrary("default");
    // The game's library is held by the mod library itself, as the same object and not as a copy.
    EXPECT_EQ(rt::cast<LimeModLibrary>(first)->fallback, game);
    Assets::cache.setBitmapData("x", cached);
    lime->clearCache();
    EXPECT_FALSE(Assets::cache.hasBitmapData("x"));
    activate({"other"}, Framework::LIME);
    EXPECT_NE(Assets::getLibrary("default"), first);
    // The second activation must remember the game's library again and not the first mod library;
    // otherwise mods that were switched off would still answer through the fallback.
    EXPECT_EQ(LimeBackend::defaultAssetLibrary, game);
    EXPECT_EQ(rt::cast<LimeModLibrary>(first)->fallback, nullptr);  // the first one was destroyed
    ModlayerAssets::library->destroy();
    // Destroying the active mod library puts the game's library back as the default, so the game
    // goes on without mods.
    EXPECT_EQ(Assets::getLibrary("default"), game);
}

TEST_F(ModFirstLibraryTest, FrameworksWithoutBackendsKeepTheActiveMods) {
    writeFile(mod("introMod") / "data" / "intro.txt", "mod");
    activate({"introMod"});
    // Since no framework was named, the choice is made by detection and announced as a notice.
    EXPECT_EQ(log.withCode("framework_autodetect"),
              (std::vector<std::string>{"NOTICE framework_autodetect (unknown):  going with OPENFL"}));
    log.lines.clear();
    auto active = ModlayerAssets::library;
    activate({"other"}, Framework::KHA);
    // The reports come in the order of the work: the folder of "other" was not created, then the
    // framework is named, and only then does the search for a backend fail. The missing folder
    // alone doesn't stop the activation.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"ERROR missing_mod (unknown): Could not find mod directory: \"" + mod("other").string() + "\"",
                                        "NOTICE framework_init (unknown):  user specified KHA",
                                        "ERROR failed_create_backend (unknown): could not create a backend for framework(KHA)!"}));
    EXPECT_EQ(ModlayerAssets::library, active);
    // The two fields differ after a failure: Modlayer::library shows the outcome of the last init,
    // while ModlayerAssets::library still holds the mods in use.
    EXPECT_EQ(Modlayer::library, nullptr);
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "mod");
}

namespace {

// A framework's own backend that breaks while the index is being built.
class BrokenBackend : public modlayer::backends::StubBackend {
    RT_CLASS(BrokenBackend)
public:
    // The failure is thrown from inside init. It must come out as a report with this text and not
    // escape to the caller.
    void clearCache() override { rt::fail("the framework's cache is locked"); }
};

}  // namespace

RT_REGISTER(BrokenBackend, "tests.BrokenBackend", modlayer::backends::StubBackend) {}

TEST_F(ModFirstLibraryTest, AnIndexThatCannotBeBuiltLeavesTheActiveMods) {
    writeFile(mod("introMod") / "data" / "intro.txt", "mod");
    activate({"introMod"});
    auto active = ModlayerAssets::library;
    log.lines.clear();
    auto p = params({"other"});
    p->framework = Framework::CUSTOM;
    // The backend is passed as a class, not as an object; init creates the instance itself. It is
    // used together with Framework::CUSTOM.
    p->customBackend = &BrokenBackend::staticClass();
    Modlayer::init(p);
    EXPECT_EQ(log.withCode("failed_create_library"),
              (std::vector<std::string>{"ERROR failed_create_library (unknown): the framework's cache is locked"}));
    // The old library has to stay until the new one is complete. Replacing it earlier would leave
    // the game with neither set of mods after this failure.
    EXPECT_EQ(ModlayerAssets::library, active);
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "mod");
    // CUSTOM without a class says so before it says there is no backend.
    log.lines.clear();
    p->customBackend = nullptr;
    Modlayer::init(p);
    // The same params are used again with only the class removed, so both reports come from that
    // one change.
    EXPECT_EQ(log.withCode("undefined_custom_backend").size(), 1u);
    EXPECT_EQ(log.withCode("failed_create_backend").size(), 1u);
}

TEST_F(ModFirstLibraryTest, WithoutAGameLibraryOnlyModsAnswer) {
    // Registering null takes away the game library that SetUp put there, so this activation finds
    // nothing to fall back on.
    Assets::registerLibrary("default", nullptr);
    writeFile(mod("introMod") / "data" / "intro.txt", "mod");
    activate({"introMod"});
    auto mods = rt::cast<LimeModLibrary>(Assets::getLibrary("default"));
    ASSERT_NE(mods, nullptr);
    EXPECT_FALSE(mods->hasFallback);
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "mod");
    // Without a fallback a miss ends in the mod library: false for the check, null for text and
    // null for bytes, with no failure raised.
    EXPECT_FALSE(mods->exists("assets/data/other.txt"));
    EXPECT_FALSE(mods->getText("assets/data/other.txt"));
    EXPECT_EQ(mods->getBytes("assets/data/other.txt"), nullptr);
    // Switched off with no game library to put back, the mod library does not stay behind.
    ModlayerAssets::library->destroy();
    EXPECT_EQ(Assets::getLibrary("default"), nullptr);
}
