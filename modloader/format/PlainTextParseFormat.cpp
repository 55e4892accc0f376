/*
 * Joins texts without looking into their content: append starts the addition on a new line, while
 * merge only warns, naming the asset's id.
 */
#include "modloader/format/PlainTextParseFormat.h"

#include "modloader/ModlayerReport.h"
#include "modloader/util/Util.h"

RT_REGISTER(modlayer::format::PlainTextParseFormat, "modlayer.format.PlainTextParseFormat", modlayer::format::BaseParseFormat) {
    RT_METHOD(c, parse);
    RT_METHOD(c, print);
}

namespace modlayer::format {

std::string PlainTextParseFormat::append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string&) {
    std::string ending = util::Util::lineBreakOf(baseText);
    std::string added = appendText.value_or("");
    // A base ending in "\n", and so also in "\r\n", already has its break. The test for empty
    // comes first because back() needs a character.
    if (!baseText.empty() && baseText.back() == '\n') return baseText + added;
    return baseText + ending + added;
}

std::string PlainTextParseFormat::merge(const std::string& baseText, const std::optional<std::string>&, const std::string& id) {
    ModlayerReport::warning("merge_error", "(" + id + ") Plain text does not support merging!");
    return baseText;
}

}  // namespace modlayer::format
