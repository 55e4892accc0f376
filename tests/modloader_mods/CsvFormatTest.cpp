#include "modloader/format/CSV.h"
#include "modloader/format/CSVParseFormat.h"
#include "modloader/format/TSV.h"
#include "modloader/format/TSVParseFormat.h"
#include "tests/modloader_mods/ModFolderFixture.h"

using modlayer::format::CSV;
using modlayer::format::CSVParseFormat;
using modlayer::format::TSV;
using modlayer::format::TSVParseFormat;
using Rows = std::vector<std::vector<std::string>>;
using Cells = std::vector<std::string>;

namespace {

class CsvFormatTest : public modtest::ModFolderTest {
protected:
    void SetUp() override {
        ModFolderTest::SetUp();
        modlayer::Modlayer::onError = log.callback();
    }
    rt::Ref<CSVParseFormat> csv = rt::make<CSVParseFormat>(std::string(","), true);
};

}  // namespace

TEST(CsvGrid, QuoteAwareReading) {
    auto grid = CSV::parse("\"a\",\"b\"\n\"1\",\"2,5\"");
    EXPECT_EQ(*grid->fields, (Cells{"a", "b"}));
    EXPECT_EQ(*grid->grid, (Rows{{"1", "2,5"}}));
    // Quotes come off only the cells that carry them; a doubled quote inside is one quote.
    grid = CSV::parse("h1,h2\nabc,\"say \"\"hi\"\"\",de");
    EXPECT_EQ(*grid->fields, (Cells{"h1", "h2"}));
    EXPECT_EQ(*grid->grid, (Rows{{"abc", "say \"hi\"", "de"}}));
    EXPECT_FALSE(CSV::parse("")->fields);
    // The first line may end in a delimiter that names no column; later ones keep theirs.
    grid = CSV::parse("a;b;\n1;2;", std::string(";"), false);
    EXPECT_EQ(*grid->fields, (Cells{"a", "b"}));
    EXPECT_EQ(*grid->grid, (Rows{{"1", "2", ""}}));
}

TEST(CsvGrid, SimpleAndTabReadersAndLineSplitting) {
    auto simple = CSV::parseSimple("a,b\n\"1\",\"2,5\"");
    EXPECT_EQ(*simple->grid, (Rows{{"\"1\"", "\"2", "5\""}}));
    EXPECT_EQ(*CSV::parseSimple("")->fields, (Cells{""}));
    EXPECT_TRUE(CSV::parseSimple("")->grid->empty());
    auto tabs = TSV::parse("a\tb\t\n1\t2\t\t\n3\t4");
    EXPECT_EQ(*tabs->fields, (Cells{"a", "b", ""}));
    EXPECT_EQ(*tabs->grid, (Rows{{"1", "2"}, {"3", "4"}}));
    // With a "\r\n" anywhere, lines split only there; a final line break starts no row.
    EXPECT_EQ(CSV::getRows("a\r\nb\nc"), (Cells{"a", "b\nc"}));
    EXPECT_EQ(CSV::getRows("a\nb\n"), (Cells{"a", "b"}));
    EXPECT_EQ(*CSV::parseWithFormat("a,b\n\"1\",\"2,5\"", rt::make<CSVParseFormat>(std::string(","), false))->grid,
              (Rows{{"\"1\"", "\"2", "5\""}}));
}

TEST_F(CsvFormatTest, MergeOverwritesRowsByFirstCell) {
    std::string merged =
        csv->merge("key,value,note\nx,1,first\ny,2,second\nx,3,third\n", std::string("key,value\nx,9,new,dropped\nz,0\n,5"), "data/t.csv");
    // Both rows keyed x change, extra cells are dropped, no row is added; data cells are
    // quoted, the header is not, lines end in "\r\n", and no blank line appears.
    EXPECT_EQ(merged, "key,value,note\r\n\"x\",\"9\",\"new\"\r\n\"y\",\"2\",\"second\"\r\n\"x\",\"9\",\"new\"\r\n");
    // Quotes inside a cell are doubled, so the text reads back as it was.
    merged = csv->merge("id,line\na,\"old\"", std::string("id,line\na,\"she said \"\"go\"\"\""), "data/t.csv");
    EXPECT_EQ(merged, "id,line\r\n\"a\",\"she said \"\"go\"\"\"");
    EXPECT_EQ((*CSV::parse(merged)->grid)[0][1], "she said \"go\"");
    // A merge file of its header only reprints the base.
    EXPECT_EQ(csv->merge("a,b\n1,2", std::string("a,b"), "t.csv"), "a,b\r\n\"1\",\"2\"");
    EXPECT_EQ(csv->merge("a,b", std::string("a,b\n1,2"), "t.csv"), "a,b\r\n");
    // Rows whose key no base row has change nothing, and are said (rows without a key are not).
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "WARNING merge_error (unknown): CSV merge (data/t.csv): 1 row with a key that no row of the base file has: \"z\"",
                  "WARNING merge_error (unknown): CSV merge (t.csv): 1 row with a key that no row of the base file has: \"1\""}));
    log.lines.clear();
    csv->merge("k,v\na,1", std::string("k,v\nb,1\nc,1\nd,1\ne,1\na,2"), "many.csv");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"WARNING merge_error (unknown): CSV merge (many.csv): 4 rows with a key that no row of the base "
                                        "file has: \"b\", \"c\", \"d\" and 1 more"}));
}

