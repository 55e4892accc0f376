#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/frames/SparrowScan.h"
#include "runtime/Failure.h"
#include "runtime/XmlScan.h"

using zazovu::graphics::frames::SparrowScan;

namespace {

// What the general reader sees of a description: for each SubTexture child of the root, its
// used attributes (the first of each name) as "slot=value;" text; "refused" when it fails.
std::string throughGeneralReader(const std::string& text) {
    try {
        rt::XmlScan scan(text);
        auto root = scan.firstElement();
        if (!root) return "no root";
        std::string seen;
        for (auto child = root.firstChildElement(); child; child = child.nextSiblingElement()) {
            if (std::string_view(child.name()) != "SubTexture") continue;
            std::string values[SparrowScan::SLOTS];
            uint32_t present = 0;
            child.forEachAttribute([&](std::string_view name, std::string_view value) {
                int slot = SparrowScan::slotOf(name);
                if (slot >= 0 && !(present & (1u << slot))) values[slot] = value, present |= 1u << slot;
            });
            for (int slot = 0; slot < SparrowScan::SLOTS; ++slot)
                if (present & (1u << slot)) seen += std::to_string(slot) + "=" + values[slot] + ";";
            seen += "|";
        }
        return seen;
    } catch (const rt::Failure&) {
        return "refused";
    }
}

// The same from the direct reader, or "declined" when it leaves the text to the general one.
std::string throughDirectReader(const std::string& text) {
    std::vector<SparrowScan::Region> regions;
    if (!SparrowScan::read(text, regions)) return "declined";
    std::string seen;
    for (auto& region : regions) {
        for (int slot = 0; slot < SparrowScan::SLOTS; ++slot)
            if (region.has(static_cast<SparrowScan::Slot>(slot)))
                seen += std::to_string(slot) + "=" + std::string(region.value(text, static_cast<SparrowScan::Slot>(slot))) + ";";
        seen += "|";
    }
    return seen;
}

// The literal's every character, NULs included.
template <size_t N>
std::string whole(const char (&text)[N]) {
    return std::string(text, N - 1);
}

const std::string plainAtlas =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Exported -->\n<TextureAtlas imagePath=\"sheet.png\">\n"
    "  <SubTexture name=\"idle0000\" x=\"0\" y=\"0\" width=\"48\" height=\"37\" frameX=\"-3\" frameY=\"-2\" frameWidth=\"54\" "
    "frameHeight=\"41\"/>\n"
    "  <SubTexture name='idle0001' x='51' y='0' width='48' height='37' rotated='true' flipX=\"true\"/>\n"
    "  <Other name=\"skipped\"/>\n"
    "  <SubTexture\tname = \"left \" x=\"1\" x=\"2\" y=\"3\" width=\"4\" height=\"5\" extra=\"6\"><Child name=\"deeper\"/></SubTexture>\r\n"
    "</TextureAtlas>\n";

// Regions spelt alike, as an exporter writes them, then spelt otherwise one way after another:
// the reading of each must not depend on how the ones before it were spelt.
const std::string repeatedAtlas = [] {
    std::string text = "<TextureAtlas imagePath=\"sheet.png\">\n";
    const char* uniform = "  <SubTexture name=\"run%d\" x=\"%d\" y=\"0\" width=\"48\" height=\"37\" frameX=\"-3\" frameY=\"-2\"/>\n";
    const char* variants[] = {
        "  <SubTexture name='run%d' x='%d' y='0' width='48' height='37' frameX='-3' frameY='-2'/>\n",
        "  <SubTexture x=\"%2$d\" name=\"run%1$d\" y=\"0\" width=\"48\" height=\"37\"/>\n",
        "  <SubTexture name=\"run%d\" xx=\"%d\" x=\"7\" y =\"0\" width= \"48\" height=\"37\"/>\n",
        ("  <SubTexture  name=\"run%d\"\tx=\"%d\" y=\"0\" y=\"9\" width=\"48\" height=\"37\" frameX=\"-3\" frameY=\"-2\" "
         "rotated=\"true\"/>\n"),
        "  <SubTexture name=\"run%d\" x=\"%d\"/>\n",
    };
    char line[256];
    for (int i = 0; i < 40; ++i) {
        const char* format = i % 8 == 7 ? variants[(i / 8) % 5] : uniform;
        std::snprintf(line, sizeof line, format, i, i * 51);
        text += line;
    }
    return text + "</TextureAtlas>\n";
}();

}  // namespace

