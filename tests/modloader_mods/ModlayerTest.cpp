/*
 * Runs the loader on real folders and compares the metadata it returns, the reports it sends and
 * the text the asset registry then serves. SetUp stores "game" in the game's intro.txt; mods bring
 * their own text under the same path, so the content read back tells which folder won.
 * Modlayer::init changes process-wide state, so the order of calls inside a test matters: a later
 * activation takes the place of an earlier one. Reports pile up in the log across calls, and tests
 * that compare whole lists again clear it first.
 */
#include "modloader/fs/SysFileSystem.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "tests/modloader_mods/ModFolderFixture.h"

using modlayer::Modlayer;
using modlayer::ModlayerAssets;
using modlayer::ModMetadata;
using modtest::writeFile;
using platform::assets::Assets;
namespace stdfs = std::filesystem;

namespace {

class ModlayerTest : public modtest::ModFolderTest {
protected:
    void SetUp() override {
        ModFolderTest::SetUp();
        writeFile(root / "game" / "assets" / "data" / "intro.txt", "game");
        // Registered after the base SetUp, because that one both creates root and calls
        // Assets::reset.
        Assets::registerLibrary("default", rt::make<platform::assets::FolderAssetLibrary>((root / "game").string()));
    }
    // The versions go into the JSON text unescaped, so they must hold no quotes or backslashes.
    // The icon is written as well, so that a mod made here lacks neither of the two files that the
    // loader warns about.
    void writeMeta(const std::string& folder, const std::string& api, const std::string& version = "1.0.0") {
        writeFile(mod(folder) / "_modlayer_meta.json", "{\"api_version\":\"" + api + "\",\"mod_version\":\"" + version + "\"}");
        writeFile(mod(folder) / "_modlayer_icon.png", "icon");
    }
    // Keeps the order of the list it is given. A record without an id shows up as "(none)", so it
    // fails the comparison visibly and is not skipped.
    std::vector<std::string> ids(const std::vector<rt::Ref<ModMetadata>>& metas) {
        std::vector<std::string> found;
        for (auto& meta : metas) found.push_back(meta->id.value_or("(none)"));
        return found;
    }
};

}  // namespace

TEST_F(ModlayerTest, TheTitleScreensCallWithoutAModsFolder) {
    // The title screen's own call, from a folder with no mods: nothing to report to, nothing
    // listed, and every asset from the game.
    auto params = rt::make<modlayer::ModlayerInitParams>((root / "mods").string(), std::vector<std::string>{"introMod"});
    // The returned list holds the metadata of the folders, not a sign of success: it is empty
    // here, yet a library is installed and serves the game's files.
    EXPECT_TRUE(Modlayer::init(params).empty());
    ASSERT_NE(ModlayerAssets::library, nullptr);
    EXPECT_EQ(Modlayer::library, ModlayerAssets::library);
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "game");
    // With a callback the one report shows.
    Modlayer::init(this->params({"introMod"}));
    // The whole list is compared, so it also proves that the first call, made without a callback,
    // left nothing in this log. The second blank before "going" belongs to the message itself.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"ERROR missing_mod (unknown): Could not find mod directory: \"" + mod("introMod").string() + "\"",
                                        "NOTICE framework_autodetect (unknown):  going with OPENFL"}));
}

TEST_F(ModlayerTest, AFolderWithoutMetadataStillServesItsFiles) {
    writeFile(mod("introMod") / "data" / "intro.txt", "mod");
    auto params = this->params({"introMod"});
    EXPECT_TRUE(Modlayer::init(params).empty());
    // init writes the resolved folders back into the params object it was given, one optional path
    // for each requested name. The outer star opens the list, the inner one the optional.
    EXPECT_EQ(*(*params->dirs)[0], mod("introMod").string());
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "mod");
    // The metadata warning comes before the icon warning. Only these first two entries are pinned
    // down; later reports of the same call are left open.
    EXPECT_EQ(log.lines[0],
              "WARNING missing_meta (unknown): Could not find mod metadata file: \"" + mod("introMod").string() + "/_modlayer_meta.json\"");
    EXPECT_EQ(log.lines[1],
              "WARNING missing_icon (unknown): Could not find mod icon file: \"" + mod("introMod").string() + "/_modlayer_icon.png\"");
    // Switching to no folders puts the game's text back.
    Modlayer::init(this->params({}));
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "game");
}

