#include "runtime/XmlScan.h"

#include <pugixml.hpp>

#include "runtime/Failure.h"
#include "runtime/Xml.h"

namespace rt {

namespace {

// The options of Xml::parse, so that the same texts are accepted; white-space text is not
// kept because nothing here reads text nodes.
constexpr unsigned scanOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
                                 pugi::parse_doctype | pugi::parse_fragment;

[[noreturn]] void failAt(std::string_view text, ptrdiff_t offset, const std::string& reason) {
    size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<size_t>(offset));
    size_t line = 1;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line;
    fail("line " + std::to_string(line) + ": " + reason);
}

// Xml::parse refuses elements nested Xml::maxDepth deep, at the first such element in
// document order; walked without recursion so hostile nesting costs no stack.
void checkDepth(std::string_view text, const pugi::xml_document& document) {
    pugi::xml_node node = document.first_child();
    int depth = 0;  // elements enclosing `node`
    while (node) {
        if (node.type() == pugi::node_element) {
            if (depth >= Xml::maxDepth)
                failAt(text, node.offset_debug(), "elements nested deeper than " + std::to_string(Xml::maxDepth) + " levels");
            if (node.first_child()) {
                node = node.first_child();
                ++depth;
                continue;
            }
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (!node || node.type() == pugi::node_document) return;
            --depth;
        }
        node = node.next_sibling();
    }
}

pugi::xml_node_struct* nextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node.internal_object();
}

}  // namespace

XmlScan::XmlScan(std::string_view text) : document_(std::make_unique<pugi::xml_document>()) {
    pugi::xml_parse_result result = document_->load_buffer(text.data(), text.size(), scanOptions, pugi::encoding_utf8);
    if (!result) failAt(text, result.offset, result.description());
    checkDepth(text, *document_);
}

XmlScan::~XmlScan() = default;

XmlScan::Element XmlScan::firstElement() const { return Element(nextElement(document_->first_child())); }

const char* XmlScan::Element::name() const { return pugi::xml_node(node_).name(); }

XmlScan::Element XmlScan::Element::firstChildElement() const { return Element(nextElement(pugi::xml_node(node_).first_child())); }

XmlScan::Element XmlScan::Element::nextSiblingElement() const { return Element(nextElement(pugi::xml_node(node_).next_sibling())); }

XmlScan::Element::Attribute XmlScan::Element::firstAttribute() const {
    pugi::xml_attribute a = pugi::xml_node(node_).first_attribute();
    if (!a) return {};
    return {a.name(), a.value(), a.internal_object()};
}

XmlScan::Element::Attribute XmlScan::Element::nextAttribute(const Attribute& previous) const {
    pugi::xml_attribute a = pugi::xml_attribute(static_cast<pugi::xml_attribute_struct*>(const_cast<void*>(previous.handle))).next_attribute();
    if (!a) return {};
    return {a.name(), a.value(), a.internal_object()};
}

}  // namespace rt
