/*
 * Checks that the content built for the game holds what the game asks for. A list file is parsed
 * into entries, and one shared check looks each up through the asset library and returns the first
 * thing it lacks as text, or an empty string. One test runs that check over the list, and another
 * feeds it entries that must fail and compares the messages. Two more look at the intro lines and
 * at the opacity of a picture. The last works without the fixture: it runs the generator again
 * into a temporary folder and compares the two trees in both directions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "runtime/Json.h"
#include "source/menus/TitleState.h"
#include "source/startup/ManifestResources.h"
#include "tests/game_content/GeneratedContent.h"
#include "tests/support/EngineState.h"

namespace fs = std::filesystem;
using platform::assets::Assets;
using platform::assets::AssetType;

namespace {

using contenttest::built;
const fs::path source = TUNEVALE_SOURCE_DIR;

// One entry of the list of ids the game asks for: its kind, its id and what it must hold
// (animation prefixes, "prefix @indices", or a font family).
struct Wanted {
    std::string kind, id;
    std::vector<std::string> details;
    int line = 0;
};

// An entry line is a kind, a space and an id; indented lines below add details to it, and blank
// lines and # lines are skipped. A file that cannot be opened gives an empty list, which the
// caller has to refuse.
std::vector<Wanted> readList(const fs::path& path) {
    std::ifstream in(path);
    std::vector<Wanted> list;
    std::string line;
    // The count goes up in the loop header, so skipped lines count too and the number matches the
    // line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == ' ') {
            // back() on an empty list is undefined, so details before the first entry are dropped.
            if (list.empty()) continue;
            list.back().details.push_back(line.substr(line.find_first_not_of(' ')));
            continue;
        }
        auto space = line.find(' ');
        // Only the first space splits, as ids may hold spaces themselves: "image a/b c.png" gives
        // the kind "image" and the id "a/b c.png". Without a space the whole line is the kind and
        // the id is empty.
        list.push_back({line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1), {}, number});
    }
    return list;
}

// "30,0-14" → 30, 0, 1, ..., 14
std::vector<int> indices(const std::string& text) {
    std::vector<int> out;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        auto dash = part.find('-');
        // Both ends of a range count, so "0-14" adds 15 numbers, while "30" has no dash and runs
        // from 30 to 30. stoi throws on text that does not start with a number.
        int from = std::stoi(part.substr(0, dash)), to = dash == std::string::npos ? from : std::stoi(part.substr(dash + 1));
        for (int i = from; i <= to; ++i) out.push_back(i);
    }
    return out;
}

// The frame that an animation by indices takes for `index`: the first whose name is the prefix
// followed by text that reads as that number.
bool hasIndexedFrame(const std::vector<std::string>& names, const std::string& prefix, int index) {
    for (auto& name : names) {
        // rfind from position 0 can match only at the start, so this tests for the prefix; a name
        // equal to the prefix has no number left to read.
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) continue;
        auto number = rt::num::parseInt(std::string_view(name).substr(prefix.size()));
        if (number && *number == index) return true;
    }
    return false;
}

// "shared:assets/shared/images/x" → "shared:assets/shared/images/x.png"
std::string withExtension(const std::string& id, const std::string& ext) { return id + ext; }

class GameContent : public ::testing::Test {
protected:
    void SetUp() override {
        contenttest::loadGeneratedLibraries();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    // gtest runs this even when SetUp skipped or failed, so it also follows a load that stopped
    // halfway.
    void TearDown() override { Assets::reset(); }

    // The first thing the entry lacks, or "" when it has everything.
    std::string missing(const Wanted& w) {
        if (w.kind == "image") {
            if (!Assets::exists(w.id, AssetType::IMAGE)) return "no image";
            if (!Assets::getBitmapData(w.id, false)) return "the image does not decode";
            return "";
        }
        if (w.kind == "sparrow" || w.kind == "packer") {
            std::string png = withExtension(w.id, ".png"), text = withExtension(w.id, w.kind == "sparrow" ? ".xml" : ".txt");
            if (!Assets::exists(png, AssetType::IMAGE)) return "no atlas image";
            auto description = Assets::getText(text);
            if (!description) return "no atlas description";
            testsupport::EngineDrawState drawState;
            auto bitmap = Assets::getBitmapData(png, false);
            if (!bitmap) return "the atlas image does not decode";
            auto frames = w.kind == "sparrow"
                              ? zazovu::graphics::frames::FlxAtlasFrames::fromSparrow(rt::Dynamic(bitmap), *description)
                              : zazovu::graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(rt::Dynamic(bitmap), *description);
            if (!frames || frames->frames.empty()) return "the atlas has no frames";
            std::vector<std::string> names;
            for (auto& f : frames->frames) names.push_back(f->name.value_or(""));
            for (auto& d : w.details) {
                auto at = d.find(" @");
                // A detail that starts with @ counts frames in the atlas's own order: "@0-3" needs
                // at least four frames, whatever their names.
                if (d[0] == '@') {
                    for (int i : indices(d.substr(1)))
                        if (i >= int(names.size())) return "no frame " + std::to_string(i);
                } else if (at != std::string::npos) {
                    // "GF Dancing Beat @0-31" splits into the prefix "GF Dancing Beat" and, two
                    // characters on, the numbers "0-31", each of which must have a frame.
                    std::string prefix = d.substr(0, at);
                    for (int i : indices(d.substr(at + 2)))
                        if (!hasIndexedFrame(names, prefix, i)) return "no frame " + std::to_string(i) + " of \"" + prefix + "\"";
                } else {
                    bool found = false;
                    for (auto& n : names) found = found || n.rfind(d, 0) == 0;
                    if (!found) return "no frames with the prefix \"" + d + "\"";
                }
            }
            return "";
        }
        if (w.kind == "sound" || w.kind == "music") {
            if (!Assets::exists(w.id, w.kind == "sound" ? AssetType::SOUND : AssetType::MUSIC)) return "no " + w.kind;
            if (!(w.kind == "sound" ? Assets::getSound(w.id, false) : Assets::getMusic(w.id, false))) return "it does not decode";
            return "";
        }
        if (w.kind == "text" || w.kind == "empty") {
            auto text = Assets::getText(w.id);
            if (!text) return "no text";
            if (w.kind == "text" && text->empty()) return "the text is empty";
            if (w.kind == "empty" && !text->empty()) return "the file is not empty";
            return "";
        }
        if (w.kind == "chart") {
            auto text = Assets::getText(w.id);
            if (!text) return "no chart";
            auto chart = rt::Json::parse(*text).field("song");
            if (!chart.isRecord()) return "the chart has no song";
            if (!chart.field("notes").isArray() || chart.field("notes").arr()->empty()) return "the chart has no sections";
            return "";
        }
        if (w.kind == "font") {
            if (!Assets::exists(w.id, AssetType::FONT)) return "no font";
            auto font = Assets::getFont(w.id, false);
            if (!font) return "the font does not load";
            // Each detail is compared with the one family name the font carries, so an entry with
            // two different names cannot pass.
            for (auto& family : w.details)
                if (font->fontName != family) return "its family is \"" + font->fontName + "\", not \"" + family + "\"";
            return "";
        }
        if (w.kind == "file") return Assets::exists(w.id) ? "" : "no file";
        // A kind with no branch above counts as lacking, so a misspelt one in the list fails
        // instead of passing unchecked.
        return "unknown kind \"" + w.kind + "\"";
    }
};

TEST_F(GameContent, EveryIdTheGameAsksForIsThereWithItsAnimations) {
    auto list = readList(source / "assets" / "asset-ids.txt");
    ASSERT_FALSE(list.empty());
    for (auto& w : list) {
        std::string lack = missing(w);
        ASSERT_EQ(lack, "") << "asset-ids.txt line " << w.line << ": " << w.kind << " " << w.id;
    }
}

// The title screen picks one intro line at random: the generated file must give no empty one.
TEST_F(GameContent, EveryIntroLineHasText) {
    auto text = Assets::getText("assets/data/introText.txt");
    ASSERT_TRUE(text);
    auto lines = TitleState::splitIntroText(*text);
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i][0], "") << "intro line " << i + 1 << " is empty";
}

// Colours in the description are "#RRGGBB" or "#RRGGBBAA": a translucent colour stays translucent
// in the picture and keeps its hue (read the other way round, a dark veil turns invisible and a
// faint white glow turns solid yellow).
TEST_F(GameContent, TranslucentColoursKeepTheirOpacity) {
    struct Case {
        std::string id;
        int x, y;
        std::uint32_t argb;
    };
    const std::vector<Case> cases = {
        // The story menu's veil over the backdrop: black at 0xB0 at the top and bottom, clear between.
        {"shared:assets/shared/images/da schoolhouse/wendo/storymenu.png", 10, 20, 0xB0000000},
        {"shared:assets/shared/images/da schoolhouse/wendo/storymenu.png", 640, 300, 0x00000000},
        {"shared:assets/shared/images/da schoolhouse/wendo/storymenu.png", 10, 700, 0xB0000000},
    };
    for (auto& c : cases) {
        auto bitmap = Assets::getBitmapData(c.id, false);
        ASSERT_TRUE(bitmap) << c.id;
        std::uint32_t got = bitmap->getPixel32(c.x, c.y);
        // Compares blue, green, red and alpha in turn (shifts 0, 8, 16 and 24), each within 2:
        // 0xB0 is 176, so an alpha from 174 to 178 passes. A tolerance on the whole number would
        // not work, since one step of alpha is 0x01000000.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.argb >> shift) & 0xFF), 2)
                << c.id << " at " << c.x << "," << c.y << ": " << std::hex << got << " not " << c.argb;
    }
}

// The checks above must fail when something is missing, or they prove nothing.
TEST_F(GameContent, MissingIdsAndAnimationsAreNamed) {
    struct Case {
        Wanted wanted;
        std::string expected;
    };
    // Each message must match exactly. The two atlas cases also ask for something that is there,
    // "BF idle dance" and frames 0 to 30, so they show that the check gets past it and names only
    // what is lacking.
    const std::vector<Case> cases = {
        {{"image", "assets/images/noSuchPicture.png", {}}, "no image"},
        {{"sparrow", "shared:assets/shared/images/characters/BOYFRIEND", {"BF idle dance", "BF moonwalk"}},
         "no frames with the prefix \"BF moonwalk\""},
        {{"sparrow", "shared:assets/shared/images/characters/GF_assets", {"GF Dancing Beat @0-31"}}, "no frame 31 of \"GF Dancing Beat\""},
        {{"sound", "assets/sounds/noSuchSound.ogg", {}}, "no sound"},
        {{"font", "assets/fonts/vcr.ttf", {"Some Other Family"}}, "its family is \"VCR OSD Mono\", not \"Some Other Family\""},
        {{"empty", "assets/data/introText.txt", {}}, "the file is not empty"},
    };
    for (auto& c : cases) EXPECT_EQ(missing(c.wanted), c.expected) << c.wanted.id;
}

// Each run of the generator writes the same bytes: a second run into a fresh folder matches
// the tree the build made, and the build's tree holds no file the second run did not make.
TEST(GameContentGenerator, TwoRunsWriteTheSameBytes) {
    fs::path tool = built / "tools" / "contentgen" / "contentgen";
    if (!fs::exists(built / "manifest" / "default.json") || !fs::exists(tool)) GTEST_SKIP() << "no generated content in " << built.string();
    // The process id keeps tests running at the same time out of each other's folder, and
    // remove_all clears what an earlier process with the same id left.
    fs::path again = fs::temp_directory_path() / ("contentgen-again-" + std::to_string(::getpid()));
    fs::remove_all(again);
    std::string command = "'" + tool.string() + "' '" + (source / "assets" / "content.json").string() + "' '" + again.string() +
                          "' /usr/share/fonts/truetype/dejavu >/dev/null";
    // A generator that failed may have written only part of the tree, so nothing is compared after
    // it.
    ASSERT_EQ(std::system(command.c_str()), 0);
    size_t compared = 0;
    std::set<fs::path> made;
    for (auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file() || entry.path().filename() == "content.stamp") continue;
        fs::path relative = fs::relative(entry.path(), again);
        made.insert(relative);
        auto read = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        ASSERT_TRUE(fs::exists(built / relative)) << relative.string() << " was not made by the build";
        // The strings are compared inside the macro's argument so gtest sees two bools; given the
        // strings themselves, it would print file contents on a mismatch.
        ASSERT_EQ(read(entry.path()) == read(built / relative), true) << relative.string() << " differs between runs";
        ++compared;
    }
    // Catches a run that reports success but writes next to nothing, where the loop would find no
    // difference.
    EXPECT_GT(compared, 100u);
    // The other way: what the game loads from the build folder was all made by this run. The
    // replays folder is the game's own, written as it plays.
    for (const char* top : {"assets", "manifest"}) {
        // The iterator is written out because disable_recursion_pending is a member of it, and a
        // range-for hands over only the entry.
        for (auto entry = fs::recursive_directory_iterator(built / top); entry != fs::recursive_directory_iterator(); ++entry) {
            fs::path relative = fs::relative(entry->path(), built);
            // Only assets/replays itself matches; a folder of that name deeper down is still
            // searched. The continue runs ++entry, which then steps past the folder instead of
            // into it.
            if (entry->is_directory() && relative == fs::path("assets") / "replays") {
                entry.disable_recursion_pending();
                continue;
            }
            if (!entry->is_regular_file()) continue;
            // EXPECT goes on after a failure, so one run names each leftover file.
            EXPECT_TRUE(made.count(relative)) << relative.string() << " is in the build's content but the generator no longer makes it";
        }
    }
    fs::remove_all(again);
}

}  // namespace