TEST_F(ModlayerTest, VersionChecksReportButNeverKeepAModOut) {
    writeMeta("old", "1.2.0");
    writeMeta("early", "0.2.0");
    writeFile(mod("old") / "data" / "intro.txt", "old mod");
    struct Case {
        std::string folder, api;
        std::vector<std::string> reports;
    };
    // The mod's API version is held against the current one. 1.2.0 under 1.3.0 shares the major
    // and is silent; 1.2.0 under 2.0.0 differs in the major and gives an error; 0.2.0 under 0.3.0
    // gives just the pre-release warning. The id comes back in all three cases.
    for (auto& c : std::vector<Case>{
             {"old", "1.3.0", {}},
             {"old",
              "2.0.0",
              {"ERROR version_conflict_api (init): Mod \"old\" was built for incompatible API version 1.2.0, current API version is "
               "2.0.0"}},
             {"early",
              "0.3.0",
              {"WARNING version_prerelease_api (init): Modding API is in pre-release, some things might have changed!\nMod \"early\" was "
               "built for API "
               "version 0.2.0, current API version is 0.3.0"}},
         }) {
        log.lines.clear();
        auto params = this->params({c.folder});
        params->apiVersion = c.api;
        EXPECT_EQ(ids(Modlayer::init(params)), (std::vector<std::string>{c.folder})) << c.folder << " " << c.api;
        // Both kinds of report are joined into one list, so a case also fails when the kind it
        // does not expect turns up.
        auto versions = log.withCode("version_conflict_api");
        for (auto& line : log.withCode("version_prerelease_api")) versions.push_back(line);
        EXPECT_EQ(versions, c.reports) << c.folder << " " << c.api;
    }
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "game");  // "early" has no such file
    auto params = this->params({"old"});
    params->apiVersion = "2.0.0";
    Modlayer::init(params);
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "old mod");
    // An API version that does not parse ends the call before anything is read or replaced.
    log.lines.clear();
    // Kept so that the check below can compare identity: after the failed call the static must
    // still point to this very library, not to a new one with the same folders.
    auto active = ModlayerAssets::library;
    params = this->params({"old"});
    params->apiVersion = "1.0";
    EXPECT_TRUE(Modlayer::init(params).empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "ERROR parse_api_version (init): Error parsing api version: (SemanticVersion: needs major, minor, and "
                             "patch versions! :\"1.0\")"}));
    EXPECT_EQ(ModlayerAssets::library, active);
}