// With no base text (a missing or empty base file) the rows have nothing to overwrite: said once,
// where a CSV said nothing and a TSV blamed each key.
TEST_F(CsvFormatTest, AMergeOverAnEmptyBaseIsReported) {
    auto tsv = rt::make<TSVParseFormat>();
    EXPECT_EQ(csv->merge("", std::string("k,v\na,1\nb,2"), "data/t.csv"), "\r\n");
    EXPECT_EQ(tsv->merge("", std::string("k\tv\na\t1"), "data/t.tsv"), "\r\n");
    csv->merge("", std::string("k,v"), "data/header-only.csv");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "WARNING merge_error (unknown): CSV merge (data/t.csv): the base file is empty or missing, so the 2 rows of the merge "
                  "file change nothing",
                  "WARNING merge_error (unknown): TSV merge (data/t.tsv): the base file is empty or missing, so the 1 row of the merge "
                  "file change nothing"}));
}

TEST_F(CsvFormatTest, HeaderAlignedAppend) {
    csv->lookForHeaders = true;
    std::string appended = csv->append("name,score,rank\nann,5,1\n", std::string("rank,name,extra\n2,bob,x\n"), "data/scores.csv");
    EXPECT_EQ(appended, "name,score,rank\nann,5,1\nbob,,2\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"WARNING append_error (init): Mod file(data/scores.csv) missing expected field "
                                                   "\"score\", values will default to empty string."}));
    log.lines.clear();
    // With none of three names shared (three halved is one), the header error comes first.
    csv->append("a,b,c\n1,2,3", std::string("x,y\n1,2"), "data/t.csv");
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "ERROR append_error (init): Mod file(data/t.csv) is missing most or all of the expected header fields");
    log.lines.clear();
    csv->append("a,b,c\n1,2,3", std::string("a,y\n1,2"), "data/t.csv");
    EXPECT_TRUE(log.withCode("append_error").size() == 2u) << log.lines.size();
    // The default append is plain text.
    EXPECT_EQ(rt::make<CSVParseFormat>(std::string(","), true)->append("a,b\r\n1,2", std::string("3,4\n5,6"), "t.csv"),
              "a,b\r\n1,2\r\n3,4\r\n5,6");
}

// The settings are written by name; the simple mode, though writable, always reads as the
// delimiter and quoting make it.
TEST(CsvFormat, SettingsByName) {
    auto format = rt::make<CSVParseFormat>(std::string(","), true);
    EXPECT_FALSE(format->getFieldByName("isSimpleMode").asBool());
    format->setFieldByName("quotedCells", false);
    format->setFieldByName("isSimpleMode", false);
    EXPECT_TRUE(format->getFieldByName("isSimpleMode").asBool());
    format->setFieldByName("delimeter", ";");
    EXPECT_FALSE(format->getFieldByName("isSimpleMode").asBool());
    EXPECT_EQ(format->delimeter, ";");
}

TEST(TsvFormat, MergesAndPrintsWithoutQuotes) {
    auto tsv = rt::make<TSVParseFormat>();
    EXPECT_EQ(tsv->merge("k\tv\na\t1\nb\t2", std::string("k\tv\nb\tx\ty"), "t.tsv"), "k\tv\r\na\t1\r\nb\tx");
    EXPECT_EQ(tsv->append("k\tv\na\t1", std::string("b\t2"), "t.tsv"), "k\tv\na\t1\nb\t2");
}
