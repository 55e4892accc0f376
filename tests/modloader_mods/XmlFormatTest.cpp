#include "modloader/format/XMLMerge.h"
#include "modloader/format/XMLParseFormat.h"
#include "tests/modloader_mods/ModFolderFixture.h"

using modlayer::format::XMLMerge;
using modlayer::format::XMLParseFormat;

namespace {

class XmlFormatTest : public modtest::ModFolderTest {
protected:
    void SetUp() override {
        ModFolderTest::SetUp();
        modlayer::Modlayer::onError = log.callback();
    }
    rt::Ref<XMLParseFormat> xml = rt::make<XMLParseFormat>();
};

const std::string ITEMS =
    "<data>\n  <item id=\"sword\" damage=\"3\"><stats speed=\"1\"/></item>\n  <item id=\"shield\" damage=\"0\"/>\n</data>";

}  // namespace

TEST_F(XmlFormatTest, KeyedMergeChangesOnlyTheMatchedElements) {
    std::string merged = xml->merge(
        ITEMS,
        std::string("<data><item damage=\"9\" sharp=\"yes\"><merge key=\"id\" id=\"sword\"/><stats speed=\"2\"/><gem/></item></data>"),
        "data/items.xml");
    // Attributes overwritten and added, the one-to-one child merged, the new child added at
    // the end, the base's layout kept.
    EXPECT_EQ(merged,
              "<data>\n  <item id=\"sword\" damage=\"9\" sharp=\"yes\"><stats speed=\"2\"/><gem/></item>\n  <item id=\"shield\" "
              "damage=\"0\"/>\n</data>");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(XmlFormatTest, NothingToMergeChangesNothing) {
    EXPECT_EQ(xml->merge(ITEMS, std::string("<data><item id=\"sword\" damage=\"9\"/></data>"), "x.xml"), ITEMS);
    EXPECT_EQ(xml->merge(ITEMS, std::string("<other><item damage=\"9\"><merge key=\"id\" id=\"sword\"/></item></other>"), "x.xml"), ITEMS);
    EXPECT_EQ(xml->merge(ITEMS, std::string(""), "x.xml"), ITEMS);
}

TEST_F(XmlFormatTest, EachPairMergesOnceAndCopiesKeepTheirText) {
    // Two children the base lacks, of one name: copied in once each, with their text.
    std::string merged = xml->merge(
        "<data><item id=\"a\"/></data>",
        std::string("<data><item><merge key=\"id\" id=\"a\"/><line>one</line><line>two <b>bold</b></line></item></data>"), "x.xml");
    EXPECT_EQ(merged, "<data><item id=\"a\"><line>one</line><line>two <b>bold</b></line></item></data>");
    // Two marked elements of one signature: both merge into the element matching either id.
    merged = xml->merge(
        "<data><item id=\"a\"/><item id=\"b\"/></data>",
        std::string("<data><item x=\"1\"><merge key=\"id\" id=\"a\"/></item><item y=\"2\"><merge key=\"id\" id=\"b\"/></item></data>"),
        "x.xml");
    EXPECT_EQ(merged, "<data><item id=\"a\" x=\"1\" y=\"2\"/><item id=\"b\" x=\"1\" y=\"2\"/></data>");
}

// The walk pairs children by name and passes over base children no entry can change; one that
// matches nothing itself is still walked through when a marked element lies below it.
TEST_F(XmlFormatTest, MarkedElementsBelowUnmarkedOnesAreReachedThroughThem) {
    const std::string base =
        "<data><group name=\"g\"><item id=\"a\"/><item id=\"b\"/></group><other/><group name=\"h\"><item "
        "id=\"a\"/></group></data>";
    EXPECT_EQ(xml->merge(base, std::string("<data><group><item v=\"1\"><merge key=\"id\" id=\"a\"/></item></group></data>"), "x.xml"),
              "<data><group name=\"g\"><item id=\"a\" v=\"1\"/><item id=\"b\"/></group><other/><group name=\"h\"><item id=\"a\" "
              "v=\"1\"/></group></data>");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(XmlFormatTest, MalformedMergeTextIsReportedAndTheBaseKept) {
    EXPECT_EQ(xml->merge(ITEMS, std::string("<data><item>"), "data/items.xml"), ITEMS);
    EXPECT_EQ(xml->merge("<data><broken", std::string("<data/>"), "data/items.xml"), "<data><broken");
    ASSERT_EQ(log.lines.size(), 2u);
    for (auto& line : log.lines)
        EXPECT_EQ(line.rfind("ERROR merge_error (unknown): Error parsing XML files during merge (data/items.xml) line ", 0), 0u) << line;
}

TEST_F(XmlFormatTest, PrettyPrintAndAppends) {
    auto pretty = rt::make<XMLParseFormat>(true);
    EXPECT_EQ(pretty->merge("<data><item id=\"a\"/></data>", std::string("<data><item v=\"1\"><merge key=\"id\" id=\"a\"/></item></data>"),
                            "x.xml"),
              "<data>\n\t<item id=\"a\" v=\"1\"/>\n</data>\n");
    EXPECT_EQ(xml->append("<?xml version=\"1.0\"?>\n<data>\n<a/>\n</data>\n", std::string("<data><b/></data>"), "x.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?><data><a/>\n<b/></data>");
    // Without strip lists (cleared by name) the base keeps its head.
    xml->setFieldByName("stripHeaders", rt::Dynamic());
    EXPECT_EQ(xml->append("<data><a/></data>", std::string("<data><b/></data>"), "x.xml"), "<data><a/><b/></data>");
}

TEST(XmlMerge, SignaturesAndCounts) {
    auto document = rt::Xml::parse("<data><item><x/><x/></item></data>");
    auto item = document->firstElement()->firstElement();
    EXPECT_EQ(XMLMerge::getNodeSignature(item), "data.item");
    EXPECT_EQ(XMLMerge::getNodeSignature(document), "");
    EXPECT_EQ(XMLMerge::countNodes(item, "x"), 2);
    // Deeper marked elements are listed before their marked ancestors.
    std::vector<std::string> list{""};
    auto map = XMLMerge::getNodeMergeMap(
        rt::Xml::parse("<data><item><merge key=\"id\" id=\"1\"/><part><merge key=\"n\"/></part></item></data>"), list);
    EXPECT_EQ(list, (std::vector<std::string>{"", "data.item.part", "data.item"}));
    EXPECT_EQ(map["data.item"], (std::vector<std::optional<std::string>>{"id", "1"}));
    EXPECT_EQ(map["data.item.part"], (std::vector<std::optional<std::string>>{"n", std::nullopt}));
}

// By name the merge's steps work on the caller's own list and maps, as the merge does with its own.
TEST(XmlMerge, StepsByNameFillTheCallersListAndMaps) {
    auto call = [](const char* name, const std::vector<rt::Dynamic>& args) {
        return XMLMerge::staticClass().getStaticByName(name).fn()->call(args);
    };
    auto list = std::make_shared<rt::Array>();
    auto base = rt::Xml::parse("<data><item id=\"1\" hp=\"1\"/><item id=\"2\" hp=\"2\"/></data>");
    auto changes = rt::Xml::parse("<data><item hp=\"9\"><merge key=\"id\" id=\"2\"/></item></data>");
    rt::Dynamic map = call("getNodeMergeMap", {changes, rt::Dynamic(list)});
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].toString(), "data.item");
    EXPECT_EQ(map.stringMap()->get("data.item").toString(), rt::toDynamic(std::vector<std::string>{"id", "2"}).toString());

    call("mergeXML", {base->firstElement(), changes->firstElement(), rt::Dynamic(list), map});
    EXPECT_EQ(base->toString(), "<data><item id=\"1\" hp=\"1\"/><item id=\"2\" hp=\"9\"/></data>");

    // A signature only the second map has moves into the first; a shared one is joined there.
    auto first = std::make_shared<rt::StringMap>(), second = std::make_shared<rt::StringMap>();
    first->set("a", rt::toDynamic(std::vector<std::string>{"id", "1"}));
    second->set("a", rt::toDynamic(std::vector<std::string>{"id", "2"}));
    second->set("b", rt::toDynamic(std::vector<std::string>{"n", "3"}));
    rt::Dynamic merged = call("mergeMapsDestructively", {rt::Dynamic(first), rt::Dynamic(second)});
    EXPECT_EQ(merged.stringMap(), first);
    EXPECT_EQ(first->get("a").toString(), rt::toDynamic(std::vector<std::string>{"id", "1", "id", "2"}).toString());
    EXPECT_EQ(first->get("b").toString(), rt::toDynamic(std::vector<std::string>{"n", "3"}).toString());
    EXPECT_TRUE(second->has("a"));
    EXPECT_FALSE(second->has("b"));
}