TEST_F(ModlayerTest, ModVersionPatternsByPosition) {
    writeMeta("a", "*.*.*", "1.4.0");
    writeMeta("b", "*.*.*", "2.0.0");
    writeMeta("c", "*.*.*", "0.1.0");
    auto params = this->params({"a", "b", "c"});
    // Patterns pair with folders by index, and there may be fewer of them. "a" at 1.4.0 satisfies
    // 1.2.0 (same major, higher minor). "x" does not parse, so it is reported and "b" is not
    // checked. "c" has no pattern. Hence no version_conflict_mod, and all three mods load.
    params->modVersions = rt::newList<std::optional<std::string>>({std::string("1.2.0"), std::string("x")});
    EXPECT_EQ(ids(Modlayer::init(params)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(
        log.withCode("param_mod_version"),
        (std::vector<std::string>{"ERROR param_mod_version (init): There was an error with one of the mod version patterns you provided: "
                                  "SemanticVersion: needs major, minor, and patch versions! :\"x\""}));
    EXPECT_TRUE(log.withCode("version_conflict_mod").empty());
    params = this->params({"b"});
    // "b" is at 2.0.0 and the pattern asks for major 1, which is a conflict. The report prints the
    // pattern in its stored form, where each wildcard is -1, so 1.*.* reads 1.-1.-1.
    params->modVersions = rt::newList<std::optional<std::string>>({std::string("1.*.*")});
    Modlayer::init(params);
    EXPECT_EQ(
        log.withCode("version_conflict_mod"),
        (std::vector<std::string>{
            "ERROR version_conflict_mod (init): Mod pack wants version 1.-1.-1 of mod(b), found incompatible version 2.0.0 instead"}));
}

TEST_F(ModlayerTest, MetadataRecords) {
    // Set directly because fromJsonStr is called here without an activation, so no params object
    // brings a callback along.
    Modlayer::onError = log.callback();
    auto minimal = ModMetadata::fromJsonStr(R"({"api_version":"0.1.0","mod_version":"1.0.0"})");
    ASSERT_NE(minimal, nullptr);
    // Fields absent from the JSON become empty strings, and absent metadata becomes an empty map,
    // not null, so callers can read them without a check.
    for (auto& text : {minimal->title, minimal->description, minimal->author, minimal->license, minimal->licenseRef}) EXPECT_EQ(text, "");
    EXPECT_EQ(minimal->metaData->size(), 0u);
    // Numbers are accepted where text is expected: the title 12 is read as "12" and the entry n as
    // "3".
    auto full = ModMetadata::fromJsonStr(R"({"title":12,"api_version":"1.0.0-beta","mod_version":"*.*.*","metadata":{"a":"b","n":3}})");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->title, "12");
    EXPECT_EQ(full->metaData->get("a").str(), "b");
    EXPECT_EQ(full->metaData->get("n").str(), "3");
    // Written again, versions take their effective form.
    std::string written = full->toJsonStr();
    // Searching for single parts leaves the order of the fields open. The title part also fixes
    // the indentation of four blanks, and the wildcards of "*.*.*" come out as "-1.-1.-1".
    for (auto part : {"\n    \"title\": \"12\"", "\"api_version\": \"1.0.0-beta\"", "\"mod_version\": \"-1.-1.-1\"", "\"n\": \"3\""})
        EXPECT_NE(written.find(part), std::string::npos) << part << " in " << written;

    const std::string empty = R"({"api_version":"","mod_version":""})";
    // Both versions are unusable, yet one report is expected: the API version is read first, and
    // its failure ends the parse with null.
    EXPECT_EQ(ModMetadata::fromJsonStr(empty), nullptr);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"ERROR parse_mod_api_version (unknown): Error parsing api version: (SemanticVersion: string is "
                                        "empty!) _modlayer_meta.json was : " +
                                        empty}));
    // Text that is no JSON is reported; it does not stop the loader.
    log.lines.clear();
    EXPECT_EQ(ModMetadata::fromJsonStr("{ title: oops"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with position 0 tests for a prefix. The text between this prefix and the closing part
    // checked next comes from the JSON parser and is not pinned down.
    EXPECT_EQ(log.lines[0].rfind("ERROR parse_mod_meta (unknown): Error parsing mod metadata: (", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(") _modlayer_meta.json was : { title: oops"), std::string::npos);
}

TEST_F(ModlayerTest, BrokenMetadataCountsAsNoneAndTheFolderServes) {
    writeFile(mod("broken") / "_modlayer_meta.json", "{ not json");
    writeFile(mod("broken") / "data" / "intro.txt", "broken mod");
    // The parse yields no record, so the returned list stays empty although the folder is mounted.
    EXPECT_TRUE(Modlayer::init(params({"broken"})).empty());
    EXPECT_EQ(log.withCode("parse_mod_meta").size(), 1u);
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "broken mod");
}

TEST_F(ModlayerTest, PackTexts) {
    struct Case {
        std::optional<std::string> text;
        std::vector<std::string> mods, versions;
    };
    // Entries split at commas, then at a single colon into name and version; an entry without a
    // version gets "*.*.*". With two colons, as in "a:1:2", the entire entry is the name. Nothing
    // is trimmed, so " b" keeps its blank and "x\n" its line break. Mods and versions are parallel
    // lists: index i in one belongs to index i in the other.
    for (auto& c : std::vector<Case>{{"coolmod:1.0.0,othermod", {"coolmod", "othermod"}, {"1.0.0", "*.*.*"}},
                                     {"a:1:2", {"a:1:2"}, {"*.*.*"}},
                                     {"a:1.0.0, b:1.0.0", {"a", " b"}, {"1.0.0", "1.0.0"}},
                                     {"x\n", {"x\n"}, {"*.*.*"}},
                                     {"", {""}, {"*.*.*"}}}) {
        auto pack = Modlayer::getModPack(c.text);
        EXPECT_EQ(pack->mods, c.mods) << *c.text;
        EXPECT_EQ(pack->versions, c.versions) << *c.text;
    }
    // No text gives no pack at all, which differs from the empty text above: that one gives a pack
    // with one entry.
    EXPECT_EQ(Modlayer::getModPack(std::nullopt), nullptr);
}

TEST_F(ModlayerTest, APackLoadsItsFoldersAndOneThatListsItselfExpandsOnce) {
    writeMeta("pack", "1.0.0");
    writeFile(mod("pack") / "_modlayer_pack.txt", "pack,extra");
    writeFile(mod("extra") / "data" / "intro.txt", "from the pack");
    auto result = Modlayer::init(params({"pack"}));
    // "extra" has no metadata file, so only "pack" is returned, though both folders are mounted.
    ASSERT_EQ(ids(result), (std::vector<std::string>{"pack"}));
    EXPECT_TRUE(result[0]->isModPack);
    EXPECT_EQ(result[0]->modPack->mods, (std::vector<std::string>{"pack", "extra"}));
    // The expanded list has the pack's own folder once, ahead of the folder it names, even though
    // the pack text lists "pack" again.
    EXPECT_EQ(*ModlayerAssets::library->dirs, (std::vector<std::optional<std::string>>{mod("pack").string(), mod("extra").string()}));
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "from the pack");
    // Two packs that list each other also end.
    writeFile(mod("ping") / "_modlayer_pack.txt", "pong");
    writeFile(mod("pong") / "_modlayer_pack.txt", "ping");
    Modlayer::init(params({"ping"}));
    // Reaching this line is the real check: an expansion that kept following ping to pong and back
    // would never return.
    EXPECT_NE(ModlayerAssets::library, nullptr);
}

