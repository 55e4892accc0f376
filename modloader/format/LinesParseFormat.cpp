/*
 * Treats a text as a list of lines: parse splits it, merge swaps lines in the list and print joins
 * it again. The ending comes from one field, so a merged text is written in that ending
 * throughout. With ANY, splitting accepts either break character while joining uses "\n".
 */
#include "modloader/format/LinesParseFormat.h"

#include "modloader/util/Util.h"

RT_REGISTER(modlayer::format::LinesParseFormat, "modlayer.format.LinesParseFormat", modlayer::format::BaseParseFormat) {
    RT_FIELD(c, endline);
    RT_METHOD(c, getEndl);
    RT_METHOD(c, parse);
    RT_METHOD(c, print);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<modlayer::format::LinesParseFormat>(
            rt::fromDynamic<modlayer::format::EndLineType>(a.empty() ? rt::Dynamic() : a[0]));
    });
}

namespace modlayer::format {

using util::Util;

std::string LinesParseFormat::getEndl() const {
    switch (endline) {
        case EndLineType::CR:
            return "\r";
        case EndLineType::CRLF:
            return "\r\n";
        default:
            return "\n";
    }
}

std::vector<std::string> LinesParseFormat::parse(const std::string& text) {
    // An empty text has no lines, rather than one empty line; merge relies on this to hand an
    // empty base back as it is.
    if (text.empty()) return {};
    if (endline == EndLineType::ANY) return Util::uSplit(Util::uSplitReplace(text, "\n", "\r"), "\r");
    return Util::uSplit(text, getEndl());
}

std::string LinesParseFormat::print(const std::vector<std::string>& data) { return Util::uJoin(data, getEndl()); }

std::string LinesParseFormat::append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string&) {
    return baseText + getEndl() + appendText.value_or("");
}

std::string LinesParseFormat::merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string&) {
    if (!mergeText || mergeText->empty()) return baseText;
    auto lines = parse(baseText);
    if (lines.empty()) return baseText;
    auto mergeLines = parse(*mergeText);
    // A key with no lines after it changes nothing, so it does not delete the lines it matches.
    if (mergeLines.size() < 2) return baseText;
    std::string key = mergeLines.front();
    mergeLines.erase(mergeLines.begin());
    std::vector<std::string> result;
    for (auto& line : lines) {
        // The whole replacement goes in at each match: key "a=" with the line "a=9" turns a=1,
        // b=2, a=3 into a=9, b=2, a=9. A line shorter than the key does not match.
        if (line.compare(0, key.size(), key) == 0)
            result.insert(result.end(), mergeLines.begin(), mergeLines.end());
        else
            result.push_back(line);
    }
    return print(result);
}

}  // namespace modlayer::format
