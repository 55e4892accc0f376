/*
 * Checks the flat XML scan against the node tree and then on its own. The first test feeds the
 * same texts to both readers and compares what each reports, so the node tree serves as the
 * reference for accepting, refusing and wording. The others walk a scan from the first element
 * through children, siblings and attributes, collecting what is visited into one string so that
 * order and omissions show.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Failure.h"
#include "runtime/Xml.h"
#include "runtime/XmlScan.h"

namespace {
// The message of a failure, or "ok".
template <class F>
std::string outcome(F&& f) {
    // Only rt::Failure becomes text; another kind of exception escapes and fails the test.
    try {
        f();
        return "ok";
    } catch (const rt::Failure& failure) {
        return failure.message();
    }
}
}  // namespace

// The scan accepts and refuses exactly what the node tree does, with the same messages.
TEST(XmlScan, AcceptsAndRefusesLikeTheNodeTree) {
    std::string deep, tooDeep;
    for (int i = 0; i < rt::Xml::maxDepth; ++i) deep += "<a>";
    for (int i = 0; i < rt::Xml::maxDepth; ++i) deep += "</a>";
    tooDeep = "\n<b/>" + std::string("<a>") + deep + "</a>";
    const std::string texts[] = {
        "<A><B x=\"1\"/></A>",
        "<?xml version=\"1.0\"?>\n<!-- c --><A/>",
        "text only",
        "",
        "<A>\n<B>\n</A>",
        "<A x=\"1\" x=\"2\"/>",
        "<A/><B/>",
        "<A>&bogus;</A>",
        "<A><![CDATA[x]]></A>",
        "<A",
        deep,
        tooDeep,
    };
    for (auto& text : texts) {
        std::string tree = outcome([&] { rt::Xml::parse(text); });
        std::string scan = outcome([&] { rt::XmlScan{text}; });
        EXPECT_EQ(scan, tree) << text.substr(0, 40);
    }
    // Equal outcomes would also hold if both readers accepted the text, so this makes sure the
    // limit is really enforced.
    EXPECT_NE(outcome([&] { rt::XmlScan{tooDeep}; }).find("line 2: elements nested deeper than"), std::string::npos);
}

TEST(XmlScan, WalksDirectChildElementsAndAttributesInOrder) {
    rt::XmlScan scan("<!-- lead --> <Root r=\"0\">text<A n=\"1\" m=\"&amp;\"/><!-- c --><B><C/></B><A n=\"2\"/></Root><Second/>");
    auto root = scan.firstElement();
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.name(), "Root");
    std::string seen;
    for (auto child = root.firstChildElement(); child; child = child.nextSiblingElement()) {
        seen += child.name();
        child.forEachAttribute(
            [&](std::string_view name, std::string_view value) { seen += " " + std::string(name) + "=" + std::string(value); });
        seen += ";";
    }
    // Text, comments and the nested C are passed over, the entity arrives decoded, and the walk
    // stops at the end of Root without reaching Second.
    EXPECT_EQ(seen, "A n=1 m=&;B;A n=2;");
    // Text without an element is accepted by the scan; it just has no first element.
    EXPECT_FALSE(rt::XmlScan("plain").firstElement());
}

// Elements with many attributes are walked whole and in order, at any count.
TEST(XmlScan, WalksEveryAttributeOfLongElements) {
    // The counts include none at all and lie on both sides of 16.
    for (int count : {0, 1, 15, 16, 17, 32, 40}) {
        std::string text = "<R><E", expected;
        for (int i = 0; i < count; ++i) {
            text += " a" + std::to_string(i) + "=\"" + std::to_string(i * 7) + "\"";
            expected += "a" + std::to_string(i) + "=" + std::to_string(i * 7) + ";";
        }
        text += "/></R>";
        rt::XmlScan scan(text);
        std::string seen;
        scan.firstElement().firstChildElement().forEachAttributeText(
            [&](const char* name, const char* value) { seen += std::string(name) + "=" + value + ";"; });
        EXPECT_EQ(seen, expected) << count;
    }
}
