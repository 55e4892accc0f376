// Asset ids: libraries, the level and shared look-up, song folders, and the text helpers.
#include <gtest/gtest.h>

#include <set>

#include "ScreenTestSupport.h"
#include "engine/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "source/app/Paths.h"
#include "source/util/CoolUtil.h"

using platform::assets::Assets;
using platform::assets::AssetType;
using screentest::MemoryLibrary;

namespace {

// Registers the plain tree and "shared" but leaves "week2" out, so a test can choose the moment
// the level's library counts as loaded. The registry keeps the same objects the fixture refers to,
// so paths added to them later are found too.
struct Libraries : ::testing::Test {
    rt::Ref<MemoryLibrary> plain = rt::make<MemoryLibrary>();
    rt::Ref<MemoryLibrary> shared = rt::make<MemoryLibrary>();
    rt::Ref<MemoryLibrary> week2 = rt::make<MemoryLibrary>();
    void SetUp() override {
        Assets::reset();
        Paths::currentLevel.reset();
        Assets::registerLibrary("default", plain);
        Assets::registerLibrary("shared", shared);
    }
    void TearDown() override {
        // The level is a static that changes how ids without a library resolve; left set, it would
        // alter the paths expected by tests outside this fixture.
        Paths::currentLevel.reset();
        Assets::reset();
    }
};

}  // namespace

TEST_F(Libraries, AGivenLibraryIsUsedUncheckedAndPreloadAndDefaultAreThePlainTree) {
    struct Case {
        std::optional<std::string> library;
        const char* expected;
    } cases[] = {
        {"preload", "assets/images/bg.png"},
        {"default", "assets/images/bg.png"},
        {"shared", "shared:assets/shared/images/bg.png"},
        {"week1", "week1:assets/week1/images/bg.png"},
    };
    // A level is set to show that a named library wins over it.
    Paths::currentLevel = "week2";
    // "week1" is not registered and no library holds bg.png, yet the ids come back whole: naming a
    // library skips the look-up. "preload" and "default" give the path with no library prefix.
    for (const auto& c : cases) EXPECT_EQ(Paths::getPath("images/bg.png", AssetType::IMAGE, c.library), c.expected) << *c.library;
    EXPECT_EQ(Paths::getLibraryPath("x.txt"), "assets/x.txt");
}

// Runs one table twice, before and after the level's library is registered. For "both" the answer
// moves from shared to week2; the other rows stay as they were. The plain path is the last resort
// and is returned even when no file is there, as "nowhere" shows.
TEST_F(Libraries, WithALevelTheLevelComesFirstThenSharedThenThePlainTree) {
    week2->types["assets/week2/images/both.png"] = AssetType::IMAGE;
    shared->types["assets/shared/images/both.png"] = AssetType::IMAGE;
    shared->types["assets/shared/images/sharedOnly.png"] = AssetType::IMAGE;
    shared->types["assets/shared/images/text.png"] = AssetType::TEXT;
    struct Case {
        const char* key;
        const char* withLevel;
        const char* levelNotLoaded;
    } cases[] = {
        {"both", "week2:assets/week2/images/both.png", "shared:assets/shared/images/both.png"},
        {"sharedOnly", "shared:assets/shared/images/sharedOnly.png", "shared:assets/shared/images/sharedOnly.png"},
        {"nowhere", "assets/images/nowhere.png", "assets/images/nowhere.png"},
        // The type takes part in the check: a text of that name is not the image.
        {"text", "assets/images/text.png", "assets/images/text.png"},
    };
    // The name is lower-cased on the way in, so "Week2" matches the library "week2".
    Paths::setCurrentLevel("Week2");
    EXPECT_EQ(Paths::currentLevel, "week2");
    for (const auto& c : cases) EXPECT_EQ(Paths::image(c.key), c.levelNotLoaded) << c.key;
    // From here on the look-up can ask week2; before this the level was set but had no library,
    // and the search went on to shared.
    Assets::registerLibrary("week2", week2);
    for (const auto& c : cases) EXPECT_EQ(Paths::image(c.key), c.withLevel) << c.key;
}

// Until the loading step sets a level, an id without a library is the bare "assets/" path,
// even for a file that only "shared" holds.
TEST_F(Libraries, WithoutALevelEveryIdIsTheBarePath) {
    shared->types["assets/shared/images/sharedOnly.png"] = AssetType::IMAGE;
    EXPECT_EQ(Paths::image("sharedOnly"), "assets/images/sharedOnly.png");
    EXPECT_EQ(Paths::image("nowhere"), "assets/images/nowhere.png");
    // Setting the level is enough to turn the look-up on. week2 itself is not registered, yet
    // shared is now searched.
    Paths::setCurrentLevel("week2");
    EXPECT_EQ(Paths::image("sharedOnly"), "shared:assets/shared/images/sharedOnly.png");
}

