/*
 * Holds XML as a tree of nodes that can be parsed, edited, copied and printed. Parsing lets
 * pugixml read the text and then copies its nodes into this tree, so nothing refers to the pugixml
 * document afterwards. A parent owns its children through children_, and each child points back
 * through the weak parent_; the editing methods must change both sides together. Printing walks
 * the tree recursively, either exactly as stored or indented.
 */
#include "runtime/Xml.h"

#include <pugixml.hpp>

#include "runtime/Failure.h"

namespace rt {

namespace {

// Fragment mode accepts top-level text and input without a root element. Whitespace-only text is
// kept, so plain printing can reproduce it, and printPretty has to skip it. Line endings and
// attribute whitespace are not normalized, as those pugixml options are left out.
constexpr unsigned parseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_comments | pugi::parse_pi |
                                  pugi::parse_declaration | pugi::parse_doctype | pugi::parse_ws_pcdata | pugi::parse_fragment;

[[noreturn]] void failAt(std::string_view text, ptrdiff_t offset, const std::string& reason) {
    size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<size_t>(offset));
    size_t line = 1;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line;
    fail("line " + std::to_string(line) + ": " + reason);
}

void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                // A quote can end only an attribute value, so element text keeps it as it is.
                if (attribute) {
                    out += "&quot;";
                    break;
                }
                [[fallthrough]];
            default:
                out += c;
        }
    }
}

// Empty text counts as blank too.
bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::string Xml::typeName(NodeType type) {
    switch (type) {
        case NodeType::Element:
            return "Element";
        case NodeType::PCData:
            return "PCData";
        case NodeType::CData:
            return "CData";
        case NodeType::Comment:
            return "Comment";
        case NodeType::DocType:
            return "DocType";
        case NodeType::ProcessingInstruction:
            return "ProcessingInstruction";
        case NodeType::Document:
            return "Document";
    }
    return "Unknown";
}

Ref<Xml> Xml::create(NodeType type, const std::string& text) {
    auto node = make<Xml>();
    node->type_ = type;
    // An element keeps its text as the name and every other type as the value; the accessors below
    // fail when asked for the wrong one.
    if (type == NodeType::Element)
        node->name_ = text;
    else
        node->value_ = text;
    return node;
}

// Sets no type, so it relies on a new node starting out as a document.
Ref<Xml> Xml::createDocument() { return make<Xml>(); }
Ref<Xml> Xml::createElement(const std::string& name) { return create(NodeType::Element, name); }
Ref<Xml> Xml::createPCData(const std::string& text) { return create(NodeType::PCData, text); }
Ref<Xml> Xml::createCData(const std::string& text) { return create(NodeType::CData, text); }
Ref<Xml> Xml::createComment(const std::string& text) { return create(NodeType::Comment, text); }
Ref<Xml> Xml::createDocType(const std::string& text) { return create(NodeType::DocType, text); }
Ref<Xml> Xml::createProcessingInstruction(const std::string& text) { return create(NodeType::ProcessingInstruction, text); }

Ref<Xml> Xml::parse(std::string_view text) {
    pugi::xml_document source;
    pugi::xml_parse_result result = source.load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
    if (!result) failAt(text, result.offset, result.description());

    auto document = createDocument();
    // Copies the children of `from` below `to`; the depth limit keeps hostile nesting from
    // exhausting the stack here and when the tree is released.
    auto copyChildren = [&text](auto& self, const pugi::xml_node& from, Xml& to, int depth) -> void {
        for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
            Ref<Xml> node;
            switch (child.type()) {
                case pugi::node_element: {
                    // Top-level elements have depth 0, so exactly maxDepth levels pass. The check
                    // precedes the recursion, which stops the descent before the limit is
                    // exceeded.
                    if (depth >= maxDepth)
                        failAt(text, child.offset_debug(), "elements nested deeper than " + std::to_string(maxDepth) + " levels");
                    node = createElement(child.name());
                    for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
                        node->attributes_.emplace_back(a.name(), a.value());
                    self(self, child, *node, depth + 1);
                    break;
                }
                case pugi::node_pcdata:
                    node = createPCData(child.value());
                    break;
                case pugi::node_cdata:
                    node = createCData(child.value());
                    break;
                case pugi::node_comment:
                    node = createComment(child.value());
                    break;
                case pugi::node_doctype:
                    node = createDocType(child.value());
                    break;
                case pugi::node_pi: {
                    // pugixml splits an instruction into target and data; they are rejoined with
                    // one space, since this tree stores a single value. An instruction without
                    // data gets no trailing space.
                    std::string value = child.name();
                    if (*child.value()) value += std::string(" ") + child.value();
                    node = createProcessingInstruction(value);
                    break;
                }
                case pugi::node_declaration: {
                    // The declaration becomes a processing instruction whose value is rebuilt from
                    // its attributes, such as xml version="1.0", and printPlain puts the <? and ?>
                    // back.
                    std::string value = child.name();
                    for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
                        value += std::string(" ") + a.name() + "=\"" + a.value() + "\"";
                    node = createProcessingInstruction(value);
                    break;
                }
                default:
                    continue;
            }
            // The node is new and has no parent, so it is linked directly, without the ancestor
            // walk and detaching that insertChild does. The parent must be set before the move
            // empties node.
            node->parent_ = to.self<Xml>();
            to.children_.push_back(std::move(node));
        }
    };
    copyChildren(copyChildren, source, *document, 0);
    return document;
}

