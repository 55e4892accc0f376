/*
 * Merges by parsing both texts into grids and printing the base grid again, while append hands the
 * raw texts to a shared helper.
 */
#include "modloader/format/TSVParseFormat.h"

#include "modloader/format/CSVParseFormat.h"
#include "modloader/util/Util.h"

RT_REGISTER(modlayer::format::TSVParseFormat, "modlayer.format.TSVParseFormat", modlayer::format::BaseParseFormat) {
    RT_METHOD(c, parse);
    RT_METHOD(c, print);
}

namespace modlayer::format {

std::string TSVParseFormat::print(const rt::Ref<CSV>& grid) { return grid ? printGrid(*grid, "\t", false) : std::string(); }

std::string TSVParseFormat::append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) {
    return util::Util::appendCSVOrTSV(baseText, appendText.value_or(""), id);
}

std::string TSVParseFormat::merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) {
    auto base = TSV::parse(baseText);
    auto changes = TSV::parse(mergeText.value_or(""));
    // The changes go into the base grid itself, so this must come before printing. The original
    // text is still needed after it, to settle the final line break.
    mergeRowsByKey(*base, *changes, id, "TSV");
    return keepFinalLineBreak(print(base), baseText);
}

}  // namespace modlayer::format
