/*
 * Parses the text with pugixml into a document the scan owns, refuses it when elements nest too
 * deeply, and then hands out element handles that point into that document. Each step of the walk
 * exists twice, once reading the library's records directly and once through its accessors, and
 * recordsAgree decides which is used. The two ways must give the same results, so a change to one
 * belongs in the other too. Nodes that are not elements are passed over by nextElement, which the
 * handle-returning methods share.
 */
#include "runtime/XmlScan.h"

#include <pugixml.hpp>

#include <cstdint>

#include "runtime/Failure.h"
#include "runtime/Xml.h"

namespace rt {

namespace {

// The options of Xml::parse, so that the same texts are accepted; white-space text is not
// kept because nothing here reads text nodes.
constexpr unsigned scanOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
                                 pugi::parse_doctype | pugi::parse_fragment;

// The library's node and attribute records as its default (non-compact) build lays them out.
// A walk over thousands of attributes through the library's out-of-line accessors costs more
// than the parse itself, so the walk reads these records directly, but only once a probe
// document has shown that they agree with the accessors (recordsAgree); otherwise it uses
// the accessors.
struct AttributeRecord {
    // Unread for attributes, but it must stay so that the fields after it keep their offsets.
    uintptr_t header;
    char* name;
    char* value;
    // Like the header, this link only holds its place in the layout; the walk goes forward through
    // next.
    AttributeRecord* previousCyclic;
    AttributeRecord* next;
};
struct NodeRecord {
    uintptr_t header;
    char* name;
    char* value;
    NodeRecord* parent;
    NodeRecord* firstChild;
    NodeRecord* previousCyclic;
    NodeRecord* next;
    AttributeRecord* firstAttribute;
};
// The low four bits of a node's header give its type; the other bits must be masked off before
// comparing.
constexpr uintptr_t typeMask = 15;

const NodeRecord* record(const pugi::xml_node_struct* node) { return reinterpret_cast<const NodeRecord*>(node); }
const AttributeRecord* record(const pugi::xml_attribute_struct* attribute) { return reinterpret_cast<const AttributeRecord*>(attribute); }
// The records may hold null for an absent name or value where the accessors give an empty string,
// so this makes both ways return the same.
const char* orEmpty(const char* value) { return value ? value : ""; }

// Compares a node's type, texts and links with what the accessors report, then does the same for
// its attributes and children. It recurses, which suits the small probe document but not input of
// unknown depth.
bool nodeAgrees(pugi::xml_node node) {
    const NodeRecord* r = record(node.internal_object());
    if (static_cast<pugi::xml_node_type>(r->header & typeMask) != node.type()) return false;
    if (std::string_view(orEmpty(r->name)) != node.name() || std::string_view(orEmpty(r->value)) != node.value()) return false;
    if (reinterpret_cast<const void*>(r->parent) != node.parent().internal_object()) return false;
    if (reinterpret_cast<const void*>(r->firstChild) != node.first_child().internal_object()) return false;
    if (reinterpret_cast<const void*>(r->next) != node.next_sibling().internal_object()) return false;
    if (reinterpret_cast<const void*>(r->firstAttribute) != node.first_attribute().internal_object()) return false;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const AttributeRecord* ar = record(a.internal_object());
        if (std::string_view(orEmpty(ar->name)) != a.name() || std::string_view(orEmpty(ar->value)) != a.value()) return false;
        if (reinterpret_cast<const void*>(ar->next) != a.next_attribute().internal_object()) return false;
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (!nodeAgrees(child)) return false;
    return true;
}

bool recordsAgree() {
    // Worked out on the first call and kept for the rest of the run, so later calls cost little
    // and the choice between the two ways cannot change midway through a walk.
    static const bool agree = [] {
        // The probe mixes node kinds and includes an escaped value, an empty value, elements with
        // and without attributes or children, and a second top-level element, so null and non-null
        // links are both compared.
        static const char probe[] =
            "<?xml version=\"1.0\"?><!DOCTYPE r><!-- c --><r a=\"1\" bb=\"&amp;2\"><s x=\"\" y=\"4\"/>text<?pi v?>"
            "<![CDATA[d]]><t><u k=\"v\"/></t></r><q/>";
        pugi::xml_document document;
        // The size leaves out the literal's closing NUL. A probe that fails to load counts as
        // disagreement, which selects the accessors.
        if (!document.load_buffer(probe, sizeof probe - 1, scanOptions, pugi::encoding_utf8)) return false;
        return nodeAgrees(document);
    }();
    return agree;
}

[[noreturn]] void scanFailAt(std::string_view text, ptrdiff_t offset, const std::string& reason) {
    size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<size_t>(offset));
    size_t line = 1;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line;
    fail("line " + std::to_string(line) + ": " + reason);
}

// Xml::parse refuses elements nested Xml::maxDepth deep, at the first such element in
// document order; walked without recursion so hostile nesting costs no stack.
const pugi::xml_node_struct* tooDeep(const pugi::xml_document& document) {
    // Goes down to the first child where there is one, else on to the next sibling, else up
    // through the parents, which visits elements in document order.
    if (recordsAgree()) {
        const NodeRecord* node = record(document.internal_object())->firstChild;
        int depth = 0;  // elements enclosing `node`
        while (node) {
            if ((node->header & typeMask) == pugi::node_element) {
                // The outermost element has depth 0, so with a limit of 1000 the thousandth nested
                // level passes and the next is refused. Testing before the descent also catches a
                // childless element at that level.
                if (depth >= Xml::maxDepth) return reinterpret_cast<const pugi::xml_node_struct*>(node);
                if (node->firstChild) {
                    node = node->firstChild;
                    ++depth;
                    continue;
                }
            }
            // Climbs until some ancestor has a next sibling, leaving one element per step. In
            // <a><b/></a><c/>, b is at depth 1 without a sibling, so the walk climbs to a at depth
            // 0 and moves on to c. Reaching the document means that everything was visited.
            while (node && !node->next) {
                node = node->parent;
                if (!node || (node->header & typeMask) == pugi::node_document) return nullptr;
                --depth;
            }
            node = node->next;
        }
        return nullptr;
    }
    // The same walk through the accessors; it must refuse the same element so that the reported
    // line does not depend on the way chosen.
    pugi::xml_node node = document.first_child();
    int depth = 0;
    while (node) {
        if (node.type() == pugi::node_element) {
            if (depth >= Xml::maxDepth) return node.internal_object();
            if (node.first_child()) {
                node = node.first_child();
                ++depth;
                continue;
            }
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (!node || node.type() == pugi::node_document) return nullptr;
            --depth;
        }
        node = node.next_sibling();
    }
    return nullptr;
}

// Returns the node itself when it is an element, else the first element among its later siblings,
// or null. To move on from an element, callers must therefore pass its next sibling, not the
// element.
pugi::xml_node_struct* nextElement(pugi::xml_node_struct* node) {
    if (recordsAgree()) {
        auto r = reinterpret_cast<NodeRecord*>(node);
        while (r && (r->header & typeMask) != pugi::node_element) r = r->next;
        return reinterpret_cast<pugi::xml_node_struct*>(r);
    }
    pugi::xml_node n(node);
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n.internal_object();
}

}  // namespace

