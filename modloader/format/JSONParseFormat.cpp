/*
 * Changes JSON documents by appending members or by merging payloads at target paths. A merge
 * checks the base text, turns each entry's path into elements and follows them over spans of the
 * text; it then parses just the value reached, merges the payload into it and writes it back in
 * place, so a later entry works on what the earlier ones left. The same walk also runs over parsed
 * values, for the methods that change a value tree directly. Both kinds of walk use the same
 * template, with a small node type answering its questions. Append works on text alone. A failure
 * to read or print gives back the base text.
 */
#include "modloader/format/JSONParseFormat.h"

#include <algorithm>

#include "modloader/ModlayerReport.h"
#include "modloader/format/JsonText.h"
#include "modloader/util/Util.h"
#include "runtime/Num.h"

namespace modlayer::format {

using util::Util;

namespace {

// Only tells arrays from the rest: a number or null is called "object" too.
std::string kindOf(const rt::Dynamic& value) { return value.isArray() ? "array" : "object"; }

// A text that reads as one JSON value whose outermost value is an object.
bool isObjectText(std::string_view text) {
    // Validation comes first because the root's kind alone says nothing about whether the
    // remaining text is well formed.
    try {
        rt::Json::validate(text);
    } catch (const rt::Failure&) {
        return false;
    }
    return JsonText::root(text).isObject(text);
}

// A target path is followed the same way through parsed values and through the spans of the
// text itself; these answer the walk's questions for each.
struct ValueNodes {
    using Node = rt::Dynamic;
    using Place = JSONParseFormat::Place;
    bool isNull(const Node& node) const { return node.isNull(); }
    bool isArray(const Node& node) const { return node.isArray(); }
    std::optional<Node> member(const Node& node, const std::string& name) const {
        auto record = node.rec();
        // An absent member gives no value, while a member holding null gives a null node; the walk
        // warns about a missing field only in the first case.
        if (!record || !record->has(name)) return std::nullopt;
        return record->get(name);
    }
    size_t length(const Node& array) const { return array.arr()->size(); }
    std::optional<Node> element(const Node& array, size_t index) const {
        // A negative index cast to size_t by the caller becomes a huge number and ends here as
        // well.
        if (index >= array.arr()->size()) return std::nullopt;
        return (*array.arr())[index];
    }
};

// Holds a view of the text and hands out positions within it, so neither these nodes nor a place
// found through them may be used once the text has been changed.
struct TextNodes {
    std::string_view text;
    // Known when the text was checked: with no name written twice, a member's first value is its value.
    bool namesRepeat = true;
    using Node = JsonText::Value;
    // Has the same members in the same order as the format's own Place, since the walk fills
    // either one by position.
    struct Place {
        std::optional<std::string> target;
        Node parent;
        rt::Int arrIndex = -1;
        Node next;
    };
    bool isNull(const Node& node) const { return node.isNull(text); }
    bool isArray(const Node& node) const { return node.isArray(text); }
    std::optional<Node> member(const Node& node, const std::string& name) const {
        if (!node.isObject(text)) return std::nullopt;
        return JsonText::member(text, node, name, namesRepeat);
    }
    size_t length(const Node& array) const { return JsonText::length(text, array); }
    std::optional<Node> element(const Node& array, size_t index) const { return JsonText::element(text, array, index); }
};

// Takes one path element: first the named member, then its indices from left to right. For b[1][0]
// on {"b":[[4],[5,6]]}, index 1 reaches [5,6] and index 0 reaches 5, so the place ends with parent
// [5,6], arrIndex 0 and next 5. A return of false means the step could not be made.
template <class Nodes>
bool descendBy(const Nodes& nodes, const typename Nodes::Node& current, const JSONParseFormat::TargetElement& element,
               const std::string& path, typename Nodes::Place& place) {
    if (nodes.isNull(current)) return false;
    const std::string& name = element.value;
    auto child = nodes.member(current, name);
    if (!child) {
        ModlayerReport::warning("merge_error", "JSON merge error : object (" + path + ") has no field (" + name + ")");
        return false;
    }
    // Until an index is applied, the place names a member: arrIndex -1 marks that, and _inject
    // relies on it. It is set before the array check below, so it has already moved when that
    // check fails.
    place = typename Nodes::Place{element.value, current, -1, *child};
    // A null child counts as reached here even if indices follow; followTarget is what turns it
    // down.
    if (nodes.isNull(*child) || element.arrayIndeces.empty()) return true;
    if (!nodes.isArray(*child)) return false;
    auto array = *child;
    std::string at = path + "." + name;
    bool reachedNonArray = false;
    rt::Int previous = -1;
    for (rt::Int index : element.arrayIndeces) {
        if (reachedNonArray) {
            // The index before this one reached a value that holds no elements: this one is
            // taken against the array reached before it.
            ModlayerReport::warning("merge_error",
                                    "JSON merge error : invalid array access [" + std::to_string(previous) + "] on target \"" + at + "\"");
            reachedNonArray = false;
        }
        // Parent, index and next move together, so that the place always describes one container
        // and the value in it.
        if (auto reached = nodes.element(array, static_cast<size_t>(index))) {
            place.parent = array;
            place.arrIndex = index;
            place.next = *reached;
            // The array is replaced only by another array, which keeps the calls to length and
            // element on nodes that have elements.
            if (nodes.isArray(*reached))
                array = *reached;
            else
                reachedNonArray = true;
        } else {
            ModlayerReport::warning("merge_error", "JSON merge error : array index (" + std::to_string(index) +
                                                       ") out of bounds on target \"" + at + "\" with length " +
                                                       std::to_string(nodes.length(array)));
        }
        at += "[" + std::to_string(index) + "]";
        previous = index;
    }
    return true;
}

// The place a merge entry's target path leads to, with the path text in `path`; none (after
// the warnings) when the path leads nowhere.
template <class Nodes>
std::optional<typename Nodes::Place> followTarget(const Nodes& nodes, const typename Nodes::Node& root,
                                                  const std::vector<JSONParseFormat::TargetElement>& elements, const std::string& id,
                                                  std::string& path) {
    typename Nodes::Place place;
    typename Nodes::Node current = root;
    for (auto& element : elements) {
        bool found = descendBy(nodes, current, element, path, place);
        // The element joins the path after the step but before the failure test, so the final
        // warning names the element that could not be reached, while the warnings inside the step
        // show the path before it.
        path += (path.empty() ? "" : ".") + JSONParseFormat::_targSigElementToString(element);
        // A member that is present but null ends the walk too, even as the last element, so a
        // merge can't fill in a null by naming it directly.
        if (!found || nodes.isNull(place.next)) {
            ModlayerReport::warning("merge_error", "JSON merge failed (" + id + "), could not find object \"" + path + "\")");
            return std::nullopt;
        }
        current = place.next;
    }
    return place;
}

std::optional<std::string> targetOf(const rt::Dynamic& entry) {
    rt::Dynamic value = entry.field("target");
    if (value.isNull()) return std::nullopt;
    // A target that isn't a string, such as a number, is used through its text form.
    return value.isString() ? value.str() : value.toString();
}

// How deep containers nest in a text, at the most.
int nestingOf(std::string_view text) {
    // Expects well-formed JSON, as only brackets and quotes are looked at. {"a":[1]} gives 2, and
    // a plain number gives 0.
    int depth = 0, most = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            // Brackets within strings must not count. Skipping the character after a backslash
            // keeps an escaped quote from ending the string early.
            for (++at; at < text.size() && text[at] != '"'; ++at)
                if (text[at] == '\\') ++at;
        } else if (c == '{' || c == '[') {
            most = std::max(most, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return most;
}

// The containers open where a value begins.
int depthAt(std::string_view text, size_t place) {
    int depth = 0;
    // Stops before the value's own first character, so its bracket is not counted: in {"a":[1]}
    // the array begins at 5 and the depth there is 1. Adding nestingOf for the value, here 1,
    // gives the full depth of 2.
    for (size_t at = 0; at < place; ++at) {
        char c = text[at];
        if (c == '"') {
            for (++at; at < place && text[at] != '"'; ++at)
                if (text[at] == '\\') ++at;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return depth;
}

}  // namespace

void JSONParseFormat::construct(const std::optional<std::string>& space_, rt::Json::Replacer replacer_) {
    format = TextFileFormat::JSON;
    space = space_;
    replacer = std::move(replacer_);
}

rt::Dynamic JSONParseFormat::parse(const std::string& text) { return rt::Json::parse(text); }

// Without a space setting the indent is an empty string.
std::string JSONParseFormat::print(const rt::Dynamic& data) { return rt::Json::stringify(data, replacer, space.value_or("")); }

std::string JSONParseFormat::append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) {
    if (!appendText) return baseText;
    // Cuts out what lies between the first "{" and the last "}". This happens before either text
    // is checked; the checks below are what make the cut meaningful.
    std::string inner = Util::uSubstring(*appendText, Util::uIndexOf(*appendText, "{") + 1, Util::uLastIndexOf(*appendText, "}"));
    if (inner.empty()) return baseText;
    // Splicing text into anything but two objects makes a text that is no JSON at all, and the
    // game would lose the whole file; refuse instead.
    if (!isObjectText(baseText)) {
        ModlayerReport::error("append_error", "JSON append error (" + id + "): the base text is not a JSON object!");
        return baseText;
    }
    if (!isObjectText(*appendText)) {
        ModlayerReport::error("append_error", "JSON append error (" + id + "): the appended text is not a JSON object!");
        return baseText;
    }
    // Catches an object that holds only whitespace: inner is not empty then, yet there is no
    // member to add, and splicing would leave a comma with nothing after it.
    if (JsonText::empty(*appendText, JsonText::root(*appendText))) return baseText;
    // Both are objects, so the last "}" of each closes it and the first "{" opens it.
    size_t close = baseText.rfind('}');
    std::string head = Util::uTrimFinalEndlines(baseText.substr(0, close));
    std::string tail = Util::uTrimFinalEndlines(baseText.substr(close));
    inner = Util::uTrimFirstEndlines(Util::uTrimFinalEndlines(inner));
    // {"a":1} with {"b":2} gives {"a":1, then a comma and line break, then "b":2}. An empty base
    // takes the line break without the comma. Names are not compared, so a member found in both
    // texts ends up written twice.
    return head + (JsonText::empty(baseText, JsonText::root(baseText)) ? "\n" : ",\n") + inner + tail;
}

std::string JSONParseFormat::merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) {
    rt::Dynamic data;
    bool namesRepeat = true;
    try {
        // Checks the text without keeping a value tree, and also learns whether any object repeats
        // a name, which decides how members are looked up later.
        rt::Json::validate(baseText, &namesRepeat);
    } catch (const rt::Failure& failure) {
        ModlayerReport::error("merge_error", "JSON merge error (" + id + "): couldn't parse base text! : " + failure.message());
        return baseText;
    }
    try {
        data = parse(mergeText.value_or(""));
    } catch (const rt::Failure& failure) {
        ModlayerReport::error("merge_error", "JSON merge error (" + id + "): couldn't parse merge text! : " + failure.message());
        return baseText;
    }
    // The entries work on the text itself: only the values they reach are read and written
    // again, so a chart of a megabyte is not turned into values and back for one change.
    std::string text = baseText;
    // Once an entry sets this it stays set, and the whole merge is given up at the end, including
    // the entries that went well.
    bool tooDeep = false;
    auto record = data.rec();
    // A wrong merge file is reported but does not return: the unchanged text still goes through
    // the printing below, so its whitespace can differ from the base text.
    if (!record || !record->has("merge")) {
        ModlayerReport::error("merge_error",
                              "JSON merge error (" + id + "): merge file must contain a single top-level array named \"merge\"!");
    } else if (auto entries = record->get("merge").arr()) {
        for (auto& entry : *entries) mergeIntoText(text, namesRepeat, entry, id, tooDeep);
    } else {
        ModlayerReport::error("merge_error",
                              "JSON merge error (" + id +
                                  "): merge file must contain a single top-level array named \"merge\"! (Found an object, not an array)");
    }
    try {
        // Raised inside the try so that it takes the same way out as a failed print: one report,
        // and the base text returned.
        if (tooDeep) rt::fail("Cannot stringify a value nested deeper than " + std::to_string(rt::Json::maxDepth) + " levels");
        // With neither indent nor replacer the text needs no value tree, only its layout reduced.
        // Otherwise the whole document is parsed once and printed with those settings.
        if (!space && !replacer) return JsonText::compact(text);
        return print(parse(text));
    } catch (const rt::Failure& failure) {
        // A payload can nest the document deeper than text can be read again.
        ModlayerReport::error("merge_error", "JSON merge error (" + id + "): couldn't print merged text! : " + failure.message());
        return baseText;
    }
}

void JSONParseFormat::mergeIntoText(std::string& text, bool namesRepeat, const rt::Dynamic& entry, const std::string& id, bool& tooDeep) {
    // An entry without a target gives an empty list and is skipped with a warning; the entries
    // after it still run.
    auto elements = _getTargetSignature(targetOf(entry));
    if (elements.empty()) {
        ModlayerReport::warning("merge_error", "JSON merge failed (" + id + "), sig was []");
        return;
    }
    TextNodes nodes{text, namesRepeat};
    std::string path;
    // The walk starts at the root for each entry, since an earlier replacement may have moved the
    // values behind it.
    auto place = followTarget(nodes, JsonText::root(text), elements, id, path);
    if (!place) return;
    size_t begin = place->next.begin, end = JsonText::end(text, place->next);
    // Only this slice becomes values. The merge result may be the base slice, changed in place, or
    // the payload itself, and so it has to be written back either way.
    rt::Dynamic merged = _mergeObjects(parse(text.substr(begin, end - begin)), entry.field("payload"), path);
    std::string written = rt::Json::stringify(merged);
    // Each element of the path and each of its indices enters at most one container: only
    // when that bound is too deep is the text itself counted.
    int bound = 0;
    // For a.b[2] the bound is 3: the root object, the object at a and the array at b.
    for (auto& element : elements) bound += 1 + static_cast<int>(element.arrayIndeces.size());
    int nesting = nestingOf(written);
    // The cheap bound is tried first, because depthAt reads the text from its start up to the
    // value. The bound can be higher than the real depth but not lower, so passing it settles the
    // matter.
    if (bound + nesting > rt::Json::maxDepth && depthAt(text, begin) + nesting > rt::Json::maxDepth) tooDeep = true;
    // Must stay the last step: it makes begin, end, the place and the view in nodes out of date.
    text.replace(begin, end - begin, written);
}

// The counterpart of mergeIntoText for parsed values. It changes the tree through the place's
// parent and returns the base it was given, also when the path leads nowhere.
rt::Dynamic JSONParseFormat::_mergeJson(const rt::Dynamic& base, const rt::Dynamic& entry, const std::string& id) {
    auto elements = _getTargetSignature(targetOf(entry));
    if (elements.empty()) {
        ModlayerReport::warning("merge_error", "JSON merge failed (" + id + "), sig was []");
        return base;
    }
    std::string path;
    auto place = followTarget(ValueNodes{}, base, elements, id, path);
    if (place) _inject(place->parent, place->target.value_or(""), place->arrIndex, entry.field("payload"), path);
    return base;
}

// Splits at dots, then at brackets: a.b[2][0] gives a without indices and b with 2 and 0. No
// target gives an empty list, which the callers treat as nothing to do.
std::vector<JSONParseFormat::TargetElement> JSONParseFormat::_getTargetSignature(const std::optional<std::string>& target) {
    std::vector<TargetElement> elements;
    if (!target) return elements;
    for (auto& part : Util::uSplit(*target, ".")) {
        TargetElement element;
        if (part.find('[') == std::string::npos) {
            element.value = part;
            elements.push_back(std::move(element));
            continue;
        }
        auto pieces = Util::uSplit(part, "[");
        element.value = pieces[0];
        for (size_t i = 1; i < pieces.size(); ++i) {
            // Splitting b[2][0] at "[" leaves b, 2] and 0], so the closing bracket has to come off
            // before the number is read.
            std::string piece = Util::uTrimFinalCharIf(pieces[i], "]");
            auto index = rt::num::parseInt(piece);
            if (!index || *index < 0) {
                ModlayerReport::warning("merge_error",
                                        "JSON merge error: found invalid array index (" + piece + ") in signature (" + *target + ")");
                // Ends the indices of this part only. The element keeps those read before the bad
                // one, and the path goes on with the next part.
                break;
            }
            element.arrayIndeces.push_back(*index);
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

// The reverse of _getTargetSignature for one element, used to build the paths shown in warnings.
// Negative indices are left out.
std::string JSONParseFormat::_targSigElementToString(const TargetElement& element) {
    std::string text = element.value;
    for (rt::Int index : element.arrayIndeces)
        if (index >= 0) text += "[" + std::to_string(index) + "]";
    return text;
}

// The place passed in is changed by the walk, even where nothing is returned, so a caller should
// go by the result and not by the place.
std::optional<JSONParseFormat::Place> JSONParseFormat::_descend(const rt::Dynamic& current, const TargetElement& element,
                                                                const std::string& path, Place& place) {
    if (!descendBy(ValueNodes{}, current, element, path, place)) return std::nullopt;
    return place;
}

void JSONParseFormat::_inject(const rt::Dynamic& parent, const std::string& target, rt::Int arrIndex, const rt::Dynamic& payload,
                              const std::string& path) {
    // With -1 the parent is an object and target names the member; with another value the parent
    // is an array and target is not used. A parent of the wrong kind is left alone without a
    // warning.
    if (arrIndex == -1) {
        if (auto record = parent.rec())
            record->set(target, record->has(target) ? _mergeObjects(record->get(target), payload, path) : payload);
        return;
    }
    auto array = parent.arr();
    if (!array) return;
    if (arrIndex < 0 || static_cast<size_t>(arrIndex) >= array->size()) {
        ModlayerReport::warning("merge_error", "JSON merge failed, array index (" + std::to_string(arrIndex) +
                                                   ") out of bounds for array of length (" + std::to_string(array->size()) + ") at " +
                                                   path);
        return;
    }
    // A reference into the array, so the assignment below changes the array that the base tree
    // holds.
    auto& element = (*array)[static_cast<size_t>(arrIndex)];
    element = _mergeObjects(element, payload, path);
}

// Arrays are replaced whole, primitives replace primitives of whatever kind, and objects are
// merged member by member; every other pairing keeps the base. {"a":1,"b":{"c":2}} with
// {"a":"x","b":{"d":3}} gives {"a":"x","b":{"c":2,"d":3}}. An object base is changed in place, and
// the result must still be stored by the caller, as it can be the payload.
rt::Dynamic JSONParseFormat::_mergeObjects(const rt::Dynamic& base, const rt::Dynamic& payload, const std::string& path) {
    if (base.isArray() && payload.isArray()) return payload;
    if (base.isArray() || payload.isArray()) {
        ModlayerReport::warning("merge_error", "JSON can't merge @ (" + path + ") because base is (" + kindOf(base) + ") but payload is (" +
                                                   kindOf(payload) + ")");
        return base;
    }
    bool primitiveBase = isPrimitive(base), primitivePayload = isPrimitive(payload);
    if (primitiveBase && primitivePayload) return payload;
    // Reached when just one side is primitive. A null payload over a number or text therefore
    // keeps the base value, so null can't be used to clear it.
    if (primitiveBase || primitivePayload) return base;
    auto into = base.rec();
    auto from = payload.rec();
    // Null is neither array nor primitive and has no record, so it stops here on either side.
    if (!into || !from) return base;
    // A copy of the member list: merging into the base must not change what is walked.
    for (auto& [name, value] : std::vector(from->fields())) {
        if (into->has(name))
            into->set(name, copyVal(_mergeObjects(into->get(name), value, path + "." + name)));
        else
            into->set(name, value);
    }
    return base;
}

rt::Dynamic JSONParseFormat::copyVal(const rt::Dynamic& value) {
    // Texts, numbers and booleans are values already; objects and arrays are stored as they are.
    return value;
}

// Null is not a primitive here, which is what makes _mergeObjects keep the base when one side is
// null.
bool JSONParseFormat::isPrimitive(const rt::Dynamic& value) { return value.isString() || value.isNumber() || value.isBool(); }

}  // namespace modlayer::format

namespace {

using modlayer::format::JSONParseFormat;

// By name, a path element and a place are records of their fields.
JSONParseFormat::TargetElement elementFrom(const rt::Dynamic& record) {
    return {rt::fromDynamic<std::string>(record.field("value")), rt::fromDynamic<std::vector<rt::Int>>(record.field("arrayIndeces"))};
}

rt::Dynamic elementRecord(const JSONParseFormat::TargetElement& element) {
    return rt::Dynamic::record({{"value", element.value}, {"arrayIndeces", rt::toDynamic(element.arrayIndeces)}});
}

JSONParseFormat::Place placeFrom(const rt::Dynamic& record) {
    JSONParseFormat::Place place;
    place.target = rt::fromDynamic<std::optional<std::string>>(record.field("target"));
    place.parent = record.field("parent");
    // A record without an index must become -1, since 0 would mean the first element of an array.
    place.arrIndex = record.field("arrIndex").isNull() ? -1 : rt::fromDynamic<rt::Int>(record.field("arrIndex"));
    place.next = record.field("next");
    return place;
}

// The caller's place record moves with the walk, as the walk's own place does.
void writePlace(const rt::Dynamic& record, const JSONParseFormat::Place& place) {
    auto fields = record.rec();
    // Does nothing for a value that isn't a record, as there is nowhere to write.
    if (!fields) return;
    fields->set("target", rt::toDynamic(place.target));
    fields->set("parent", place.parent);
    fields->set("arrIndex", place.arrIndex);
    fields->set("next", place.next);
}

}  // namespace

RT_REGISTER(modlayer::format::JSONParseFormat, "modlayer.format.JSONParseFormat", modlayer::format::BaseParseFormat) {
    using modlayer::format::JSONParseFormat;
    RT_FIELD(c, space);
    // Reading this field by name gives null, whatever is set; writing turns the value into the
    // replacer that print uses.
    c.fieldBy(
        "replacer", [](JSONParseFormat&) { return rt::Dynamic(); },
        [](JSONParseFormat& f, const rt::Dynamic& v) { f.replacer = rt::Json::replacerFrom(v); });
    RT_METHOD(c, parse);
    RT_METHOD(c, _mergeJson);
    c.method("_targSigElementToString", [](JSONParseFormat&, const std::vector<rt::Dynamic>& a) {
        return rt::Dynamic(JSONParseFormat::_targSigElementToString(elementFrom(a.empty() ? rt::Dynamic() : a[0])));
    });
    RT_METHOD(c, _inject);
    RT_METHOD(c, _mergeObjects);
    RT_STATIC_METHOD(c, copyVal);
    RT_STATIC_METHOD(c, isPrimitive);
    // By name, the fourth argument carries the place in and out. A caller that passes no record
    // gets a new one.
    c.method("_descend", [](JSONParseFormat& f, const std::vector<rt::Dynamic>& a) {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        JSONParseFormat::Place place = placeFrom(arg(3));
        bool moved = f._descend(arg(0), elementFrom(arg(1)), rt::fromDynamic<std::string>(arg(2)), place).has_value();
        rt::Dynamic record = arg(3).rec() ? arg(3) : rt::Dynamic::record();
        // Runs whether or not the step succeeded, so the caller's record shows how far it got;
        // only the returned value, null on failure, tells the two apart.
        writePlace(record, place);
        return moved ? record : rt::Dynamic();
    });
    c.method("_getTargetSignature", [](JSONParseFormat& f, const std::vector<rt::Dynamic>& a) {
        auto list = std::make_shared<rt::Array>();
        // A call without arguments is treated as having no target and gives an empty array.
        for (auto& element : f._getTargetSignature(rt::fromDynamic<std::optional<std::string>>(a.empty() ? rt::Dynamic() : a[0])))
            list->push_back(elementRecord(element));
        return rt::Dynamic(list);
    });
    RT_METHOD(c, print);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        // Arguments left out count as null, and a null space leaves the setting empty.
        return rt::make<JSONParseFormat>(rt::fromDynamic<std::optional<std::string>>(arg(0)), rt::Json::replacerFrom(arg(1)));
    });
}
