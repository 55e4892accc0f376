/*
 * Checks the driver that applies the _merge and _append files of mod folders to a base text, the
 * rules that pick a format for it, and the plain text and line formats themselves.
 * Util::mergeAndAppendText visits the folders in the order given, reads their files through a
 * reader callback and passes each result on to the next step. A recording format writes the steps
 * into the text, so that their order and ids can be read from the result. Reports are caught in
 * the fixture's log.
 */
#include "modloader/format/JSONParseFormat.h"
#include "modloader/format/LinesParseFormat.h"
#include "modloader/format/ParseRules.h"
#include "modloader/format/PlainTextParseFormat.h"
#include "modloader/fs/ModlayerFileSystem.h"
#include "modloader/util/Util.h"
#include "tests/modloader_mods/ModFolderFixture.h"

using modlayer::format::BaseParseFormat;
using modlayer::format::EndLineType;
using modlayer::format::LinesParseFormat;
using modlayer::format::ParseRules;
using modlayer::format::PlainTextParseFormat;
using modlayer::format::TextFileFormat;
using modlayer::util::Util;
using modtest::ModFolderTest;
using modtest::writeFile;

namespace {

// Writes each step it is asked for into the text: "+append(file text)" or "+merge(file text)".
class RecordingFormat : public BaseParseFormat {
public:
    std::string append(const std::string& base, const std::optional<std::string>& text, const std::string& id) override {
        return base + " +append(" + text.value_or("null") + "@" + id + ")";
    }
    std::string merge(const std::string& base, const std::optional<std::string>& text, const std::string& id) override {
        return base + " +merge(" + text.value_or("null") + "@" + id + ")";
    }
};

class MergeDriverTest : public ModFolderTest {
protected:
    void SetUp() override {
        ModFolderTest::SetUp();
        modlayer::Modlayer::onError = log.callback();
    }
    // Supplies the driver with file access. A file that isn't there comes back as null, which the
    // driver takes as nothing to do for that folder.
    Util::TextReader reader() {
        return [](const std::string& path, const std::string& folder) {
            return modlayer::fs::ModlayerFileSystem::getFileContent(folder + "/" + path);
        };
    }
    // Turns mod names into folder paths and keeps their order, which is the load order the driver
    // works in.
    std::string run(const std::string& base, const std::string& id, const std::vector<std::string>& folders,
                    const rt::Ref<ParseRules>& rules) {
        Util::Folders dirs;
        for (auto& name : folders) dirs.push_back(mod(name).string());
        return Util::mergeAndAppendText(base, id, dirs, reader(), rules);
    }
};

}  // namespace

TEST_F(MergeDriverTest, EveryFolderMergesThenAppendsInLoadOrder) {
    // The contents tell their origin: mA is the merge file of A and aB the append file of B, so
    // the recorded text shows which file was used at which step.
    for (std::string folder : {"A", "B"}) {
        writeFile(mod(folder) / "_merge" / "data" / "x.json", "m" + folder);
        writeFile(mod(folder) / "_append" / "data" / "x.json", "a" + folder);
    }
    auto rules = rt::make<ParseRules>();
    rules->addFormat("json", std::make_shared<RecordingFormat>());
    // B's merge works on the text A has already appended to, so the order of folders matters. The
    // "assets/" prefix is dropped both for finding the files and for the id given to the format.
    EXPECT_EQ(run("base", "assets/data/x.json", {"A", "B"}, rules),
              "base +merge(mA@data/x.json) +append(aA@data/x.json) +merge(mB@data/x.json) +append(aB@data/x.json)");
    // Without the prefix the id names the same files; a folder with neither leaves the text alone.
    EXPECT_EQ(run("base", "data/x.json", {"none", "B"}, rules), "base +merge(mB@data/x.json) +append(aB@data/x.json)");
    // A folder that is not there (null) is skipped, not taken for the root of the file system.
    EXPECT_EQ(Util::mergeAndAppendText("base", "data/x.json", {std::nullopt}, reader(), rules), "base");
}

TEST_F(MergeDriverTest, RulesByWholeIdBeatRulesByExtension) {
    writeFile(mod("A") / "_append" / "DATA" / "X.JSON", "added");
    writeFile(mod("A") / "_append" / "data" / "readme", "r");
    auto rules = rt::make<ParseRules>();
    rules->addFormat("json", std::make_shared<RecordingFormat>());
    // The extension JSON is lower-cased to find the "json" rule, but the id keeps its capitals, as
    // the file is looked up by exactly that name.
    EXPECT_EQ(run("base", "DATA/X.JSON", {"A"}, rules), "base +append(added@DATA/X.JSON)");
    auto special = std::make_shared<RecordingFormat>();
    rules->addFile("DATA/X.JSON", rt::make<PlainTextParseFormat>());
    // The "json" rule is still there, yet the plain text format now answers, as the line break in
    // place of a recorded step shows.
    EXPECT_EQ(run("base", "DATA/X.JSON", {"A"}, rules), "base\nadded");
    // An id without a dot is its own extension key, lower-cased.
    rules->addFormat("assets/data/readme", special);
    // The rule is keyed by the id with its prefix, while the format receives the id without it.
    EXPECT_EQ(run("base", "assets/data/readme", {"A"}, rules), "base +append(r@data/readme)");
}

