#pragma once
// TSV assets: merged row by row like CSV, appended as text; cells are never quoted.
#include "modloader/format/BaseParseFormat.h"
#include "modloader/format/TSV.h"

namespace modlayer::format {

class TSVParseFormat : public BaseParseFormat {
    RT_CLASS(TSVParseFormat)
public:
    void construct() { format = TextFileFormat::TSV; }

    rt::Ref<TSV> parse(const std::string& input) { return TSV::parse(input); }
    std::string print(const rt::Ref<CSV>& grid);
    std::string append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) override;
    // A reader failure is not caught here.
    std::string merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) override;
};

}  // namespace modlayer::format