void Xml::requireElement(const char* what) const {
    if (type_ != NodeType::Element) fail(std::string("Xml: ") + what + " needs an element, not a " + typeName(type_) + " node");
}

const std::string& Xml::nodeName() const {
    requireElement("nodeName");
    return name_;
}

void Xml::setNodeName(const std::string& name) {
    requireElement("nodeName");
    name_ = name;
}

const std::string& Xml::nodeValue() const {
    if (canHoldChildren()) fail("Xml: nodeValue is not available on a " + typeName(type_) + " node");
    return value_;
}

void Xml::setNodeValue(const std::string& value) {
    if (canHoldChildren()) fail("Xml: nodeValue is not available on a " + typeName(type_) + " node");
    value_ = value;
}

// Returns a copy of the first match. No value means the attribute is absent, which differs from
// one that is present but empty.
std::optional<std::string> Xml::get(std::string_view name) const {
    requireElement("attribute access");
    for (auto& [n, v] : attributes_)
        if (n == name) return v;
    return std::nullopt;
}

bool Xml::exists(std::string_view name) const { return get(name).has_value(); }

void Xml::set(const std::string& name, const std::string& value) {
    requireElement("attribute access");
    for (auto& [n, v] : attributes_)
        if (n == name) {
            // Overwriting in place keeps the attribute's position, and thus the printed order; a
            // new name goes to the end.
            v = value;
            return;
        }
    attributes_.emplace_back(name, value);
}

void Xml::remove(std::string_view name) {
    requireElement("attribute access");
    for (auto it = attributes_.begin(); it != attributes_.end(); ++it)
        if (it->first == name) {
            attributes_.erase(it);
            return;
        }
}

// The reference is to the live list, so set and remove can invalidate iterators into it.
const std::vector<std::pair<std::string, std::string>>& Xml::attributes() const {
    requireElement("attribute access");
    return attributes_;
}

// The result is a separate list holding its own references, so the tree may be edited while
// walking it.
std::vector<Ref<Xml>> Xml::elements() const {
    std::vector<Ref<Xml>> out;
    for (auto& c : children_)
        if (c->isElement()) out.push_back(c);
    return out;
}

std::vector<Ref<Xml>> Xml::elementsNamed(std::string_view name) const {
    std::vector<Ref<Xml>> out;
    for (auto& c : children_)
        if (c->isElement() && c->name_ == name) out.push_back(c);
    return out;
}

Ref<Xml> Xml::firstChild() const { return children_.empty() ? nullptr : children_.front(); }

Ref<Xml> Xml::firstElement() const {
    for (auto& c : children_)
        if (c->isElement()) return c;
    return nullptr;
}

// The caller must hold its own reference to this node: the parent's list may own the last one, and
// parent_ is still touched after the removal. The final reset also clears a link to a parent that
// no longer exists.
void Xml::detach() {
    if (auto p = parent_.lock()) p->removeChild(self<Xml>());
    parent_.reset();
}

// Moves the child from wherever it is now to index. All checks come before the first change, so a
// refused insertion leaves both trees as they were.
void Xml::insertChild(const Ref<Xml>& child, size_t index) {
    if (!child) fail("Xml: cannot add a null child");
    if (!canHoldChildren()) fail("Xml: a " + typeName(type_) + " node cannot hold children");
    if (child->isDocument()) fail("Xml: a document cannot be added as a child");
    // Starts at this node and climbs, so it catches adding a node to itself as well as to a
    // descendant. Either would make a cycle of owning references that is never freed and that
    // recursive printing could not finish.
    for (const Xml* p = this; p; p = p->parent_.lock().get())
        if (p == child.get()) fail("Xml: cannot add a node inside itself");
    Ref<Xml> keep = child;  // detaching may drop the last other reference
    if (child->parent_.lock().get() == this) {
        for (size_t i = 0; i < children_.size(); ++i)
            if (children_[i] == child) {
                children_.erase(children_.begin() + static_cast<ptrdiff_t>(i));
                // The index counts positions before the move, so removing an earlier sibling
                // shifts it down. With children a, b, c, inserting a at 2 erases position 0 and
                // lowers the index to 1, giving b, a, c: still in front of c.
                if (i < index && index > 0) --index;
                break;
            }
    } else {
        keep->detach();
    }
    if (index > children_.size()) index = children_.size();
    // Uses keep, because child may refer to a list slot that was just erased.
    children_.insert(children_.begin() + static_cast<ptrdiff_t>(index), keep);
    keep->parent_ = self<Xml>();
}

