#include "modloader/format/JSONParseFormat.h"

#include "modloader/Modlayer.h"
#include "modloader/util/Util.h"
#include "runtime/Num.h"

namespace modlayer::format {

using util::Util;

namespace {

std::string kindOf(const rt::Dynamic& value) { return value.isArray() ? "array" : "object"; }

}  // namespace

void JSONParseFormat::construct(const std::optional<std::string>& space_, rt::Json::Replacer replacer_) {
    format = TextFileFormat::JSON;
    space = space_;
    replacer = std::move(replacer_);
}

rt::Dynamic JSONParseFormat::parse(const std::string& text) { return rt::Json::parse(text); }

std::string JSONParseFormat::print(const rt::Dynamic& data) { return rt::Json::stringify(data, replacer, space.value_or("")); }

std::string JSONParseFormat::append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) {
    if (!appendText) return baseText;
    std::string inner = Util::uSubstring(*appendText, Util::uIndexOf(*appendText, "{") + 1, Util::uLastIndexOf(*appendText, "}"));
    if (inner.empty()) return baseText;
    // Splicing text into anything but two objects makes a text that is no JSON at all, and the
    // game would lose the whole file; refuse instead.
    rt::Dynamic base, added;
    try {
        base = parse(baseText);
    } catch (const rt::Failure&) {
    }
    if (!base.isRecord()) {
        Modlayer::error("append_error", "JSON append error (" + id + "): the base text is not a JSON object!");
        return baseText;
    }
    try {
        added = parse(*appendText);
    } catch (const rt::Failure&) {
    }
    if (!added.isRecord()) {
        Modlayer::error("append_error", "JSON append error (" + id + "): the appended text is not a JSON object!");
        return baseText;
    }
    if (added.rec()->size() == 0) return baseText;
    // Both are objects, so the last "}" of each closes it and the first "{" opens it.
    size_t close = baseText.rfind('}');
    std::string head = Util::uTrimFinalEndlines(baseText.substr(0, close));
    std::string tail = Util::uTrimFinalEndlines(baseText.substr(close));
    inner = Util::uTrimFirstEndlines(Util::uTrimFinalEndlines(inner));
    return head + (base.rec()->size() ? ",\n" : "\n") + inner + tail;
}

std::string JSONParseFormat::merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) {
    rt::Dynamic base, data;
    try {
        base = parse(baseText);
    } catch (const rt::Failure& failure) {
        Modlayer::error("merge_error", "JSON merge error (" + id + "): couldn't parse base text! : " + failure.message());
        return baseText;
    }
    try {
        data = parse(mergeText.value_or(""));
    } catch (const rt::Failure& failure) {
        Modlayer::error("merge_error", "JSON merge error (" + id + "): couldn't parse merge text! : " + failure.message());
        return baseText;
    }
    auto record = data.rec();
    if (!record || !record->has("merge")) {
        Modlayer::error("merge_error", "JSON merge error (" + id + "): merge file must contain a single top-level array named \"merge\"!");
    } else if (auto entries = record->get("merge").arr()) {
        // A copy of the list: an entry cannot change the entries still to run.
        for (auto entry : rt::Array(*entries)) base = _mergeJson(base, entry, id);
    } else {
        Modlayer::error("merge_error",
                        "JSON merge error (" + id + "): merge file must contain a single top-level array named \"merge\"! (Found an object, not an array)");
    }
    try {
        return print(base);
    } catch (const rt::Failure& failure) {
        // A payload can nest the document deeper than text can be written.
        Modlayer::error("merge_error", "JSON merge error (" + id + "): couldn't print merged text! : " + failure.message());
        return baseText;
    }
}

rt::Dynamic JSONParseFormat::_mergeJson(const rt::Dynamic& base, const rt::Dynamic& entry, const std::string& id) {
    rt::Dynamic targetValue = entry.field("target");
    std::optional<std::string> target;
    if (!targetValue.isNull()) target = targetValue.isString() ? targetValue.str() : targetValue.toString();
    auto elements = _getTargetSignature(target);
    if (elements.empty()) {
        Modlayer::warning("merge_error", "JSON merge failed (" + id + "), sig was []");
        return base;
    }
    Place place;
    std::string path;
    rt::Dynamic current = base;
    for (auto& element : elements) {
        auto found = _descend(current, element, path, place);
        current = found ? found->next : rt::Dynamic();
        path += (path.empty() ? "" : ".") + _targSigElementToString(element);
        if (current.isNull()) {
            Modlayer::warning("merge_error", "JSON merge failed (" + id + "), could not find object \"" + path + "\")");
            return base;
        }
    }
    _inject(place.parent, place.target.value_or(""), place.arrIndex, entry.field("payload"), path);
    return base;
}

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
            std::string piece = Util::uTrimFinalCharIf(pieces[i], "]");
            auto index = rt::num::parseInt(piece);
            if (!index || *index < 0) {
                Modlayer::warning("merge_error", "JSON merge error: found invalid array index (" + piece + ") in signature (" + *target + ")");
                break;
            }
            element.arrayIndeces.push_back(*index);
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

std::string JSONParseFormat::_targSigElementToString(const TargetElement& element) {
    std::string text = element.value;
    for (rt::Int index : element.arrayIndeces)
        if (index >= 0) text += "[" + std::to_string(index) + "]";
    return text;
}