// Texts of the plain shape are read to the same attributes as the general reader gives; every
// other text is left to the general reader rather than read differently.
TEST(SparrowScan, ReadsThePlainShapeAsTheGeneralReaderAndDeclinesTheRest) {
    struct Case {
        std::string text;
        bool direct;
    };
    const Case cases[] = {
        {plainAtlas, true},
        {repeatedAtlas, true},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></TextureAtlas>", true},
        {"<TextureAtlas/>", true},
        {"<A></A>", true},
        {"  <A>\n</A>  \n", true},
        {"<A><SubTexture/><SubTexture name=\"\"/></A>", true},
        {"<A><B><SubTexture name=\"nested, not read\"/></B></A>", true},
        {"<?xml version=\"1.0\"?><A><SubTexture name=\"a?b\"/></A>", false},
        {"<A><SubTexture name=\"a&amp;b\"/></A>", false},
        {"<!-- made by hand --><A><!-- c --><SubTexture name=\"a\"/><!----></A>\n<!-- end -->", true},
        {"<A><!-- <SubTexture name=\"hidden\"/> --></A>", true},
        {"<A><!-- open </A>", false},
        {"<A><!- c --></A>", false},
        {whole("<A><!-- a\0b --></A>"), false},
        {"<A><!DOCTYPE x></A>", false},
        {"<A>text<SubTexture name=\"a\"/></A>", false},
        {"<A><![CDATA[x]]></A>", false},
        {"<!DOCTYPE A><A/>", false},
        {"\xEF\xBB\xBF<A/>", false},
        {"<A><SubTexture name=\"a\"x=\"1\"/></A>", false},
        {"<A><SubTexture name=\"a\" x=1/></A>", false},
        {"<A><SubTexture name=\"a/></A>", false},
        {"<A><SubTexture name=\"a\" / ></A>", false},
        {"<A><B></C></A>", false},
        {"<A><B>", false},
        {"<A/><B/>", false},
        {"<A/>trailing", false},
        {"", false},
        {"no tags", false},
        {"< A/>", false},
        {"<A><SubTexture name=\"caf\xC3\xA9\"/></A>", true},
        {"<A\xC3\xA9/>", false},
        {whole("<A><SubTexture name=\"a\0b\"/></A>"), false},
        {"<?xml version=\"1.0\"?>", false},
        {"<?xml version=\"1.0\"encoding=\"x\"?><A/>", false},
        {"<?xml-stylesheet href=\"x\"?><A/>", false},
        {"\n<?xml version=\"1.0\"?><A/>", false},
        {[] {
             std::string deep;
             for (int i = 0; i < 80; ++i) deep += "<a>";
             for (int i = 0; i < 80; ++i) deep += "</a>";
             return deep;
         }(),
         false},
    };
    for (const auto& c : cases) {
        std::string direct = throughDirectReader(c.text);
        EXPECT_EQ(direct != "declined", c.direct) << c.text;
        if (direct != "declined") {
            EXPECT_EQ(direct, throughGeneralReader(c.text)) << c.text;
        }
    }
    EXPECT_EQ(throughDirectReader(plainAtlas),
              "0=idle0000;1=0;2=0;3=48;4=37;5=-3;6=-2;7=54;8=41;|0=idle0001;1=51;2=0;3=48;4=37;9=true;10=true;|0=left ;1=1;2=3;3=4;4=5;|");
}

// Whatever single-byte damage is done to a plain description, the direct reader either leaves
// the text to the general reader or reads exactly what the general reader reads; it never
// accepts a text the general reader refuses.
// The room reserved before reading: every '<' of the text, whatever its length, including
// texts long enough to fill the per-byte counters many times over.
TEST(SparrowScan, CountsEveryTagOpener) {
    std::mt19937 random(7);
    for (size_t size : {0, 1, 15, 16, 17, 255 * 16, 255 * 16 + 1, 255 * 16 * 3 + 21}) {
        for (int density : {0, 3, 100}) {
            std::string text(size, 'a');
            for (auto& c : text)
                if (static_cast<int>(random() % 100) < density) c = '<';
            auto expected = static_cast<size_t>(std::count(text.begin(), text.end(), '<'));
            EXPECT_EQ(SparrowScan::mostTags(text), expected) << size << " " << density;
        }
    }
}

TEST(SparrowScan, NeverReadsADamagedTextDifferently) {
    const std::string bytes = whole("<>/=\"' \t\r\n?!&;-aZ0x\xC3\0");
    std::mt19937 random(20240611);
    int accepted = 0, declined = 0;
    for (int round = 0; round < 8000; ++round) {
        std::string text = round % 2 ? repeatedAtlas : plainAtlas;
        for (int edits = 1 + static_cast<int>(random() % 2); edits > 0; --edits) {
            size_t at = random() % (text.size() + 1);
            char c = bytes[random() % bytes.size()];
            switch (random() % 3) {
                case 0:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = c;
            }
        }
        std::string direct = throughDirectReader(text);
        if (direct == "declined") {
            ++declined;
            continue;
        }
        ++accepted;
        ASSERT_EQ(direct, throughGeneralReader(text)) << text;
    }
    // Both outcomes must have been tried for the check to mean anything.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(declined, 0);
}

// An exported description, comments and all, is read directly, to what the general reader gives.
TEST(SparrowScan, ReadsAnExportedDescriptionDirectly) {
    const std::string folder = TUNEVALE_FIXTURES_DIR;
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no fixtures folder " << folder;
    std::ifstream in(folder + "/atlases/texturepacker-sparrow.xml", std::ios::binary);
    ASSERT_TRUE(in) << folder << "/atlases/texturepacker-sparrow.xml";
    std::stringstream text;
    text << in.rdbuf();
    std::string direct = throughDirectReader(text.str());
    ASSERT_NE(direct, "declined");
    EXPECT_EQ(direct, throughGeneralReader(text.str()));
}