// No level is set, so the ids are bare paths and show just the folder and the extension. luaImage
// lies in the data folder beside the scripts, and file() adds neither a kind folder nor an
// extension.
TEST_F(Libraries, EachKindHasItsFolderAndExtension) {
    struct Case {
        std::string id, expected;
    } cases[] = {
        {Paths::txt("introText"), "assets/data/introText.txt"},
        {Paths::xml("a"), "assets/data/a.xml"},
        {Paths::json("bopeebo/bopeebo"), "assets/data/bopeebo/bopeebo.json"},
        {Paths::lua("m"), "assets/data/m.lua"},
        {Paths::luaImage("m"), "assets/data/m.png"},
        {Paths::file("images/x.xml"), "assets/images/x.xml"},
        {Paths::sound("confirmMenu"), "assets/sounds/confirmMenu.ogg"},
        {Paths::music("freakyMenu"), "assets/music/freakyMenu.ogg"},
        {Paths::font("comic.ttf"), "assets/fonts/comic.ttf"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.id, c.expected);
}

// No fixture is needed, as song ids are put together without asking a library. "Dad Battle" is
// lower-cased and its space becomes a dash, giving "dad-battle", which is renamed to "vivuririr";
// "Dad-Battle" ends up in the same place. Each space gives its own dash, so two in a row give
// "two--spaces".
TEST(SongFolders, TitlesBecomeFoldersWithTwoRenamedSongs) {
    struct Case {
        const char* title;
        const char* inst;
        const char* voices;
    } cases[] = {
        {"Philly Nice", "songs:assets/songs/philly/Inst.ogg", "songs:assets/songs/philly/Voices.ogg"},
        {"Dad Battle", "songs:assets/songs/vivuririr/Inst.ogg", "songs:assets/songs/vivuririr/Voices.ogg"},
        {"Dad-Battle", "songs:assets/songs/vivuririr/Inst.ogg", "songs:assets/songs/vivuririr/Voices.ogg"},
        {"Bopeebo", "songs:assets/songs/bopeebo/Inst.ogg", "songs:assets/songs/bopeebo/Voices.ogg"},
        {"Two  Spaces", "songs:assets/songs/two--spaces/Inst.ogg", "songs:assets/songs/two--spaces/Voices.ogg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Paths::inst(c.title), c.inst) << c.title;
        EXPECT_EQ(Paths::voices(c.title), c.voices) << c.title;
    }
}

TEST(SoundRandom, DrawsOnlyFromTheRangeBothEndsIncluded) {
    // There is no game here to set up the generator, so the test makes one.
    zazovu::FlxG::random = rt::make<zazovu::math::FlxRandom>();
    std::set<std::string> seen;
    // The set drops repeats, and 200 draws from two values make it practically certain that both
    // turn up. A draw outside 1 to 2 would add a third entry and fail the check.
    for (int i = 0; i < 200; ++i) seen.insert(Paths::soundRandom("thunder_", 1, 2));
    EXPECT_EQ(seen, (std::set<std::string>{"assets/sounds/thunder_1.ogg", "assets/sounds/thunder_2.ogg"}));
    // With equal ends the range holds one value, so the result is fixed.
    EXPECT_EQ(Paths::soundRandom("x", 3, 3), "assets/sounds/x3.ogg");
}

// The two halves of an atlas are looked up one by one: the picture is found in the level's
// library, while its description, missing from week2 and shared, falls through to the plain tree.
// Neither look-up may assume the other's library.
TEST_F(Libraries, AnAtlasPairsAPictureAndADescriptionFoundApart) {
    week2->types["assets/week2/images/pair.png"] = AssetType::IMAGE;
    plain->addText("assets/images/pair.xml",
                   R"(<TextureAtlas imagePath="pair.png"><SubTexture name="a0000" x="0" y="0" width="1" height="1"/></TextureAtlas>)");
    Assets::registerLibrary("week2", week2);
    Paths::currentLevel = "week2";
    EXPECT_EQ(Paths::image("pair"), "week2:assets/week2/images/pair.png");
    EXPECT_EQ(Paths::file("images/pair.xml"), "assets/images/pair.xml");
    // Nothing to read without either half.
    EXPECT_EQ(Paths::getSparrowAtlas("missing"), nullptr);
}

// The whole text is trimmed first, then split at "\n", then each line is trimmed. "\n a \r\n\r\nb
// \n" becomes "a \r", "\r" and "b", and so "a", "" and "b": blank lines at the ends vanish, those
// inside stay. A carriage return and the vertical tab \x0b count as blanks.
TEST(CoolUtil, LinesAreTrimmedAndInnerBlankLinesKept) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"\n a \r\n\r\nb \n", {"a", "", "b"}},
        {"one", {"one"}},
        {"\t x\t\n\n\n y \x0b", {"x", "", "", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CoolUtil::coolStringFile(c.text), c.lines) << c.text;

    // This test has no fixture, so it resets the registry itself before and after use.
    Assets::reset();
    auto plain = rt::make<MemoryLibrary>();
    plain->addText("assets/data/list.txt", "\n a \r\n\r\nb \n");
    Assets::registerLibrary("default", plain);
    EXPECT_EQ(CoolUtil::coolTextFile("assets/data/list.txt"), (std::vector<std::string>{"a", "", "b"}));
    // A file that is not there reads as an empty list.
    EXPECT_TRUE(CoolUtil::coolTextFile("assets/data/none.txt").empty());
    Assets::reset();
}

// numberArray takes the end first and the start second, which is 0 if left out. The end is
// excluded, so (7, 5) gives 5 and 6, and a start at or past the end gives an empty list instead of
// counting down.
TEST(CoolUtil, NumbersAndDifficulties) {
    EXPECT_EQ(CoolUtil::numberArray(4), (std::vector<rt::Int>{0, 1, 2, 3}));
    EXPECT_TRUE(CoolUtil::numberArray(3, 3).empty());
    EXPECT_TRUE(CoolUtil::numberArray(2, 5).empty());
    EXPECT_EQ(CoolUtil::numberArray(7, 5), (std::vector<rt::Int>{5, 6}));
    struct Case {
        rt::Int index;
        std::optional<std::string> name;
    } cases[] = {{0, "Easy"}, {2, "Hard"}, {3, std::nullopt}, {-1, std::nullopt}};
    // An index outside the list, at either end, gives no name and does not fail.
    for (const auto& c : cases) EXPECT_EQ(CoolUtil::difficultyFromInt(c.index), c.name) << c.index;
}