std::optional<JSONParseFormat::Place> JSONParseFormat::_descend(const rt::Dynamic& current, const TargetElement& element, const std::string& path,
                                                                Place& place) {
    if (current.isNull()) return std::nullopt;
    const std::string& name = element.value;
    auto record = current.rec();
    if (!record || !record->has(name)) {
        Modlayer::warning("merge_error", "JSON merge error : object (" + path + ") has no field (" + name + ")");
        return std::nullopt;
    }
    rt::Dynamic child = record->get(name);
    place = Place{element.value, current, -1, child};
    if (child.isNull() || element.arrayIndeces.empty()) return place;
    if (!child.isArray()) return std::nullopt;
    rt::Dynamic array = child;
    std::string at = path + "." + name;
    bool reachedNonArray = false;
    rt::Int previous = -1;
    for (rt::Int index : element.arrayIndeces) {
        if (reachedNonArray) {
            // The index before this one reached a value that holds no elements: this one is
            // taken against the array reached before it.
            Modlayer::warning("merge_error", "JSON merge error : invalid array access [" + std::to_string(previous) + "] on target \"" + at + "\"");
            reachedNonArray = false;
        }
        auto elements = array.arr();
        if (static_cast<size_t>(index) < elements->size()) {
            rt::Dynamic reached = (*elements)[static_cast<size_t>(index)];
            place.parent = array;
            place.arrIndex = index;
            place.next = reached;
            if (reached.isArray()) array = reached;
            else reachedNonArray = true;
        } else {
            Modlayer::warning("merge_error", "JSON merge error : array index (" + std::to_string(index) + ") out of bounds on target \"" + at +
                                                 "\" with length " + std::to_string(elements->size()));
        }
        at += "[" + std::to_string(index) + "]";
        previous = index;
    }
    return place;
}

void JSONParseFormat::_inject(const rt::Dynamic& parent, const std::string& target, rt::Int arrIndex, const rt::Dynamic& payload, const std::string& path) {
    if (arrIndex == -1) {
        if (auto record = parent.rec()) record->set(target, record->has(target) ? _mergeObjects(record->get(target), payload, path) : payload);
        return;
    }
    auto array = parent.arr();
    if (!array) return;
    if (arrIndex < 0 || static_cast<size_t>(arrIndex) >= array->size()) {
        Modlayer::warning("merge_error", "JSON merge failed, array index (" + std::to_string(arrIndex) + ") out of bounds for array of length (" +
                                             std::to_string(array->size()) + ") at " + path);
        return;
    }
    auto& element = (*array)[static_cast<size_t>(arrIndex)];
    element = _mergeObjects(element, payload, path);
}

rt::Dynamic JSONParseFormat::_mergeObjects(const rt::Dynamic& base, const rt::Dynamic& payload, const std::string& path) {
    if (base.isArray() && payload.isArray()) return payload;
    if (base.isArray() || payload.isArray()) {
        Modlayer::warning("merge_error", "JSON can't merge @ (" + path + ") because base is (" + kindOf(base) + ") but payload is (" + kindOf(payload) + ")");
        return base;
    }
    bool primitiveBase = isPrimitive(base), primitivePayload = isPrimitive(payload);
    if (primitiveBase && primitivePayload) return payload;
    if (primitiveBase || primitivePayload) return base;
    auto into = base.rec();
    auto from = payload.rec();
    if (!into || !from) return base;
    // A copy of the member list: merging into the base must not change what is walked.
    for (auto& [name, value] : std::vector(from->fields())) {
        if (into->has(name)) into->set(name, copyVal(_mergeObjects(into->get(name), value, path + "." + name)));
        else into->set(name, value);
    }
    return base;
}

rt::Dynamic JSONParseFormat::copyVal(const rt::Dynamic& value) {
    // Texts, numbers and booleans are values already; objects and arrays are stored as they are.
    return value;
}

bool JSONParseFormat::isPrimitive(const rt::Dynamic& value) { return value.isString() || value.isNumber() || value.isBool(); }

}  // namespace modlayer::format

RT_REGISTER(modlayer::format::JSONParseFormat, "modlayer.format.JSONParseFormat", modlayer::format::BaseParseFormat) {
    using modlayer::format::JSONParseFormat;
    RT_FIELD(c, space);
    c.fieldBy("replacer", [](JSONParseFormat&) { return rt::Dynamic(); },
              [](JSONParseFormat& f, const rt::Dynamic& v) { f.replacer = rt::Json::replacerFrom(v); });
    RT_METHOD(c, parse);
    RT_METHOD(c, _mergeJson);
    c.method("_targSigElementToString", [](JSONParseFormat&, const std::vector<rt::Dynamic>& a) {
        JSONParseFormat::TargetElement element;
        rt::Dynamic record = a.empty() ? rt::Dynamic() : a[0];
        element.value = rt::fromDynamic<std::string>(record.field("value"));
        element.arrayIndeces = rt::fromDynamic<std::vector<rt::Int>>(record.field("arrayIndeces"));
        return rt::Dynamic(JSONParseFormat::_targSigElementToString(element));
    });
    RT_METHOD(c, _inject);
    RT_METHOD(c, _mergeObjects);
    RT_STATIC_METHOD(c, copyVal);
    RT_STATIC_METHOD(c, isPrimitive);
    c.method("_getTargetSignature", [](JSONParseFormat& f, const std::vector<rt::Dynamic>& a) {
        auto list = std::make_shared<rt::Array>();
        for (auto& element : f._getTargetSignature(rt::fromDynamic<std::optional<std::string>>(a.empty() ? rt::Dynamic() : a[0])))
            list->push_back(rt::Dynamic::record({{"value", element.value}, {"arrayIndeces", rt::toDynamic(element.arrayIndeces)}}));
        return rt::Dynamic(list);
    });
    RT_METHOD(c, print);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<JSONParseFormat>(rt::fromDynamic<std::optional<std::string>>(arg(0)), rt::Json::replacerFrom(arg(1)));
    });
}
