/*
 * Checks the XML tree and the read-only view over it by parsing short strings, reading the
 * resulting nodes and printing them back. Most expectations compare whole printed strings, so a
 * change in quoting, escaping, attribute order or indentation shows up here. The error cases hand
 * a lambda to failureOf and compare the message it gives, which makes the exact wording part of
 * what is tested. The first test reads a fixture from disk; the others carry their input in the
 * code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Failure.h"
#include "runtime/Xml.h"
#include "runtime/XmlAccess.h"
#include "tests/support/Failures.h"

using namespace rt;
using testsupport::failureOf;

namespace {

// Reads the whole file through its stream buffer. A file that cannot be opened yields an empty
// string, not an error, so the caller has to check for empty text.
std::string readFixture(const std::string& name) {
    // Binary mode keeps line endings as they are on disk, where a text stream may translate them
    // on some platforms.
    std::ifstream in(std::string(TUNEVALE_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Xml, ReadsTheSparrowAtlasFixture) {
    // A missing folder skips the test. A folder that is there but lacks the atlas still fails, at
    // the check for empty text below.
    if (!std::filesystem::is_directory(TUNEVALE_FIXTURES_DIR)) GTEST_SKIP() << "no fixtures folder " << TUNEVALE_FIXTURES_DIR;
    std::string text = readFixture("atlases/texturepacker-sparrow.xml");
    ASSERT_FALSE(text.empty());
    auto doc = Xml::parse(text);
    auto root = doc->firstElement();
    // An assertion rather than an expectation, because the lines below dereference root.
    ASSERT_TRUE(root);
    EXPECT_EQ(root->nodeName(), "TextureAtlas");
    EXPECT_EQ(root->get("imagePath"), "atlas.png");
    auto frames = root->elementsNamed("SubTexture");
    // Stops the test on a wrong count, which also keeps the indexes 0 and 3 below in range.
    ASSERT_EQ(frames.size(), 23u);
    EXPECT_EQ(frames[0]->get("name"), "benchmark_object");
    EXPECT_FALSE(frames[0]->exists("frameX"));
    EXPECT_EQ(frames[3]->get("frameX"), "-41");
    // A frame without the attribute gives nullopt, which compares unequal to "true", so it is not
    // counted and needs no separate check.
    int rotated = 0;
    for (auto& f : frames)
        if (f->get("rotated") == "true") ++rotated;
    EXPECT_EQ(rotated, 7);
    // Comments and the declaration are nodes of their own, before the root.
    EXPECT_EQ(doc->firstChild()->nodeType(), Xml::NodeType::ProcessingInstruction);
    // The value is what stands between the opening "<?" and the closing "?>", with the target name
    // included and the quotes untouched.
    EXPECT_EQ(doc->firstChild()->nodeValue(), "xml version=\"1.0\" encoding=\"UTF-8\"");
}

TEST(Xml, AttributesKeepDocumentOrderAndEntitiesAreDecoded) {
    auto e = Xml::parse("<a z=\"1\" b=\"x &amp; &lt;y&gt; &quot;&#233;\" m=''/>")->firstElement();
    ASSERT_TRUE(e);
    std::vector<std::string> names;
    for (auto& [n, v] : e->attributes()) names.push_back(n);
    // The names come back as written, z before b before m; a sorted container would give b, m, z.
    EXPECT_EQ(names, (std::vector<std::string>{"z", "b", "m"}));
    // The reference &#233; is U+00E9, which takes the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(e->get("b"), "x & <y> \"\xC3\xA9");
    EXPECT_EQ(e->get("m"), "");  // present, empty
    // An absent attribute is nullopt, distinct from the empty string that m gives above. Callers
    // can tell the two apart.
    EXPECT_EQ(e->get("none"), std::nullopt);
    e->set("b", "2");  // an existing attribute keeps its place
    e->set("new", "3");
    e->remove("z");
    // With z gone, b leads with its new value, m follows, and the added attribute goes last. The
    // single quotes around m's value in the input come out as double quotes.
    EXPECT_EQ(e->print(), "<a b=\"2\" m=\"\" new=\"3\"/>");
}

TEST(Xml, ChildrenTextAndParents) {
    auto doc = Xml::parse("<data>\n  <item id=\"a\">one<![CDATA[<two>]]></item>\n  <other/>\n  <item id=\"b\"/>\n</data>");
    auto data = doc->firstElement();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->parent(), doc);
    EXPECT_EQ(data->elements().size(), 3u);
    // Three elements and the four runs of white space around them: one before each element and one
    // after the last.
    EXPECT_EQ(data->children().size(), 7u);  // white space between elements is kept
    auto items = data->elementsNamed("item");
    ASSERT_EQ(items.size(), 2u);
    // The text of the item is its plain text and its CDATA section joined in order, with the
    // markup characters of the section taken literally.
    EXPECT_EQ(items[0]->innerText(), "one<two>");
    EXPECT_EQ(items[0]->parent(), data);
    EXPECT_EQ(items[0]->firstChild()->nodeType(), Xml::NodeType::PCData);
    EXPECT_EQ(items[1]->firstChild(), nullptr);
}

TEST(Xml, PlainPrintingGivesTheTextBack) {
    // The inputs are written the way the printer writes, with double-quoted attributes, because
    // other spellings would not come back unchanged. They also cover text outside a root element
    // and an empty document, which parses without failure and prints as nothing.
    for (std::string text : {"<?xml version=\"1.0\" encoding=\"utf-8\"?><data>\n\t<a x=\"1\">t &amp; u</a>\n\t<!-- note -->\n</data>",
                             "<!DOCTYPE data><data><![CDATA[raw <b>]]><?pi some data?></data>", "text at top<a/>more", ""})
        EXPECT_EQ(Xml::parse(text)->print(), text);
}

TEST(Xml, PrintedTextOfBuiltNodesReadsBackTheSame) {
    auto e = Xml::createElement("e");
    e->set("q", "a\"b<&>");
    // The characters "]]>" end a CDATA section, so this value cannot be written out as one plain
    // section and still read back whole.
    e->addChild(Xml::createCData("x]]>y"));
    e->addChild(Xml::createPCData("1 < 2 & 3 > 0"));
    auto back = Xml::parse(e->print())->firstElement();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get("q"), "a\"b<&>");
    // Compares the joined text and not the child nodes, so the CDATA value may come back split
    // over several sections.
    EXPECT_EQ(back->innerText(), "x]]>y1 < 2 & 3 > 0");
}

TEST(Xml, PrettyPrintingPutsEachElementOnItsLine) {
    auto doc = Xml::parse("<a k=\"v\">\n <b/>   <c>x</c><d><e/></d></a>");
    // White space between elements is replaced by one tab per level. An element holding just text,
    // like c, stays on one line, while d, which holds an element, is opened and closed on lines of
    // its own.
    EXPECT_EQ(doc->print(true), "<a k=\"v\">\n\t<b/>\n\t<c>x</c>\n\t<d>\n\t\t<e/>\n\t</d>\n</a>\n");
}

TEST(Xml, BuildingAndMovingNodes) {
    auto doc = Xml::createDocument();
    auto root = Xml::createElement("data");
    doc->addChild(root);
    auto a = Xml::createElement("a");
    auto b = Xml::createElement("b");
    root->addChild(a);
    root->addChild(b);
    a->addChild(Xml::createPCData("x<y"));
    // b is already a child of root at index 1, so inserting it at 0 moves it in front of a and
    // leaves no duplicate.
    root->insertChild(b, 0);
    EXPECT_EQ(doc->print(), "<data><b/><a>x&lt;y</a></data>");

    // Adding a node elsewhere takes it from its old parent; it stays usable after removal.
    b->addChild(a);
    EXPECT_EQ(doc->print(), "<data><b><a>x&lt;y</a></b></data>");
    EXPECT_TRUE(root->removeChild(b));
    // The second removal finds b no longer among the children and reports false without failing.
    EXPECT_FALSE(root->removeChild(b));
    EXPECT_EQ(b->parent(), nullptr);
    // Taking b out leaves its own subtree intact, so it still prints with a inside.
    EXPECT_EQ(b->print(), "<b><a>x&lt;y</a></b>");

    // The copy is deep and starts without a parent. Setting k on the copied a must leave the
    // original a alone, and the copied child must point to the copy, not to b.
    auto copy = b->copy();
    EXPECT_EQ(copy->parent(), nullptr);
    copy->firstElement()->set("k", "1");
    EXPECT_EQ(b->print(), "<b><a>x&lt;y</a></b>");
    EXPECT_EQ(copy->print(), "<b><a k=\"1\">x&lt;y</a></b>");
    EXPECT_EQ(copy->firstElement()->parent(), copy);
}

TEST(Xml, RefusesTreesThatCannotExist) {
    auto outer = Xml::createElement("outer");
    auto inner = Xml::createElement("inner");
    outer->addChild(inner);
    // outer already holds inner, so this would close a loop in the tree. The next line tries the
    // shortest such loop, a node within itself.
    EXPECT_EQ(failureOf([&] { inner->addChild(outer); }), "Xml: cannot add a node inside itself");
    EXPECT_EQ(failureOf([&] { outer->addChild(outer); }), "Xml: cannot add a node inside itself");
    EXPECT_EQ(failureOf([&] { outer->addChild(Xml::createDocument()); }), "Xml: a document cannot be added as a child");
    EXPECT_EQ(failureOf([&] { Xml::createPCData("t")->addChild(inner); }), "Xml: a PCData node cannot hold children");
    EXPECT_EQ(failureOf([&] { Xml::createComment("c")->get("x"); }), "Xml: attribute access needs an element, not a Comment node");
    EXPECT_EQ(failureOf([&] { Xml::createDocument()->nodeName(); }), "Xml: nodeName needs an element, not a Document node");
    EXPECT_EQ(failureOf([&] { outer->nodeValue(); }), "Xml: nodeValue is not available on a Element node");
}

TEST(Xml, BrokenTextFailsWithItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (auto c : {Case{"<a>\n<b>\n</a>", "line 3: Start-end tags mismatch"}, Case{"<a x=1/>", "line 1: Error parsing element attribute"},
                   Case{"<a>\n\n<", "line 3: Start-end tags mismatch"}, Case{"<a>x", "line 1: Start-end tags mismatch"},
                   Case{"<a", "line 1: Error parsing start element tag"}})
        EXPECT_EQ(failureOf([&] { Xml::parse(c.text); }), c.message) << c.text;

    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    EXPECT_EQ(failureOf([&] { Xml::parse(deep); }), "line 1: elements nested deeper than 1000 levels");
}

TEST(XmlAccess, NamesTheElementAndWhatItLacks) {
    auto doc = Xml::parse(
        "<TextureAtlas><SubTexture name=\"a\" x=\"1\"/><SubTexture name=\"b\"/><text>hi</text><mixed>x<b/></mixed></TextureAtlas>");
    XmlAccess atlas(doc->firstElement());
    EXPECT_EQ(atlas.name(), "TextureAtlas");
    auto frames = atlas.nodes("SubTexture");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].att("x"), "1");
    EXPECT_TRUE(frames[0].has("name"));
    EXPECT_FALSE(frames[1].has("x"));
    EXPECT_EQ(frames[0].x(), doc->firstElement()->firstElement());  // the view holds the node itself
    EXPECT_EQ(atlas.node("text").innerData(), "hi");
    EXPECT_TRUE(atlas.hasNode("mixed"));
    EXPECT_FALSE(atlas.hasNode("none"));
    EXPECT_EQ(atlas.node("mixed").innerHTML(), "x<b/>");
    EXPECT_EQ(atlas.elements().size(), 4u);
    // A document can be wrapped as well as an element; its child elements are then looked up the
    // same way, and messages call it "Document".
    EXPECT_EQ(XmlAccess(doc).node("TextureAtlas").name(), "TextureAtlas");

    EXPECT_EQ(failureOf([&] { frames[1].att("x"); }), "Element \"SubTexture\" is missing attribute \"x\"");
    EXPECT_EQ(failureOf([&] { atlas.node("frames"); }), "Element \"TextureAtlas\" is missing element \"frames\"");
    EXPECT_EQ(failureOf([&] { XmlAccess(doc).att("x"); }), "Document is missing attribute \"x\"");
    // mixed holds text next to an element, so it has no single piece of data to return. The
    // SubTexture below has no content at all and gets a different message.
    EXPECT_EQ(failureOf([&] { atlas.node("mixed").innerData(); }), "Element \"mixed\" has other content than data");
    EXPECT_EQ(failureOf([&] { frames[0].innerData(); }), "Element \"SubTexture\" does not have data");
    EXPECT_EQ(failureOf([&] { XmlAccess(Xml::createPCData("t")); }), "Invalid nodeType PCData");
    // The constructor itself rejects a null node or one that is neither element nor document, so
    // the failure comes before any access.
    EXPECT_EQ(failureOf([&] { XmlAccess(nullptr); }), "Invalid nodeType null");
}
