/*
 * Turns tab-separated text into a header row and a grid of data rows.
 */
#include "modloader/format/TSV.h"

#include "modloader/util/Util.h"

namespace modlayer::format {

rt::Ref<TSV> TSV::parse(const std::string& text) {
    auto tsv = rt::make<TSV>();
    auto lines = getRows(text);
    tsv->fields = util::Util::uSplit(lines.front(), "\t");
    tsv->grid.emplace();
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        // "a\tb\t\t" becomes "a\tb", two cells, so a row can be shorter than the header. For tabs
        // alone the search gives npos, npos + 1 wraps to 0 and the line becomes empty.
        line.erase(line.find_last_not_of('\t') + 1);
        tsv->grid->push_back(util::Util::uSplit(line, "\t"));
    }
    return tsv;
}

}  // namespace modlayer::format

RT_REGISTER(modlayer::format::TSV, "modlayer.format.TSV", modlayer::format::CSV) {
    c.staticFunction("parse", [](const std::vector<rt::Dynamic>& a) {
        return rt::Dynamic(modlayer::format::TSV::parse(rt::fromDynamic<std::string>(a.empty() ? rt::Dynamic() : a[0])));
    });
}
