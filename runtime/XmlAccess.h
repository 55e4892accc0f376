#pragma once
// Checked access to an element's attributes and child elements, for readers of XML content
// (atlases, layouts) that treat a missing attribute or child as a broken file.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Xml.h"

namespace rt {

// A view over an element or a document; it holds the node itself, so the same node can be
// reached through the view and directly. Every missing item fails with a message naming the
// element and what it lacks.
class XmlAccess {
public:
    // Fails with "Invalid nodeType " + the kind's name for nodes other than elements and
    // documents, and on null.
    explicit XmlAccess(Ref<Xml> node);

    const Ref<Xml>& x() const { return node_; }
    // The element's name; a document fails.
    const std::string& name() const;

    bool has(std::string_view attribute) const;
    // Fails with: Element "SubTexture" is missing attribute "x".
    std::string att(std::string_view attribute) const;

    bool hasNode(std::string_view element) const;
    // The first child element of that name. Fails with: Element "a" is missing element "b".
    XmlAccess node(std::string_view element) const;
    std::vector<XmlAccess> nodes(std::string_view element) const;
    std::vector<XmlAccess> elements() const;

    // The element's text: it must hold text or CDATA, and nothing else.
    std::string innerData() const;
    // The children as XML text.
    std::string innerHTML() const;

private:
    Ref<Xml> node_;
    std::string describe() const;
};

}  // namespace rt