TEST_F(MergeDriverTest, MissingRuleReportsForMergesOnly) {
    writeFile(mod("A") / "_merge" / "data" / "x.foo", "m");
    writeFile(mod("A") / "_append" / "data" / "y.foo", "a");
    auto rules = ParseRules::getDefault();
    EXPECT_EQ(run("base", "assets/data/x.foo", {"A"}, rules), "base");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "ERROR merge_error (unknown): Could not merge file (data/x.foo), no parse format was specified for extension (foo)."}));
    log.lines.clear();
    EXPECT_EQ(run("base", "assets/data/y.foo", {"A"}, rules), "base");
    // An append file without a rule is passed over silently, in contrast to the merge above; in
    // both cases the text stays as it was.
    EXPECT_TRUE(log.lines.empty());
}

TEST(ParseRules, DefaultTableAndTypes) {
    auto rules = ParseRules::getDefault();
    EXPECT_NE(rt::cast<modlayer::format::JSONParseFormat>(rules->get("json")), nullptr);
    // The table itself compares keys exactly, in lower case and without a dot. Lower-casing is
    // left to the driver.
    EXPECT_EQ(rules->get("JSON"), nullptr);
    EXPECT_EQ(rules->get(".json"), nullptr);
    for (auto key : {"mpf", "tsx", "tmx", "vdf"}) EXPECT_EQ(rules->get(key), nullptr) << key;
    // Two calls give different format objects, so rules added to one table don't leak into
    // another.
    EXPECT_NE(ParseRules::getDefault()->get("json"), rules->get("json"));
    rules->addType("csv", TextFileFormat::TSV);
    EXPECT_EQ(rules->get("csv")->format, TextFileFormat::TSV);
    rules->addType("list", TextFileFormat::LINES);
    EXPECT_EQ(rt::cast<LinesParseFormat>(rules->get("list"))->endline, EndLineType::LF);
}

TEST_F(MergeDriverTest, PlainTextAppendsInTheBaseEndingAndRefusesMerges) {
    auto plain = rt::make<PlainTextParseFormat>();
    struct Case {
        const char *base, *added, *expected;
    };
    // The separator follows the line ending found in the base: CRLF in the third case, LF where
    // both kinds occur. A base that already ends in a line break gets no second one, and an empty
    // base still gets one before the added text.
    for (auto c : {Case{"a\nb", "c", "a\nb\nc"}, Case{"a\nb\n", "c", "a\nb\nc"}, Case{"a\r\nb", "c", "a\r\nb\r\nc"},
                   Case{"a\nb\r\nc", "d", "a\nb\r\nc\nd"}, Case{"", "c", "\nc"}})
        EXPECT_EQ(plain->append(c.base, std::string(c.added), "x.txt"), c.expected) << c.base;
    EXPECT_EQ(plain->merge("base", std::string("m"), "data/x.txt"), "base");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"WARNING merge_error (unknown): (data/x.txt) Plain text does not support merging!"}));
}

TEST(LinesFormat, MergesByKeyAndSplitsByEnding) {
    auto lines = rt::make<LinesParseFormat>(EndLineType::LF);
    // Unlike plain text, this format puts its line ending in between even if the base already ends
    // with one, which leaves an empty line.
    EXPECT_EQ(lines->append("a\n", std::string("b"), "x"), "a\n\nb");
    // The first line of the merge text is the key and the rest are the replacement. Both x=1 and
    // x=3 match x, so each turns into the two lines x=9 and z=0, while y=2 stays.
    EXPECT_EQ(lines->merge("x=1\ny=2\nx=3", std::string("x\nx=9\nz=0"), "x"), "x=9\nz=0\ny=2\nx=9\nz=0");
    // A key with no lines after it would otherwise delete what it matches; it changes nothing, and
    // neither does an empty merge text.
    EXPECT_EQ(lines->merge("x=1\ny=2", std::string("x"), "x"), "x=1\ny=2");
    EXPECT_EQ(lines->merge("x=1\ny=2", std::string(""), "x"), "x=1\ny=2");
    // Text that ends with a line ending yields a last empty line, so joining the lines again
    // restores that ending.
    EXPECT_EQ(rt::make<LinesParseFormat>(EndLineType::CRLF)->parse("a\r\nb\r\n"), (std::vector<std::string>{"a", "b", ""}));
    auto any = rt::make<LinesParseFormat>(EndLineType::ANY);
    // ANY splits at each CR and each LF on its own, so a CRLF counts as two endings with an empty
    // line between them.
    EXPECT_EQ(any->parse("a\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(any->parse("a\nb\rc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(any->getEndl(), "\n");
    EXPECT_EQ(rt::make<LinesParseFormat>(EndLineType::CR)->getEndl(), "\r");
}
