/*
 * Reads members of a parsed JSON value leniently: a wrong shape, an absent field name or a null
 * ends in a default. The readers fetch through one lookup and turn what they find into text. The
 * int, bool and float readers exist only in the registration at the end and start from the text
 * that str gives. Nothing here keeps state or changes the JSON.
 */
#include "modloader/format/JsonHelp.h"

#include <cctype>
#include <cmath>

#include "runtime/Json.h"
#include "runtime/Num.h"

namespace modlayer::format {

namespace {

rt::Dynamic member(const rt::Dynamic& json, const std::optional<std::string>& field) {
    auto record = json.rec();
    if (!record || !field) return {};
    return record->get(*field);
}

}  // namespace

std::string JsonHelp::textOf(const rt::Dynamic& value) {
    if (value.isString()) return value.str();
    if (value.isNull()) return "null";
    return rt::Json::stringify(value);
}

std::string JsonHelp::str(const rt::Dynamic& json, const std::optional<std::string>& field,
                          const std::optional<std::string>& defaultValue) {
    rt::Dynamic value = member(json, field);
    // Null is tested before textOf, which would turn a missing member into the text "null". An
    // empty text also takes the default, so {"a":""} with the default "x" reads "x".
    std::string text = value.isNull() ? std::string() : textOf(value);
    return text.empty() ? defaultValue.value_or("") : text;
}

rt::Ref<rt::StringMap> JsonHelp::mapStr(const rt::Dynamic& json, const std::optional<std::string>& field) {
    auto map = std::make_shared<rt::StringMap>();
    if (!field || field->empty()) return map;
    if (auto record = member(json, field).rec())
        for (auto& [name, value] : record->fields()) map->set(name, textOf(value));
    return map;
}

std::optional<std::vector<std::string>> JsonHelp::arrStr(const rt::Dynamic& json, const std::optional<std::string>& field,
                                                         const std::optional<std::vector<std::string>>& defaultValue) {
    auto array = member(json, field).arr();
    if (!array) return defaultValue;
    std::vector<std::string> texts;
    // A null element stays in the list as text, which keeps the positions: [1,null,"a"] gives "1",
    // "null", "a".
    for (auto& value : *array) texts.push_back(textOf(value));
    return texts;
}

}  // namespace modlayer::format

RT_REGISTER(modlayer::format::JsonHelp, "modlayer.format.JsonHelp", rt::Object) {
    using modlayer::format::JsonHelp;
    RT_STATIC_METHOD(c, str);
    RT_STATIC_METHOD(c, mapStr);
    RT_STATIC_METHOD(c, arrStr);
    // The three typed readers start from the member's text, as `str` reads it.
    auto text = [](const std::vector<rt::Dynamic>& a) {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return JsonHelp::str(arg(0), rt::fromDynamic<std::optional<std::string>>(arg(1)));
    };
    // A third argument that is there and not null is handed back as it came, without conversion to
    // the reader's type.
    auto fallback = [](const std::vector<rt::Dynamic>& a, rt::Dynamic none) { return a.size() > 2 && !a[2].isNull() ? a[2] : none; };
    c.staticFunction("int", [=](const std::vector<rt::Dynamic>& a) {
        auto value = text(a).empty() ? std::nullopt : rt::num::parseInt(text(a));
        return value ? rt::Dynamic(*value) : fallback(a, 0);
    });
    c.staticFunction("bool", [=](const std::vector<rt::Dynamic>& a) {
        std::string value = text(a);
        // Only a missing or empty text takes the default. Other texts are compared, so "TRUE"
        // gives true and "yes" gives false even when the default is true.
        if (value.empty()) return fallback(a, false);
        for (auto& ch : value) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return rt::Dynamic(value == "true");
    });
    c.staticFunction("float", [=](const std::vector<rt::Dynamic>& a) {
        std::string value = text(a);
        // NaN marks an empty text as well as a number that could not be read, so one test below
        // covers both.
        rt::Float number = value.empty() ? std::nan("") : rt::num::parseFloat(value);
        return std::isnan(number) ? fallback(a, rt::Dynamic::strictFloat(0.0)) : rt::Dynamic(number);
    });
}
