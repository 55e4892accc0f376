#pragma once
// Merges a mod's XML merge document into the document of the asset it targets. The merge
// document marks each element it changes with a child <merge key="attr" attr="value"/>; every
// base element at the same place in the tree whose attribute has that value takes the marked
// element's attributes, its one-to-one children merged recursively, the rest copied in. Its work
// grows with the two documents and the pairs it merges, not with the product of their sizes.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "runtime/Xml.h"

namespace modlayer::format {

class XMLMerge : public rt::Object {
    RT_CLASS(XMLMerge)
public:
    // Signature → key, value, key, value... of the marked elements of that signature (an
    // absent value where the merge element lacks the attribute).
    using MergeMap = std::map<std::string, std::vector<std::optional<std::string>>>;

    // The entry point: changes `a` in place; each pair of base and merge elements is merged once.
    static void mergeXMLNodes(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b);
    static MergeMap getNodeMergeMap(const rt::Ref<rt::Xml>& xml, std::vector<std::string>& list);
    // The names of the element and its element ancestors, outermost first, joined by ".".
    static std::string getNodeSignature(const rt::Ref<rt::Xml>& xml);
    static MergeMap& mergeMapsDestructively(MergeMap& a, MergeMap& b);
    static void mergeXML(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b, const std::vector<std::string>& list, const MergeMap& map);
    static void mergeXMLWork(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b, bool children = true, bool attributes = true);
    static rt::Int countNodes(const rt::Ref<rt::Xml>& xml, const std::string& name);
};

}  // namespace modlayer::format
