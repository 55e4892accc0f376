#pragma once
// A read-only view of an XML document for readers that walk elements and attributes once
// (atlas descriptions with thousands of entries): the text is parsed in place and nothing of
// the node tree of Xml is built. It accepts and rejects exactly the texts Xml::parse does,
// with the same messages ("line L: <reason>").
#include <memory>
#include <string_view>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace rt {

class XmlScan {
public:
    // A handle on one element of the scanned document; valid while the scan lives.
    class Element {
    public:
        explicit operator bool() const { return node_ != nullptr; }
        const char* name() const;
        // Calls visit(name, value) for each attribute in document order (values unescaped).
        template <class Visit>
        void forEachAttribute(Visit&& visit) const {
            forEachAttributeText([&](const char* name, const char* value) { visit(std::string_view(name), std::string_view(value)); });
        }
        // The same walk with the names and values as the document's own NUL-terminated texts.
        template <class Visit>
        void forEachAttributeText(Visit&& visit) const {
            AttributeText batch[batchSize];
            for (const void* cursor = firstAttribute(); cursor;) {
                size_t count = readAttributes(batch, cursor);
                for (size_t i = 0; i < count; ++i) visit(batch[i].name, batch[i].value);
            }
        }
        // The first direct child element after this one's position; empty at the end.
        Element firstChildElement() const;
        Element nextSiblingElement() const;

    private:
        friend class XmlScan;
        struct AttributeText {
            const char* name;
            const char* value;
        };
        static constexpr size_t batchSize = 16;
        // The walk goes in batches, so that it costs a call per element rather than per attribute.
        const void* firstAttribute() const;
        // Up to batchSize attributes from cursor on; moves cursor past them (null at the end).
        static size_t readAttributes(AttributeText* out, const void*& cursor);
        explicit Element(pugi::xml_node_struct* node) : node_(node) {}
        pugi::xml_node_struct* node_ = nullptr;
    };

    // Fails with the message Xml::parse gives for the same text.
    explicit XmlScan(std::string_view text);
    ~XmlScan();
    XmlScan(const XmlScan&) = delete;
    XmlScan& operator=(const XmlScan&) = delete;

    // The document's first element, as Xml::firstElement of the parsed document; empty when none.
    Element firstElement() const;

private:
    std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace rt
