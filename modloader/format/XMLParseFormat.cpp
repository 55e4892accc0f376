/*
 * Turns mod text that changes an XML asset into the asset's new text, by splicing or by merging.
 * Splicing works on the raw strings through Util and never parses here, while merging parses both
 * texts, lets XMLMerge alter the base tree in place and prints that tree. The constructor's
 * settings steer both: the strip lists pick the splice helper and prettyPrint shapes the printed
 * result. Failures raised while parsing or combining end in a report and the untouched base text.
 */
#include "modloader/format/XMLParseFormat.h"

#include "modloader/ModlayerReport.h"
#include "modloader/format/XMLMerge.h"
#include "modloader/util/Util.h"

RT_REGISTER(modlayer::format::XMLParseFormat, "modlayer.format.XMLParseFormat", modlayer::format::BaseParseFormat) {
    using modlayer::format::XMLParseFormat;
    RT_FIELD(c, prettyPrint);
    RT_FIELD(c, stripHeaders);
    RT_FIELD(c, stripFooters);
    RT_METHOD(c, parse);
    RT_METHOD(c, print);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // Arguments left off the end become null values, which construct then replaces with its
        // defaults.
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<XMLParseFormat>(rt::fromDynamic<std::optional<bool>>(arg(0)),
                                        rt::fromDynamic<std::optional<std::vector<std::string>>>(arg(1)),
                                        rt::fromDynamic<std::optional<std::vector<std::string>>>(arg(2)));
    });
}

namespace modlayer::format {

void XMLParseFormat::construct(std::optional<bool> prettyPrint_, const std::optional<std::vector<std::string>>& stripHeaders_,
                               const std::optional<std::vector<std::string>>& stripFooters_) {
    format = TextFileFormat::XML;
    prettyPrint = prettyPrint_.value_or(false);
    // An absent list becomes an empty one, so after construction both optionals hold a value and
    // append takes the strip-list branch until a field is set back to null.
    stripHeaders = stripHeaders_.value_or(std::vector<std::string>{});
    stripFooters = stripFooters_.value_or(std::vector<std::string>{});
}

rt::Ref<rt::Xml> XMLParseFormat::parse(const std::string& input) { return rt::Xml::parse(input); }

std::string XMLParseFormat::print(const rt::Ref<rt::Xml>& data) { return data ? data->print(prettyPrint) : std::string(); }

std::string XMLParseFormat::append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string&) {
    if (stripHeaders && stripFooters) return util::Util::appendSpecialXML(baseText, appendText.value_or(""), *stripHeaders, *stripFooters);
    return util::Util::appendXML(baseText, appendText.value_or(""));
}

std::string XMLParseFormat::merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) {
    rt::Ref<rt::Xml> base, changes;
    try {
        base = parse(baseText);
        // Absent merge text goes to the parser as an empty string, so the parser decides whether
        // that counts as a failure.
        changes = parse(mergeText.value_or(""));
    } catch (const rt::Failure& failure) {
        ModlayerReport::error("merge_error", "Error parsing XML files during merge (" + id + ") " + failure.message());
        return baseText;
    }
    try {
        XMLMerge::mergeXMLNodes(base, changes);
    } catch (const rt::Failure& failure) {
        ModlayerReport::error("merge_error", "Error combining XML files during merge (" + id + ") " + failure.message());
        // The original text is returned, not a print of base, because the merge edits base in
        // place and may have stopped halfway through.
        return baseText;
    }
    return print(base);
}

}  // namespace modlayer::format
