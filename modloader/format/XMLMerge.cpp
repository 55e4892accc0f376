#include "modloader/format/XMLMerge.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "modloader/util/Util.h"
#include "runtime/StringMapConvert.h"

namespace modlayer::format {

namespace {

bool isMerge(const rt::Ref<rt::Xml>& node) { return node->isElement() && node->nodeName() == "merge"; }

// A document stands for its first element.
rt::Ref<rt::Xml> elementOf(const rt::Ref<rt::Xml>& node) {
    if (!node) return nullptr;
    rt::Ref<rt::Xml> element = node->isDocument() ? node->firstElement() : node;
    return element && element->isElement() ? element : nullptr;
}

bool hasPrefix(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// One merge: the walk of the two trees along the list's signatures, and the merges of the pairs
// it matches. The walk does what a pass over every entry of the list for every pair of children
// would do, in the same order, without making those passes: what a signature's entries ask for
// is worked out once, each element's children are looked up by name (the index follows the
// copies the merge adds), and a base child that no entry can change is passed over whole.
class MergeWalk {
public:
    MergeWalk(const std::vector<std::string>& list, const XMLMerge::MergeMap& map) : list_(list), map_(map) {
        for (size_t i = 0; i < list_.size(); ++i) sorted_.emplace_back(list_[i], i);
        std::sort(sorted_.begin(), sorted_.end());
    }

    // A pair of base and merge nodes at the same place: the list's entries in order, those of
    // the pair's own signature merging it (once), the first longer one walking its children.
    void pair(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b) {
        if (!a || !b) return;
        auto nameA = nameOf(*a), nameB = nameOf(*b);
        if (!nameA || !nameB || *nameA != *nameB) return;
        std::string signature = XMLMerge::getNodeSignature(a);
        if (signature != XMLMerge::getNodeSignature(b)) return;
        // A pair is reached again from the document through the first-element step: walking
        // (and merging) it once keeps its children from being copied in a second time.
        if (!walked_.insert({a.get(), b.get()}).second) return;
        const Plan plan = planFor(signature);
        if (plan.exact && (!plan.longer || *plan.exact < *plan.longer)) {
            mergeAt(a, b, signature);
            if (plan.longer) walkChildren(a, b);
        } else {
            if (plan.longer) walkChildren(a, b);
            if (plan.exact) mergeAt(a, b, signature);
        }
    }

    // b's attributes onto a, and b's children: one of a name on both sides merged, the rest
    // copied in at the end.
    void work(const rt::Ref<rt::Xml>& baseNode, const rt::Ref<rt::Xml>& mergeNode, bool children, bool attributes) {
        auto a = elementOf(baseNode), b = elementOf(mergeNode);
        if (!a || !b || isMerge(a) || isMerge(b)) return;
        if (children) {
            for (auto& child : b->elements()) {
                if (isMerge(child)) continue;
                const std::string& name = child->nodeName();
                auto& inBase = named(a, name);
                if (inBase.size() == 1 && named(b, name).size() == 1) {
                    rt::Ref<rt::Xml> only = inBase.front();
                    work(only, child, true, true);
                } else {
                    auto copy = util::Util::copyXml(child);
                    a->addChild(copy);
                    added(a, copy);
                }
            }
        }
        if (attributes)
            for (auto& [name, value] : b->attributes()) a->set(name, value);
    }

private:
    // Where a signature's entries first stand in the list: one equal to it, one longer that
    // starts with it (the test is on the text, as the list's order is).
    struct Plan {
        std::optional<size_t> exact, longer;
    };
    // A signature's key and value pairs as a lookup: per key the values that match, and whether
    // a missing attribute does.
    struct Accepted {
        std::unordered_set<std::string> values;
        bool missing = false;
    };
    struct Match {
        bool usable = false;
        std::unordered_map<std::string, Accepted> byKey;
    };

    static std::optional<std::string> nameOf(const rt::Xml& node) {
        if (node.isDocument()) return std::string();
        if (node.isElement()) return node.nodeName();
        return std::nullopt;
    }

    const Plan& planFor(const std::string& signature) {
        auto [at, fresh] = plans_.try_emplace(signature);
        if (!fresh) return at->second;
        Plan& plan = at->second;
        auto first = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair<std::string_view, size_t>(signature, 0));
        for (auto it = first; it != sorted_.end() && hasPrefix(it->first, signature); ++it) {
            auto& slot = it->first.size() == signature.size() ? plan.exact : plan.longer;
            if (!slot || it->second < *slot) slot = it->second;
        }
        return plan;
    }

    const Match& matchFor(const std::string& signature, const std::vector<std::optional<std::string>>& values) {
        auto [at, fresh] = matches_.try_emplace(signature);
        Match& match = at->second;
        if (!fresh) return match;
        match.usable = values.size() >= 2 && values.size() % 2 == 0;
        if (!match.usable) return match;
        for (size_t i = 0; i < values.size(); i += 2) {
            auto& accepted = match.byKey[values[i].value_or("")];
            if (values[i + 1])
                accepted.values.insert(*values[i + 1]);
            else
                accepted.missing = true;
        }
        return match;
    }

    // Whether an entry equal to the signature would merge a into anything: a is an element
    // whose attribute matches one of the signature's pairs.
    bool wouldMerge(const rt::Xml& a, const std::string& signature) {
        auto values = map_.find(signature);
        if (values == map_.end() || !a.isElement()) return false;
        const Match& match = matchFor(signature, values->second);
        if (!match.usable) return false;
        for (auto& [key, accepted] : match.byKey) {
            auto attribute = a.get(key);
            if (attribute ? accepted.values.count(*attribute) > 0 : accepted.missing) return true;
        }
        return false;
    }

    void mergeAt(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b, const std::string& signature) {
        if (map_.find(signature) == map_.end()) {
            // The documents' own entry: their first elements are the pair below.
            if (signature.empty()) pair(a->firstElement(), b->firstElement());
            return;
        }
        if (wouldMerge(*a, signature) && merged_.insert({a.get(), b.get()}).second) work(a, b, true, true);
    }

    // Every base child with every merge child: only those of one name can pair, and a base
    // child that no entry concerns, or that only a merge could change and that matches none
    // of its pairs, pairs with nothing.
    void walkChildren(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b) {
        for (auto& childA : a->elements()) {
            std::string signature = XMLMerge::getNodeSignature(childA);
            const Plan& plan = planFor(signature);
            if (!plan.exact && !plan.longer) continue;
            if (!plan.longer && !signature.empty() && !wouldMerge(*childA, signature)) continue;
            auto& partners = named(b, childA->nodeName());
            // By position: a merge inside these trees may add to the list as it is walked, and
            // the pass takes only the children there were when it began.
            for (size_t i = 0, n = partners.size(); i < n; ++i) {
                rt::Ref<rt::Xml> childB = partners[i];
                pair(childA, childB);
            }
        }
    }

    // The element children of a node with the name, in order, kept up to date as the merge
    // adds copies.
    std::vector<rt::Ref<rt::Xml>>& named(const rt::Ref<rt::Xml>& parent, const std::string& name) {
        auto [at, fresh] = children_.try_emplace(parent.get());
        if (fresh)
            for (auto& child : parent->children())
                if (child->isElement()) at->second[child->nodeName()].push_back(child);
        return at->second[name];
    }

    void added(const rt::Ref<rt::Xml>& parent, const rt::Ref<rt::Xml>& child) {
        auto at = children_.find(parent.get());
        if (at != children_.end() && child->isElement()) at->second[child->nodeName()].push_back(child);
    }

    const std::vector<std::string>& list_;
    const XMLMerge::MergeMap& map_;
    // The entries in text order, each with its place in the list.
    std::vector<std::pair<std::string_view, size_t>> sorted_;
    std::set<std::pair<const rt::Xml*, const rt::Xml*>> walked_, merged_;
    std::unordered_map<std::string, Plan> plans_;
    std::unordered_map<std::string, Match> matches_;
    std::unordered_map<const rt::Xml*, std::unordered_map<std::string, std::vector<rt::Ref<rt::Xml>>>> children_;
};

XMLMerge::MergeMap collectMerges(const rt::Ref<rt::Xml>& xml, std::vector<std::string>& list, std::unordered_set<std::string>& listed) {
    XMLMerge::MergeMap map;
    if (!xml) return map;
    for (auto& child : xml->elements()) {
        if (isMerge(child)) continue;
        // Deeper marked elements are listed before their marked ancestors.
        auto below = collectMerges(child, list, listed);
        XMLMerge::mergeMapsDestructively(map, below);
        std::string signature = XMLMerge::getNodeSignature(child);
        auto merges = child->elementsNamed("merge");
        if (merges.empty()) continue;
        auto& pairs = map[signature];
        std::string key = merges.front()->get("key").value_or("");
        pairs.push_back(key);
        pairs.push_back(merges.front()->get(key));
        if (listed.insert(signature).second) list.push_back(signature);
    }
    return map;
}

}  // namespace

std::string XMLMerge::getNodeSignature(const rt::Ref<rt::Xml>& xml) {
    std::vector<std::string> names;
    for (auto node = xml; node && node->isElement(); node = node->parent()) names.push_back(node->nodeName());
    std::reverse(names.begin(), names.end());
    return util::Util::uJoin(names, ".");
}

rt::Int XMLMerge::countNodes(const rt::Ref<rt::Xml>& xml, const std::string& name) {
    if (!xml) return 0;
    return static_cast<rt::Int>(xml->elementsNamed(name).size());
}

XMLMerge::MergeMap& XMLMerge::mergeMapsDestructively(MergeMap& a, MergeMap& b) {
    for (auto it = b.begin(); it != b.end();) {
        auto found = a.find(it->first);
        if (found == a.end()) {
            a.emplace(it->first, std::move(it->second));
            it = b.erase(it);
        } else {
            found->second.insert(found->second.end(), it->second.begin(), it->second.end());
            ++it;
        }
    }
    return a;
}

XMLMerge::MergeMap XMLMerge::getNodeMergeMap(const rt::Ref<rt::Xml>& xml, std::vector<std::string>& list) {
    std::unordered_set<std::string> listed(list.begin(), list.end());
    return collectMerges(xml, list, listed);
}

void XMLMerge::mergeXMLNodes(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b) {
    if (!b) return;
    std::vector<std::string> list{""};
    auto map = getNodeMergeMap(b, list);
    MergeWalk(list, map).pair(a, b);
}

void XMLMerge::mergeXML(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b, const std::vector<std::string>& list, const MergeMap& map) {
    MergeWalk(list, map).pair(a, b);
}

void XMLMerge::mergeXMLWork(const rt::Ref<rt::Xml>& baseNode, const rt::Ref<rt::Xml>& mergeNode, bool children, bool attributes) {
    const std::vector<std::string> noList;
    const MergeMap noMap;
    MergeWalk(noList, noMap).work(baseNode, mergeNode, children, attributes);
}

}  // namespace modlayer::format

