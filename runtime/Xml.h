#pragma once
// XML trees: atlases, layouts and mod merge files are parsed into them, changed and printed.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace rt {

// One node of an XML tree: a document, an element, or a text, CDATA, comment, document-type or
// processing-instruction node. A node owns its children; its parent link is weak, so holding a
// node keeps its subtree alive but not its ancestors. Nodes are made by parse or the create
// functions (make<Xml>() alone gives an empty document).
class Xml : public Object {
    RT_CLASS(Xml)
public:
    enum class NodeType { Element, PCData, CData, Comment, DocType, ProcessingInstruction, Document };
    // "Element", "PCData", "CData", "Comment", "DocType", "ProcessingInstruction", "Document".
    static std::string typeName(NodeType type);

    // Deepest element nesting that parse accepts.
    static constexpr int maxDepth = 1000;

    // The document of the text; white space between elements, comments and the declaration are
    // kept as nodes so that printing gives the text back. Fails with "line L: <reason>".
    static Ref<Xml> parse(std::string_view text);

    static Ref<Xml> createDocument();
    static Ref<Xml> createElement(const std::string& name);
    static Ref<Xml> createPCData(const std::string& text);
    static Ref<Xml> createCData(const std::string& text);
    static Ref<Xml> createComment(const std::string& text);
    static Ref<Xml> createDocType(const std::string& text);
    static Ref<Xml> createProcessingInstruction(const std::string& text);

    NodeType nodeType() const { return type_; }
    bool isElement() const { return type_ == NodeType::Element; }
    bool isDocument() const { return type_ == NodeType::Document; }
    // The element's name; other kinds fail.
    const std::string& nodeName() const;
    void setNodeName(const std::string& name);
    // The text of a text, CDATA, comment, document-type or processing-instruction node; elements
    // and documents fail.
    const std::string& nodeValue() const;
    void setNodeValue(const std::string& value);

    // The node this one is a child of, or null.
    Ref<Xml> parent() const { return parent_.lock(); }

    // Attributes of an element, in document order (a new one goes last). Other kinds fail.
    std::optional<std::string> get(std::string_view name) const;
    bool exists(std::string_view name) const;
    void set(const std::string& name, const std::string& value);
    void remove(std::string_view name);
    const std::vector<std::pair<std::string, std::string>>& attributes() const;

    // Children of an element or a document (other kinds have none).
    const std::vector<Ref<Xml>>& children() const { return children_; }
    std::vector<Ref<Xml>> elements() const;
    std::vector<Ref<Xml>> elementsNamed(std::string_view name) const;
    Ref<Xml> firstChild() const;
    Ref<Xml> firstElement() const;
    // Adds a child last (or at `index`), taking it from its old parent first. Fails for a node
    // that cannot hold children, for a document as the child, and for a node added inside itself.
    void addChild(const Ref<Xml>& child);
    void insertChild(const Ref<Xml>& child, size_t index);
    // False when `child` is not a child of this node.
    bool removeChild(const Ref<Xml>& child);

    // The text of the direct text and CDATA children, joined.
    std::string innerText() const;
    // A deep copy with no parent.
    Ref<Xml> copy() const;

    // The node as XML text: plain writes every node as it stands; pretty puts each element on
    // its own line, indented by tabs, and drops white-space-only text.
    std::string print(bool pretty = false) const;
    std::string toString() override { return print(false); }

private:
    NodeType type_ = NodeType::Document;
    std::string name_;   // element name
    std::string value_;  // text of the other kinds
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::vector<Ref<Xml>> children_;
    WeakRef<Xml> parent_;

    static Ref<Xml> create(NodeType type, const std::string& text);
    bool canHoldChildren() const { return type_ == NodeType::Element || type_ == NodeType::Document; }
    void requireElement(const char* what) const;
    void detach();
    void appendOpenTag(std::string& out) const;
    void printPlain(std::string& out) const;
    void printPretty(std::string& out, int depth) const;
};

}  // namespace rt
