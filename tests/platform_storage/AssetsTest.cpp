/*
 * Runs the asset system over real files in a temporary folder, from manifest text through to
 * decoded text, bitmaps and fonts. AssetManifest turns JSON into a description,
 * AssetLibrary::fromManifest builds a library from it, and the static Assets class finds libraries
 * by the name in front of an id such as "week1:images/x.png". The tests that read assets write the
 * files first, then register a library or a manifest path, and then ask for the assets. Assets
 * keeps its libraries, paths and cache in static state, so the fixture resets it around each test
 * and gathers trace lines to show which failures were reported without an exception.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/assets/Preloader.h"
#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"
#include "platform/image/PngWriter.h"
#include "platform/log/Trace.h"
#include "platform/text/Font.h"
#include "runtime/Serializer.h"
#include "tests/support/Failures.h"

using namespace platform::assets;
namespace fs = std::filesystem;
using testsupport::failureOf;

namespace {

// The parent folders are made first because an output stream does not create them. The stream is a
// temporary that closes at the end of its statement, so the file is complete on disk when this
// returns, and a second call for the same path replaces the text.
void writeAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test its own folder, an empty Assets and a private list of trace lines. The sink
// found at the start is kept so that it can be put back.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/tunevale-assets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        Assets::reset();
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed; TearDown does that first.
        previousSink = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        platform::log::setTraceSink(previousSink);
        Assets::reset();
        fs::remove_all(root);
    }
    // A 2×1 PNG: opaque red, then half-transparent blue.
    void writeImage(const fs::path& path) {
        // writePng is given a file path in a folder that may not exist yet, so the folder is made
        // here.
        fs::create_directories(path.parent_path());
        const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 128};
        // A fatal assertion inside a helper returns from the helper only. The calling test is
        // marked as failed but carries on.
        ASSERT_TRUE(platform::image::writePng(path.string(), 2, 1, rgba));
    }
    fs::path root;
    std::vector<std::string> traces;
    platform::log::TraceSink previousSink;
};

}  // namespace

// Covers the fields of a manifest, the two ways its asset list can be stored, and the entries a
// library makes from that list.
TEST_F(AssetsTest, ManifestFieldsAndBothAssetForms) {
    auto plain = AssetManifest::parse(R"({"name":"week1","libraryType":null,"libraryArgs":["a","b"],"rootPath":"data",
        "assets":[{"path":"images/x.png","type":"IMAGE","size":12,"preload":true},{"id":"t","path":"t.txt","type":"TEXT","className":"__ASSET__t"}]})",
                                      "assets");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name, std::optional<std::string>("week1"));
    EXPECT_EQ(plain->libraryType, std::nullopt);
    EXPECT_EQ(plain->libraryArgs, (std::vector<std::string>{"a", "b"}));
    // The manifest's own root "data" is joined below the root given to parse, "assets".
    EXPECT_EQ(plain->rootPath, "assets/data");
    // A manifest without "version" reports 0, and its list is plain JSON.
    EXPECT_EQ(plain->version, 0);
    ASSERT_EQ(plain->assets.arr()->size(), 2u);

    // Version 2 carries the same list as serialization text.
    std::string listText = rt::Serializer::run(plain->assets);
    // The serialized list can stand between JSON quotes as it is, because no string in it holds a
    // quote or a backslash.
    std::string v2 = R"({"name":"week1","version":2,"rootPath":"","assets":")" + listText + "\"}";
    auto older = AssetManifest::parse(v2, "assets");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->version, 2);
    EXPECT_EQ(older->rootPath, "assets");  // an empty own root leaves the given one
    // Writing the list out again gives the same text, so both forms end in the same values in the
    // same field order.
    EXPECT_EQ(rt::Serializer::run(older->assets), listText);

    auto library = AssetLibrary::fromManifest(plain);
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->exists("images/x.png"));  // no "id": the path is the id
    // Three parts are joined here: the given root "assets", the manifest's "data" and the entry's
    // own path.
    EXPECT_EQ(library->getPath("images/x.png"), "assets/data/images/x.png");
    auto* entry = library->findEntry("images/x.png");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->size, 12);
    EXPECT_TRUE(entry->preload);
    // An entry that states no "size" counts as 100, so the total used for progress is not zero for
    // it.
    EXPECT_EQ(library->findEntry("t")->size, 100);
    EXPECT_EQ(library->findEntry("t")->className, "__ASSET__t");
    // Only the first entry sets "preload"; "t" leaves it out and is not in the list.
    EXPECT_EQ(library->preloadIds(), std::vector<std::string>{"images/x.png"});

    // Empty text means there is no manifest and gives null, while text that is present but broken
    // fails, as the next test shows.
    EXPECT_EQ(AssetManifest::parse("", "assets"), nullptr);
    // With an empty given root the manifest's own root stands alone, without a leading separator:
    // "own" stays "own".
    EXPECT_EQ(AssetManifest::parse(R"({"assets":[]})", "")->rootPath, "");
    EXPECT_EQ(AssetManifest::parse(R"({"rootPath":"own"})", "")->rootPath, "own");
}

// Each text breaks one rule, and the failure has to say which one.
TEST_F(AssetsTest, BrokenManifestsFailWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The two version 2 texts fail inside the serialized list: "y5:abc" promises five characters
    // and has three, and "cy4:Evilg" names a class that cannot be resolved. Both reasons must come
    // through in the manifest's own message.
    std::vector<Case> cases = {
        {"{", "not JSON"},
        {"[1]", "not a JSON object"},
        {R"({"libraryType":"system.io.Process"})", "unknown library type \"system.io.Process\""},
        {R"({"assets":{}})", "\"assets\" must be a list"},
        {R"({"assets":[3]})", "asset 0 is not an object"},
        {R"({"assets":[{"path":"a","type":"VIDEO"}]})", "unknown type \"VIDEO\""},
        {R"({"assets":[{"size":3}]})", "neither \"id\" nor \"path\""},
        {R"({"assets":[{"path":"a","pathGroup":"b"}]})", "\"pathGroup\" must be a list"},
        {R"({"version":2,"assets":"y5:abc"})", "Invalid string length"},
        {R"({"version":2,"assets":"cy4:Evilg"})", "Class not found Evil"},
        {R"({"version":"2"})", "\"version\" must be a number"},
        {R"({"libraryArgs":[1]})", "\"libraryArgs\" must hold strings"},
    };
    for (auto& c : cases) {
        std::string message = failureOf([&] { AssetManifest::parse(c.text, "r"); });
        // Only part of the message is compared, so it may say more around the reason, such as
        // which asset was meant.
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.text << " gave: " << message;
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix check.
        EXPECT_EQ(message.rfind("invalid asset manifest: ", 0), 0u) << message;
    }
}

// A listed path may not lead out of the library's root, whether by "..", by an absolute path or
// through one member of a path group.
TEST_F(AssetsTest, ManifestAssetPathsStayInsideTheLibrary) {
    // This file really exists, so a refusal below cannot be mistaken for a missing file.
    writeAll(root / "outside.txt", "not an asset");
    // The folder name "a..b" holds two dots without being a step upwards. A check that merely
    // searched for ".." would wrongly refuse it.
    writeAll(root / "mods" / "m" / "inside" / "a..b" / "x.txt", "x");
    struct Case {
        std::string entry;
        bool refused;
    };
    // The library root is mods/m, so "../../outside.txt" would reach the file written above. In
    // "a/../../../outside.txt" the first ".." only cancels "a" and the other two climb to the same
    // place. "..hidden/x" is an ordinary name and is accepted although no such file exists, since
    // it is not marked for preloading.
    for (auto& c :
         {Case{R"({"path":"../../outside.txt","type":"TEXT","preload":true})", true}, Case{R"({"path":"a/../../../outside.txt"})", true},
          Case{R"({"path":".."})", true}, Case{R"({"path":")" + (root / "outside.txt").string() + R"("})", true},
          Case{R"({"id":"x","pathGroup":["inside/a..b/x.txt","../../outside.txt"]})", true},
          Case{R"({"path":"inside/a..b/x.txt","type":"TEXT","preload":true})", false}, Case{R"({"path":"..hidden/x"})", false}}) {
        // The one manifest file is rewritten for each case, and its root ".." is taken from the
        // manifest's folder, which leads to mods/m.
        writeAll(root / "mods" / "m" / "manifest" / "m.json", R"({"rootPath":"..","assets":[)" + c.entry + "]}");
        // Parsing, building and loading all run inside the guarded call, so a refusal counts at
        // whichever step it is raised. The fatal assertion returns from this lambda only.
        std::string message = failureOf([&] {
            auto library = AssetLibrary::fromManifest(AssetManifest::fromFile((root / "mods" / "m" / "manifest" / "m.json").string()));
            ASSERT_TRUE(library) << c.entry;
            library->load();
        });
        if (c.refused) {
            // Each manifest lists one asset, so the index is 0 even where the bad path is the
            // second member of a group.
            EXPECT_NE(message.find("asset 0: path \""), std::string::npos) << c.entry << " gave: " << message;
            EXPECT_NE(message.find("\" leaves the library"), std::string::npos) << c.entry << " gave: " << message;
            EXPECT_NE(message.find("m.json"), std::string::npos) << message;
        } else {
            // An accepted entry has to get through load() as well, which for the preloaded one
            // includes reading the file.
            EXPECT_EQ(message, testsupport::noFailure) << c.entry;
        }
    }
    // The manifest's own root may climb ("..", above); what it lists is read below that root.
    writeAll(root / "mods" / "m" / "manifest" / "m.json", R"({"rootPath":"..","assets":[{"path":"inside/a..b/x.txt","type":"TEXT"}]})");
    auto library = AssetLibrary::fromManifest(AssetManifest::fromFile((root / "mods" / "m" / "manifest" / "m.json").string()));
    ASSERT_TRUE(library);
    // The text is read although load() was not called on this library.
    EXPECT_EQ(library->getText("inside/a..b/x.txt"), std::optional<std::string>("x"));
}

// A manifest may name its own library type if a factory was registered under that name; an
// unregistered name fails, as "system.io.Process" does above.
TEST_F(AssetsTest, RegisteredLibraryTypesOnly) {
    // Being static, it can be used by the lambda without a capture and stays valid for as long as
    // the registered factory is kept.
    static std::vector<std::string> seenArgs;
    AssetLibrary::registerLibraryType("test.PackedLibrary", [](const std::vector<std::string>& args) {
        seenArgs = args;
        return rt::make<FolderAssetLibrary>(args.empty() ? "" : args[0]);
    });
    auto manifest = AssetManifest::parse(R"({"libraryType":"test.PackedLibrary","libraryArgs":["packs/one"]})", "");
    auto library = AssetLibrary::fromManifest(manifest);
    // The cast gives null for any other type, so this shows that the factory's object was returned
    // and not a plain AssetLibrary.
    ASSERT_TRUE(rt::cast<FolderAssetLibrary>(library));
    EXPECT_EQ(seenArgs, std::vector<std::string>{"packs/one"});
}

// Covers where a manifest file's paths start from, how a bundle folder is opened, and which bad
// files give null instead of failing.
TEST_F(AssetsTest, ManifestFilesBundlesAndMissingOnes) {
    // The root is relative to the folder of the manifest file: manifest/../week1 is the week1
    // folder written next.
    writeAll(root / "manifest" / "week1.json", R"({"name":"week1","rootPath":"../week1","assets":[{"path":"data/a.txt","type":"TEXT"}]})");
    writeAll(root / "week1" / "data" / "a.txt", "hello");
    // A bundle is a folder with its manifest in library.json. No root is given, so "b.txt" is read
    // from the bundle folder itself.
    writeAll(root / "pack.bundle" / "library.json", R"({"assets":[{"id":"b","path":"b.txt","type":"TEXT"}]})");
    writeAll(root / "pack.bundle" / "b.txt", "inside");
    writeAll(root / "manifest" / "empty.json", "");

    auto week1 = AssetLibrary::fromManifest(AssetManifest::fromFile((root / "manifest" / "week1.json").string()));
    ASSERT_TRUE(week1);
    EXPECT_EQ(week1->getText("data/a.txt"), std::optional<std::string>("hello"));
    auto bundle = AssetLibrary::fromManifest(AssetManifest::fromFile((root / "pack.bundle").string()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->getText("b"), std::optional<std::string>("inside"));
    // A missing file and an empty one both give null, so a caller has to test the result before
    // use.
    EXPECT_EQ(AssetManifest::fromFile((root / "manifest" / "missing.json").string()), nullptr);
    EXPECT_EQ(AssetManifest::fromFile((root / "manifest" / "empty.json").string()), nullptr);
    writeAll(root / "manifest" / "bad.json", "{oops");
    // Broken JSON fails instead, and the message must name the file, as the text alone would not
    // tell which manifest is meant.
    std::string message = failureOf([&] { AssetManifest::fromFile((root / "manifest" / "bad.json").string()); });
    EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
}

// Follows ids through every step: splitting, finding the library, the type check, reading, the
// bitmap cache and listing.
TEST_F(AssetsTest, IdsNameLibraryAndPath) {
    EXPECT_EQ(Assets::splitId("week1:images/x.png"), (std::pair<std::string, std::string>{"week1", "images/x.png"}));
    // An id without a colon belongs to the library called "default".
    EXPECT_EQ(Assets::splitId("images/x.png"), (std::pair<std::string, std::string>{"default", "images/x.png"}));

    writeImage(root / "w1" / "images" / "x.png");
    writeAll(root / "w1" / "data" / "map.csv", "1,2\n3,4");
    writeAll(root / "def" / "notes.txt", "default text");
    writeAll(root / "w1" / "sounds" / "hit.ogg", "not really ogg");
    writeAll(root / "manifest" / "week1.json", R"({"rootPath":"../w1","assets":[
        {"path":"images/x.png","type":"IMAGE"},{"path":"data/map.csv","type":"TEXT"},{"path":"sounds/hit.ogg","type":"SOUND"},
        {"path":"images/gone.png","type":"IMAGE"}]})");
    writeAll(root / "manifest" / "default.json", R"({"rootPath":"../def","assets":[{"path":"notes.txt","type":"TEXT"}]})");
    // This only records where the manifest is; loadLibrary reads it when asked for the name.
    Assets::libraryPaths["week1"] = (root / "manifest" / "week1.json").string();
    Assets::libraryPaths["default"] = (root / "manifest" / "default.json").string();
    ASSERT_TRUE(Assets::loadLibrary("week1"));
    ASSERT_TRUE(Assets::loadLibrary("default"));

    struct Case {
        const char* id;
        std::optional<AssetType> type;
        bool exists;
    };
    // An asset answers to its listed type and to some wider ones: an IMAGE also counts as BINARY
    // but not as TEXT, and a SOUND also as MUSIC. "images/x.png" without a prefix is sought in
    // "default" and so is not found, although week1 has it.
    for (auto c : {Case{"week1:images/x.png", std::nullopt, true}, Case{"week1:images/x.png", AssetType::IMAGE, true},
                   Case{"week1:images/x.png", AssetType::BINARY, true}, Case{"week1:images/x.png", AssetType::TEXT, false},
                   Case{"week1:sounds/hit.ogg", AssetType::MUSIC, true}, Case{"week1:images/y.png", std::nullopt, false},
                   Case{"images/x.png", std::nullopt, false}, Case{"notes.txt", AssetType::TEXT, true},
                   Case{"default:notes.txt", std::nullopt, true}, Case{"week9:notes.txt", std::nullopt, false}})
        EXPECT_EQ(Assets::exists(c.id, c.type), c.exists) << c.id;
    // The type may also be given by its name.
    EXPECT_TRUE(Assets::exists("week1:images/x.png", "IMAGE"));
    EXPECT_FALSE(Assets::exists("week1:images/x.png", "FONT"));

    EXPECT_EQ(Assets::getText("week1:data/map.csv"), std::optional<std::string>("1,2\n3,4"));
    EXPECT_EQ(Assets::getText("notes.txt"), std::optional<std::string>("default text"));
    // An id that is not listed gives an empty result and no exception.
    EXPECT_EQ(Assets::getText("week1:nothing"), std::nullopt);
    EXPECT_EQ(Assets::getBytes("week1:nothing"), nullptr);
    // The path is joined as text and not normalised, so the ".." from the manifest's root is still
    // in it.
    EXPECT_EQ(Assets::getPath("week1:data/map.csv"), (root / "manifest" / "../w1" / "data/map.csv").string());

    auto bitmap = Assets::getBitmapData("week1:images/x.png", false);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->get_width(), 2);
    // The pixel value has alpha in its top byte, then red, green and blue, while the PNG was
    // written from bytes in red, green, blue, alpha order. Opaque red is therefore 0xFFFF0000.
    EXPECT_EQ(static_cast<uint32_t>(bitmap->getPixel32(0, 0)), 0xFFFF0000u);
    EXPECT_FALSE(Assets::cache.hasBitmapData("week1:images/x.png"));  // useCache false leaves the cache alone
    auto cached = Assets::getBitmapData("week1:images/x.png");
    // The second request must return the very same object, which the cache kept from the first.
    EXPECT_EQ(Assets::getBitmapData("week1:images/x.png"), cached);
    EXPECT_TRUE(Assets::cache.removeBitmapData("week1:images/x.png"));
    // The local variable still holds the old bitmap, so a newly decoded one cannot take over its
    // address and pass for it.
    EXPECT_NE(Assets::getBitmapData("week1:images/x.png", false), cached);

    EXPECT_EQ(Assets::getBitmapData("week1:images/gone.png"), nullptr);  // listed, file missing: traced
    EXPECT_FALSE(traces.empty());
    EXPECT_EQ(Assets::getBitmapData("week1:data/map.csv"), nullptr);  // not an image
    EXPECT_EQ(Assets::getSound("week1:sounds/hit.ogg"), nullptr);     // not Ogg Vorbis: traced

    auto ids = Assets::list(AssetType::IMAGE);
    // The ids come back with the library's prefix in manifest order. gone.png is listed although
    // its file is missing, because listing goes by the manifest and not by the disk.
    EXPECT_EQ(ids, (std::vector<std::string>{"week1:images/x.png", "week1:images/gone.png"}));
}

// A font is found by the family name stored inside the file, not by its file name, which is
// "mono.ttf" here.
TEST_F(AssetsTest, FontsRegisterByTheirFamilyName) {
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    // The test needs a real font from the system, so it is skipped where that is not installed.
    if (!fs::exists(dejavu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    fs::create_directories(root / "fonts");
    fs::copy_file(dejavu, root / "fonts" / "mono.ttf");
    auto library = rt::make<FolderAssetLibrary>((root / "fonts").string());
    // A library object can be registered directly, with no manifest and no entry in libraryPaths.
    Assets::registerLibrary("fonts", library);
    EXPECT_TRUE(Assets::exists("fonts:mono.ttf", AssetType::FONT));
    auto font = Assets::getFont("fonts:mono.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName, "DejaVu Sans Mono");
    // The lookup knows only the family name, so getFont must have registered the font.
    EXPECT_TRUE(platform::text::Font::find("DejaVu Sans Mono"));
    EXPECT_EQ(Assets::getFont("fonts:missing.ttf"), nullptr);
}

// A folder library has no manifest: what exists, its type and the list all come from the files on
// disk.
TEST_F(AssetsTest, FolderLibraryStaysInsideItsFolder) {
    writeAll(root / "inside" / "a" / "b.txt", "b");
    writeAll(root / "secret.txt", "no");
    auto library = rt::make<FolderAssetLibrary>((root / "inside").string());
    EXPECT_EQ(library->getText("a/b.txt"), std::optional<std::string>("b"));
    // No manifest states a type here, so the library works it out for the file itself.
    EXPECT_EQ(library->getType("a/b.txt"), AssetType::TEXT);
    // Both ways out are tried on a file that exists: climbing with ".." and giving the absolute
    // path.
    EXPECT_FALSE(library->exists("../secret.txt"));
    EXPECT_FALSE(library->exists((root / "secret.txt").string()));
    EXPECT_FALSE(library->exists("a"));  // a folder is not an asset
    // Ids are relative to the library's folder, and the folder "a" has no entry of its own.
    EXPECT_EQ(library->list(), std::vector<std::string>{"a/b.txt"});
}

// A change is announced when assets that somebody may hold go out of date, which takes an earlier
// library under the same name.
TEST_F(AssetsTest, ChangeEventWhenALibraryIsReplacedOrUnloaded) {
    int changes = 0;
    platform::events::EventListener listener([&](const rt::Ref<platform::events::Event>& e) {
        EXPECT_EQ(e->type, "change");
        ++changes;
    });
    Assets::addEventListener(platform::events::Event::CHANGE, listener);
    Assets::registerLibrary("one", rt::make<AssetLibrary>());
    EXPECT_EQ(changes, 0);  // a new library changes no asset anyone holds
    Assets::registerLibrary("one", rt::make<AssetLibrary>());
    EXPECT_EQ(changes, 1);
    Assets::unloadLibrary("one");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(Assets::hasLibrary("one"));
    // Removal takes the same listener object that was added.
    Assets::removeEventListener(platform::events::Event::CHANGE, listener);
    Assets::registerLibrary("two", rt::make<AssetLibrary>());
    // Replacing "two" would raise the count to 3 if the listener were still attached.
    Assets::registerLibrary("two", rt::make<AssetLibrary>());
    EXPECT_EQ(changes, 2);
}

// The built-in library answers for unprefixed ids when no "default" library is loaded.
TEST_F(AssetsTest, BuiltInLibraryStandsBehindDefault) {
    writeAll(root / "builtin" / "zazovu" / "images" / "logo" / "default.png", "");
    writeImage(root / "builtin" / "zazovu" / "images" / "logo" / "default.png");
    Assets::setBuiltInLibrary(rt::make<FolderAssetLibrary>((root / "builtin").string()));
    EXPECT_TRUE(Assets::exists("zazovu/images/logo/default.png"));
    EXPECT_TRUE(Assets::getBitmapData("zazovu/images/logo/default.png", false));
    // A named library does not fall back to the built-in one, so the prefix makes the same path
    // unknown.
    EXPECT_FALSE(Assets::exists("week1:zazovu/images/logo/default.png"));
}

// Loads six things at once and checks that progress is counted in order, that the listeners run on
// the calling thread, and that one broken library does not stop the rest.
TEST_F(AssetsTest, PreloaderReportsProgressThenCompletesOnceOnTheMainThread) {
    std::vector<std::string> names = {"songs", "shared", "week1", "default"};
    for (auto& name : names) {
        // Each file holds its library's own name, so a text that ended up in the wrong library
        // would be noticed below.
        writeAll(root / (name + "-files") / "a.txt", name);
        writeAll(root / "manifest" / (name + ".json"),
                 R"({"rootPath":"../)" + name + R"(-files","assets":[{"path":"a.txt","type":"TEXT","preload":true}]})");
        Assets::libraryPaths[name] = (root / "manifest" / (name + ".json")).string();
    }
    Assets::libraryPaths["broken"] = (root / "manifest" / "broken.json").string();  // no such file

    // The listeners change local variables without a lock, which is sound only if they run on this
    // thread.
    auto mainThread = std::this_thread::get_id();
    std::vector<std::pair<rt::Int, rt::Int>> progress;
    int completions = 0;
    auto preloader = rt::make<Preloader>();
    // A library that already exists counts as a step as well, even with no assets in it.
    auto given = rt::make<AssetLibrary>();
    preloader->addProgressListener([&](rt::Int loaded, rt::Int total) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        progress.emplace_back(loaded, total);
    });
    preloader->addCompleteListener([&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++completions;
    });
    preloader->addLibrary(given);
    for (auto& name : names) preloader->addLibraryName(name);
    preloader->addLibraryName("broken");
    preloader->load();
    // Progress and completion are delivered while this waits on the current thread.
    preloader->waitUntilComplete();
    preloader->update();  // nothing more after completion

    EXPECT_TRUE(preloader->complete);
    EXPECT_EQ(completions, 1);
    // Six steps are one given library, four named ones and the broken one, which counts as done
    // although it failed.
    ASSERT_EQ(progress.size(), 6u);
    // The pairs run (1, 6), (2, 6) up to (6, 6), whichever library finishes first.
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], (std::pair<rt::Int, rt::Int>{static_cast<rt::Int>(i + 1), 6}));
    EXPECT_TRUE(given->isLoaded());
    for (auto& name : names) {
        auto library = Assets::getLibrary(name);
        ASSERT_TRUE(library) << name;
        EXPECT_TRUE(library->isLoaded());
        EXPECT_EQ(Assets::getText(name + ":a.txt"), std::optional<std::string>(name));
    }
    EXPECT_FALSE(Assets::hasLibrary("broken"));
    // The failure is told once by a trace line naming the library, and the five good ones trace
    // nothing.
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("broken"), std::string::npos);
}

// With nothing added there is no step to wait for, yet completion must still be announced. It is
// counted after both load and update, so either call may deliver it, but only one of them.
TEST_F(AssetsTest, PreloaderWithNothingToLoadCompletesAtOnce) {
    auto preloader = rt::make<Preloader>();
    int completions = 0;
    preloader->addCompleteListener([&] { ++completions; });
    preloader->load();
    preloader->update();
    EXPECT_EQ(completions, 1);
}