// Any index past the end appends, as insertChild clamps it; a node already in this list moves to
// the end.
void Xml::addChild(const Ref<Xml>& child) { insertChild(child, children_.size() + 1); }

bool Xml::removeChild(const Ref<Xml>& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (*it == child) {
            // Keeps the node alive past the erase so its parent link can be cleared. Matching is
            // by identity among direct children, not by content.
            Ref<Xml> keep = *it;
            children_.erase(it);
            keep->parent_.reset();
            return true;
        }
    return false;
}

// Takes text from direct children only: for a<b>c</b>d inside this element the result is ad.
std::string Xml::innerText() const {
    std::string out;
    for (auto& c : children_)
        if (c->type_ == NodeType::PCData || c->type_ == NodeType::CData) out += c->value_;
    return out;
}

// Copies the whole subtree. The new top node has no parent, even when this one has.
Ref<Xml> Xml::copy() const {
    auto node = make<Xml>();
    node->type_ = type_;
    node->name_ = name_;
    node->value_ = value_;
    node->attributes_ = attributes_;
    for (auto& c : children_) {
        auto child = c->copy();
        child->parent_ = node;
        node->children_.push_back(std::move(child));
    }
    return node;
}

std::string Xml::print(bool pretty) const {
    std::string out;
    if (pretty)
        printPretty(out, 0);
    else
        printPlain(out);
    return out;
}

// Leaves the tag unclosed so that the caller can end it with /> or > depending on the content.
void Xml::appendOpenTag(std::string& out) const {
    out += '<';
    out += name_;
    for (auto& [n, v] : attributes_) {
        out += ' ';
        out += n;
        out += "=\"";
        appendEscaped(out, v, true);
        out += '"';
    }
}

void Xml::printPlain(std::string& out) const {
    switch (type_) {
        case NodeType::Document:
            for (auto& c : children_) c->printPlain(out);
            return;
        case NodeType::Element:
            appendOpenTag(out);
            if (children_.empty()) {
                out += "/>";
                return;
            }
            out += '>';
            for (auto& c : children_) c->printPlain(out);
            out += "</" + name_ + ">";
            return;
        case NodeType::PCData:
            appendEscaped(out, value_, false);
            return;
        case NodeType::CData: {
            // A "]]>" inside the text would end the section early, so it is split across two.
            std::string text = value_;
            // The replacement is 15 characters long and itself contains ]]>, so the search resumes
            // behind it. The text a]]>b prints as <![CDATA[a]]]]><![CDATA[>b]]>, which reads back
            // as two sections that innerText joins again.
            for (size_t at = text.find("]]>"); at != std::string::npos; at = text.find("]]>", at + 15))
                text.replace(at, 3, "]]]]><![CDATA[>");
            out += "<![CDATA[" + text + "]]>";
            return;
        }
        case NodeType::Comment:
            out += "<!--" + value_ + "-->";
            return;
        case NodeType::DocType:
            out += "<!DOCTYPE " + value_ + ">";
            return;
        case NodeType::ProcessingInstruction:
            out += "<?" + value_ + "?>";
            return;
    }
}

void Xml::printPretty(std::string& out, int depth) const {
    if (type_ == NodeType::Document) {
        for (auto& c : children_) c->printPretty(out, depth);
        return;
    }
    // Must come before the indentation is written, or skipped whitespace would leave stray tabs.
    if (type_ == NodeType::PCData && isBlank(value_)) return;
    out.append(static_cast<size_t>(depth), '\t');
    if (type_ != NodeType::Element) {
        printPlain(out);
        out += '\n';
        return;
    }
    // Picks one of three layouts. Blank text is ignored, so an element holding nothing else prints
    // as an empty tag; comments and instructions count as elements here and force the indented
    // form.
    bool anyElement = false, anyContent = false;
    for (auto& c : children_) {
        if (c->type_ == NodeType::PCData && isBlank(c->value_)) continue;
        anyContent = true;
        if (c->type_ != NodeType::PCData && c->type_ != NodeType::CData) anyElement = true;
    }
    appendOpenTag(out);
    if (!anyContent) {
        out += "/>\n";
    } else if (!anyElement) {
        // An element holding only text keeps it on its line, as the text is its content.
        out += '>';
        for (auto& c : children_) c->printPlain(out);
        out += "</" + name_ + ">\n";
    } else {
        out += ">\n";
        // Text beside elements gets its own indented line, which adds whitespace to it; use the
        // plain form where text must survive unchanged.
        for (auto& c : children_) c->printPretty(out, depth + 1);
        out.append(static_cast<size_t>(depth), '\t');
        out += "</" + name_ + ">\n";
    }
}

}  // namespace rt

RT_REGISTER(rt::Xml, "Xml", rt::Object) {
    RT_METHOD(c, firstElement);
    RT_METHOD(c, firstChild);
    RT_METHOD(c, addChild);
    RT_METHOD(c, removeChild);
    RT_METHOD(c, toString);
}
