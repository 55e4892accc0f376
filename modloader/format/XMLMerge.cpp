#include "modloader/format/XMLMerge.h"

#include <algorithm>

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
    MergeMap map;
    if (!xml) return map;
    for (auto& child : xml->elements()) {
        if (isMerge(child)) continue;
        // Deeper marked elements are listed before their marked ancestors.
        auto below = getNodeMergeMap(child, list);
        mergeMapsDestructively(map, below);
        std::string signature = getNodeSignature(child);
        auto merges = child->elementsNamed("merge");
        if (merges.empty()) continue;
        auto& pairs = map[signature];
        std::string key = merges.front()->get("key").value_or("");
        pairs.push_back(key);
        pairs.push_back(merges.front()->get(key));
        if (std::find(list.begin(), list.end(), signature) == list.end()) list.push_back(signature);
    }
    return map;
}

void XMLMerge::mergeXMLNodes(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b) {
    if (!b) return;
    std::vector<std::string> list{""};
    auto map = getNodeMergeMap(b, list);
    Visits visits;
    mergeXML(a, b, list, map, &visits);
}

void XMLMerge::mergeXML(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b, const std::vector<std::string>& list, const MergeMap& map) {
    Visits visits;
    mergeXML(a, b, list, map, &visits);
}

void XMLMerge::mergeXML(const rt::Ref<rt::Xml>& a, const rt::Ref<rt::Xml>& b, const std::vector<std::string>& list, const MergeMap& map,
                        Visits* visits) {
    if (!a || !b) return;
    auto nameOf = [](const rt::Ref<rt::Xml>& node) -> std::optional<std::string> {
        if (node->isDocument()) return std::string();
        if (node->isElement()) return node->nodeName();
        return std::nullopt;
    };
    auto nameA = nameOf(a), nameB = nameOf(b);
    if (!nameA || !nameB || *nameA != *nameB) return;
    std::string signature = getNodeSignature(a);
    if (signature != getNodeSignature(b)) return;
    // Every entry of the list leads back to the same pairs: walking (and merging) a pair once
    // keeps a pair from being merged again, which copied its children in a second time.
    if (!visits->walked.insert({a.get(), b.get()}).second) return;
    bool childrenWalked = false;
    for (auto& entry : list) {
        if (entry.compare(0, signature.size(), signature) != 0) continue;
        if (entry.size() > signature.size()) {
            if (childrenWalked) continue;
            childrenWalked = true;
            for (auto& childA : a->elements())
                for (auto& childB : b->elements()) mergeXML(childA, childB, list, map, visits);
            continue;
        }
        auto pairs = map.find(entry);
        if (pairs == map.end()) {
            if (entry.empty()) mergeXML(a->firstElement(), b->firstElement(), list, map, visits);
            continue;
        }
        const auto& values = pairs->second;
        if (values.size() < 2 || values.size() % 2 != 0 || !a->isElement()) continue;
        for (size_t i = 0; i < values.size(); i += 2) {
            auto attribute = a->get(values[i].value_or(""));
            if (values[i + 1] == attribute && visits->merged.insert({a.get(), b.get()}).second) mergeXMLWork(a, b);
        }
    }
}

void XMLMerge::mergeXMLWork(const rt::Ref<rt::Xml>& baseNode, const rt::Ref<rt::Xml>& mergeNode, bool children, bool attributes) {
    auto a = elementOf(baseNode), b = elementOf(mergeNode);
    if (!a || !b || isMerge(a) || isMerge(b)) return;
    if (children) {
        for (auto& child : b->elements()) {
            if (isMerge(child)) continue;
            const std::string& name = child->nodeName();
            if (countNodes(a, name) == 1 && countNodes(b, name) == 1) {
                mergeXMLWork(a->elementsNamed(name).front(), child);
            } else {
                a->addChild(util::Util::copyXml(child));
            }
        }
    }
    if (attributes)
        for (auto& [name, value] : b->attributes()) a->set(name, value);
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
