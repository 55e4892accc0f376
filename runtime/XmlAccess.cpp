/*
 * Looks things up on the wrapped node afresh at each call and caches nothing, so a change made to
 * the tree through x() shows in the next lookup. The constructor lets in elements and documents
 * alone, and the other methods lean on that. A failed lookup builds its message from describe()
 * and the missing item's name.
 */
#include "runtime/XmlAccess.h"

#include "runtime/Failure.h"

namespace rt {

XmlAccess::XmlAccess(Ref<Xml> node) : node_(std::move(node)) {
    // The null test comes first because the next line already reads the node's type.
    if (!node_) fail("Invalid nodeType null");
    if (!node_->isElement() && !node_->isDocument()) fail("Invalid nodeType " + Xml::typeName(node_->nodeType()));
}

// Any node that is not a document must be an element here, as nodeName() fails for other kinds.
std::string XmlAccess::describe() const { return node_->isDocument() ? std::string("Document") : "Element \"" + node_->nodeName() + "\""; }

const std::string& XmlAccess::name() const {
    if (node_->isDocument()) fail("Cannot access the name of a document");
    return node_->nodeName();
}

// A document answers false: the kind is tested first because Xml::exists fails on anything but an
// element.
bool XmlAccess::has(std::string_view attribute) const { return node_->isElement() && node_->exists(attribute); }

std::string XmlAccess::att(std::string_view attribute) const {
    if (node_->isElement())
        if (auto value = node_->get(attribute)) return *value;
    fail(describe() + " is missing attribute \"" + std::string(attribute) + "\"");
}

bool XmlAccess::hasNode(std::string_view element) const {
    for (auto& c : node_->children())
        if (c->isElement() && c->nodeName() == element) return true;
    return false;
}

XmlAccess XmlAccess::node(std::string_view element) const {
    for (auto& c : node_->children())
        if (c->isElement() && c->nodeName() == element) return XmlAccess(c);
    fail(describe() + " is missing element \"" + std::string(element) + "\"");
}

std::vector<XmlAccess> XmlAccess::nodes(std::string_view element) const {
    std::vector<XmlAccess> out;
    for (auto& c : node_->elementsNamed(element)) out.emplace_back(c);
    return out;
}

std::vector<XmlAccess> XmlAccess::elements() const {
    std::vector<XmlAccess> out;
    for (auto& c : node_->elements()) out.emplace_back(c);
    return out;
}

std::string XmlAccess::innerData() const {
    auto& children = node_->children();
    // An element without children fails here, while one holding an empty CDATA section passes and
    // gives an empty string.
    if (children.empty()) fail(describe() + " does not have data");
    // Even a comment beside the text counts as other content.
    for (auto& c : children)
        if (c->nodeType() != Xml::NodeType::PCData && c->nodeType() != Xml::NodeType::CData)
            fail(describe() + " has other content than data");
    return node_->innerText();
}

std::string XmlAccess::innerHTML() const {
    std::string out;
    for (auto& c : node_->children()) out += c->print(false);
    return out;
}

}  // namespace rt