XmlScan::XmlScan(std::string_view text) : document_(std::make_unique<pugi::xml_document>()) {
    // load_buffer works on its own copy, so the caller's text need not outlive the constructor;
    // names and values handed out later live in the document.
    pugi::xml_parse_result result = document_->load_buffer(text.data(), text.size(), scanOptions, pugi::encoding_utf8);
    if (!result) scanFailAt(text, result.offset, result.description());
    if (auto deep = tooDeep(*document_))
        scanFailAt(text, pugi::xml_node(const_cast<pugi::xml_node_struct*>(deep)).offset_debug(),
                   "elements nested deeper than " + std::to_string(Xml::maxDepth) + " levels");
}

// Defined here because the header only declares pugi::xml_document, and unique_ptr needs the
// complete type to delete it.
XmlScan::~XmlScan() = default;

XmlScan::Element XmlScan::firstElement() const { return Element(nextElement(document_->first_child().internal_object())); }

// Needs a non-empty handle, since the record is read without a null test; the same holds for the
// other element methods that start from node_.
const char* XmlScan::Element::name() const {
    if (recordsAgree()) return orEmpty(record(node_)->name);
    return pugi::xml_node(node_).name();
}

XmlScan::Element XmlScan::Element::firstChildElement() const {
    if (recordsAgree()) return Element(nextElement(reinterpret_cast<pugi::xml_node_struct*>(record(node_)->firstChild)));
    return Element(nextElement(pugi::xml_node(node_).first_child().internal_object()));
}

XmlScan::Element XmlScan::Element::nextSiblingElement() const {
    if (recordsAgree()) return Element(nextElement(reinterpret_cast<pugi::xml_node_struct*>(record(node_)->next)));
    return Element(nextElement(pugi::xml_node(node_).next_sibling().internal_object()));
}

// The pointer travels without its type, so the header need not know the attribute types;
// readAttributes casts it back.
const void* XmlScan::Element::firstAttribute() const {
    if (recordsAgree()) return record(node_)->firstAttribute;
    return pugi::xml_node(node_).first_attribute().internal_object();
}

// With 20 attributes, the first call fills 16 entries and leaves the cursor on the 17th; the
// second fills 4 and sets it to null. Exactly 16 end after one call, because the cursor is already
// null then.
size_t XmlScan::Element::readAttributes(AttributeText* out, const void*& cursor) {
    size_t count = 0;
    if (recordsAgree()) {
        auto a = static_cast<const AttributeRecord*>(cursor);
        for (; a && count < batchSize; a = a->next) out[count++] = {orEmpty(a->name), orEmpty(a->value)};
        cursor = a;
        return count;
    }
    pugi::xml_attribute a(static_cast<pugi::xml_attribute_struct*>(const_cast<void*>(cursor)));
    for (; a && count < batchSize; a = a.next_attribute()) out[count++] = {a.name(), a.value()};
    cursor = a.internal_object();
    return count;
}

}  // namespace rt