namespace {

using modlayer::format::XMLMerge;

// By name, the list of signatures is an array of texts and a merge map a text-keyed map of
// arrays; the operations that fill or empty them do so in the caller's own array and maps.
std::vector<std::string> signaturesFrom(const rt::Dynamic& list) { return rt::fromDynamic<std::vector<std::string>>(list); }

void writeSignatures(const rt::Dynamic& list, const std::vector<std::string>& signatures) {
    auto array = list.arr();
    if (!array) return;
    array->clear();
    for (auto& signature : signatures) array->push_back(signature);
}

XMLMerge::MergeMap mapFrom(const rt::Dynamic& map) { return rt::fromDynamic<XMLMerge::MergeMap>(map); }

void writeMap(const rt::Dynamic& target, const XMLMerge::MergeMap& map) {
    auto entries = target.stringMap();
    if (!entries) return;
    std::vector<std::string> gone;
    for (auto& [key, value] : entries->entries())
        if (!map.count(key)) gone.push_back(key);
    for (auto& key : gone) entries->remove(key);
    for (auto& [key, pairs] : map) entries->set(key, rt::toDynamic(pairs));
}

}  // namespace

RT_REGISTER(modlayer::format::XMLMerge, "modlayer.format.XMLMerge", rt::Object) {
    using modlayer::format::XMLMerge;
    c.staticFunction("mergeXMLNodes", [](const std::vector<rt::Dynamic>& a) {
        XMLMerge::mergeXMLNodes(a.size() > 0 ? a[0].as<rt::Xml>() : nullptr, a.size() > 1 ? a[1].as<rt::Xml>() : nullptr);
        return rt::Dynamic();
    });
    c.staticFunction("getNodeMergeMap", [](const std::vector<rt::Dynamic>& a) {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        auto signatures = signaturesFrom(arg(1));
        auto map = XMLMerge::getNodeMergeMap(arg(0).as<rt::Xml>(), signatures);
        writeSignatures(arg(1), signatures);
        return rt::toDynamic(map);
    });
    RT_STATIC_METHOD(c, getNodeSignature);
    c.staticFunction("mergeMapsDestructively", [](const std::vector<rt::Dynamic>& a) {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        auto first = mapFrom(arg(0)), second = mapFrom(arg(1));
        XMLMerge::mergeMapsDestructively(first, second);
        writeMap(arg(0), first);
        writeMap(arg(1), second);
        return arg(0).stringMap() ? arg(0) : rt::toDynamic(first);
    });
    c.staticFunction("mergeXML", [](const std::vector<rt::Dynamic>& a) {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        XMLMerge::mergeXML(arg(0).as<rt::Xml>(), arg(1).as<rt::Xml>(), signaturesFrom(arg(2)), mapFrom(arg(3)));
        return rt::Dynamic();
    });
    RT_STATIC_METHOD(c, countNodes);
    RT_STATIC_METHOD(c, mergeXMLWork);
}
