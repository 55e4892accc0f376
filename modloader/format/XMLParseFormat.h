#pragma once
// XML assets: appends splice text (a fresh declaration and one <data> root around both bodies,
// or the base's head kept when the strip lists are absent); merges parse both texts, merge
// them and print the base document back.
#include <optional>
#include <string>
#include <vector>

#include "modloader/format/BaseParseFormat.h"
#include "runtime/Xml.h"

namespace modlayer::format {

class XMLParseFormat : public BaseParseFormat {
    RT_CLASS(XMLParseFormat)
public:
    bool prettyPrint = false;
    std::optional<std::vector<std::string>> stripHeaders;
    std::optional<std::vector<std::string>> stripFooters;

    void construct(std::optional<bool> prettyPrint = std::nullopt,
                   const std::optional<std::vector<std::string>>& stripHeaders = std::nullopt,
                   const std::optional<std::vector<std::string>>& stripFooters = std::nullopt);

    rt::Ref<rt::Xml> parse(const std::string& input);
    std::string print(const rt::Ref<rt::Xml>& data);
    std::string append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) override;
    // A text that does not parse, or documents that do not merge, are reported and the base
    // comes back unchanged.
    std::string merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) override;
};

}  // namespace modlayer::format
