/*
 * Keeps one map from a key to the format that handles it. Extensions and whole file names share
 * that map, so a later rule under the same key replaces the earlier one. Formats are held by
 * reference: a setting changed on one obtained through get shows wherever that object is used.
 * getDefault builds new rules with new formats at each call, so changing one set leaves the others
 * alone.
 */
#include "modloader/format/ParseRules.h"

#include "modloader/format/CSVParseFormat.h"
#include "modloader/format/JSONParseFormat.h"
#include "modloader/format/LinesParseFormat.h"
#include "modloader/format/PlainTextParseFormat.h"
#include "modloader/format/TSVParseFormat.h"
#include "modloader/format/XMLParseFormat.h"

namespace modlayer::format {

void ParseRules::addType(const std::string& extension, TextFileFormat type) {
    rt::Ref<BaseParseFormat> format;
    switch (type) {
        case TextFileFormat::PLAINTEXT:
            format = rt::make<PlainTextParseFormat>();
            break;
        case TextFileFormat::LINES:
            format = rt::make<LinesParseFormat>(EndLineType::LF);
            break;
        case TextFileFormat::CSV:
            format = rt::make<CSVParseFormat>(std::string(","), true);
            break;
        case TextFileFormat::TSV:
            format = rt::make<TSVParseFormat>();
            break;
        case TextFileFormat::XML:
            format = rt::make<XMLParseFormat>();
            break;
        case TextFileFormat::JSON:
            format = rt::make<JSONParseFormat>();
            break;
    }
    formats[extension] = format;
}

rt::Ref<BaseParseFormat> ParseRules::get(const std::string& key) const {
    auto it = formats.find(key);
    // Null means no rule under exactly this key. There is no step from a file name to its
    // extension here, so a caller that wants both must ask twice.
    return it == formats.end() ? nullptr : it->second;
}

rt::Ref<ParseRules> ParseRules::getDefault() {
    auto rules = rt::make<ParseRules>();
    rules->addType("csv", TextFileFormat::CSV);
    rules->addType("tsv", TextFileFormat::TSV);
    rules->addType("xml", TextFileFormat::XML);
    rules->addType("json", TextFileFormat::JSON);
    // LINES gets no extension here, so it applies only where a rule for it is added.
    rules->addType("txt", TextFileFormat::PLAINTEXT);
    return rules;
}

}  // namespace modlayer::format

RT_REGISTER(modlayer::format::ParseRules, "modlayer.format.ParseRules", rt::Object) {
    using modlayer::format::BaseParseFormat;
    using modlayer::format::ParseRules;
    c.fieldBy(
        "formats",
        [](ParseRules& rules) {
            // Each read builds a new map: adding to it leaves the rules alone until it is assigned
            // back, though the formats in it are the same objects.
            auto map = std::make_shared<rt::StringMap>();
            for (auto& [key, format] : rules.formats) map->set(key, rt::Dynamic(format));
            return rt::Dynamic(map);
        },
        [](ParseRules& rules, const rt::Dynamic& value) {
            // Assigning replaces the whole set; a value that is not a text-keyed map leaves no
            // rules.
            rules.formats.clear();
            if (auto map = value.stringMap())
                for (auto& [key, format] : map->entries()) rules.formats[key] = format.as<BaseParseFormat>();
        });
    RT_METHOD(c, addType);
    RT_METHOD(c, get);
    RT_METHOD(c, addFormat);
    RT_METHOD(c, addFile);
    RT_STATIC_METHOD(c, getDefault);
}