TEST_F(ModlayerTest, ScanReadsTheFoldersUnderARoot) {
    writeMeta("one", "1.0.0");
    writeMeta("two", "2.0.0");
    stdfs::create_directories(mod("plain"));
    writeFile(root / "mods" / "loose.txt", "");
    auto found = ids(Modlayer::scan((root / "mods").string(), std::string("1.0.0"), log.callback()));
    // Directory iteration has no fixed order, so the ids are sorted before they are compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"one", "two"}));
    // A conflict is reported but does not drop the mod: "two" is in the list above as well.
    EXPECT_EQ(log.withCode("version_conflict_api"),
              (std::vector<std::string>{"ERROR version_conflict_api (scan): Mod \"two\" was built for "
                                        "incompatible API version 2.0.0, current API version is 1.0.0"}));
    // The one report is for "plain". The file loose.txt is not a folder and adds none.
    EXPECT_EQ(log.withCode("missing_meta").size(), 1u);
    log.lines.clear();
    EXPECT_TRUE(Modlayer::scan((root / "mods").string(), std::string(""), log.callback()).empty());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"ERROR parse_api_version (scan): Error parsing api version: (SemanticVersion: string is empty!)"}));
    // Scanning installs nothing; the pointer is still null as SetUp left it.
    EXPECT_EQ(ModlayerAssets::library, nullptr);
    // A root that does not exist gives an empty list and no exception, here with neither a version
    // nor a callback passed.
    EXPECT_TRUE(Modlayer::scan((root / "nothing").string()).empty());
}

TEST_F(ModlayerTest, FolderNamesNeverLeadOutOfTheModRoot) {
    writeFile(root / "outside" / "data" / "intro.txt", "outside");
    // This writes to mods/outside, inside the mod root, not to the folder made one line earlier. A
    // loader that cut "../outside" down to its last part would find this metadata, and the empty
    // result expected below would fail.
    writeMeta("outside", "1.0.0");
    stdfs::create_directories(root / "mods");
    stdfs::create_directory_symlink(root / "outside", mod("linked"));
    // Five ways to leave the root: a parent step, the same with a backslash, a symlink, an
    // absolute path, and a parent step behind a subfolder. Each one must be reported.
    auto params = this->params({"../outside", "..\\outside", "linked", (root / "outside").string(), "sub/../../outside"});
    EXPECT_TRUE(Modlayer::init(params).empty());
    EXPECT_EQ(log.withCode("unsafe_mod_path").size(), 5u);
    // A refused name keeps its place in dirs as an empty optional, so positions still match the
    // request. The message reads *dir only when the expectation fails, that is, when there is a
    // value.
    for (auto& dir : *params->dirs) EXPECT_FALSE(dir) << *dir;
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "game");
    // A link that stays inside the root is a folder like any other.
    writeFile(mod("real") / "data" / "intro.txt", "real");
    // What counts is where the link leads, not that it is one: this target lies inside mods.
    stdfs::create_directory_symlink(mod("real"), mod("alias"));
    Modlayer::init(this->params({"alias"}));
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "real");
}

TEST_F(ModlayerTest, ReportsGoToTheLastInstalledCallbackOnly) {
    Modlayer::init(params({"missing"}));
    EXPECT_FALSE(log.lines.empty());
    log.lines.clear();
    auto silent = params({"missing"});
    // A null callback is installed like any other and replaces the former one, so both init and
    // the direct error call below stay silent.
    silent->errorCallback = nullptr;
    Modlayer::init(silent);
    Modlayer::error("x", "y");
    EXPECT_TRUE(log.lines.empty());
    Modlayer::onError = log.callback();
    Modlayer::warning("code", "message");
    Modlayer::notice("code", "message", std::string("init"));
    // Without an origin argument the report says "unknown".
    EXPECT_EQ(log.lines, (std::vector<std::string>{"WARNING code (unknown): message", "NOTICE code (init): message"}));
}

TEST_F(ModlayerTest, SmallStatics) {
    // Before any activation there is no library to ask, and the list is empty, not an error.
    EXPECT_TRUE(Modlayer::listModFiles().empty());
    EXPECT_EQ(Modlayer::getDefaultIgnoreList(), (std::vector<std::string>{"_modlayer_meta.json", "_modlayer_icon.png", "_modlayer_pack.txt",
                                                                          "ASSET_LICENSE.txt", "CODE_LICENSE.txt", "LICENSE.txt"}));
    EXPECT_NE(Modlayer::getFileSystem(), nullptr);
    writeFile(mod("a") / "images" / "x.png", "");
    Modlayer::init(params({"a"}));
    // Paths are relative to the mod folder, without its name and without the "assets/" prefix used
    // for lookups.
    EXPECT_EQ(Modlayer::listModFiles(), (std::vector<std::string>{"images/x.png"}));
}
