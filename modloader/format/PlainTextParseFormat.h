#pragma once
// Whole text: appended on a new line in the base's own line ending; merging is refused.
#include "modloader/format/BaseParseFormat.h"

namespace modlayer::format {

class PlainTextParseFormat : public BaseParseFormat {
    RT_CLASS(PlainTextParseFormat)
public:
    void construct() { format = TextFileFormat::PLAINTEXT; }

    std::string parse(const std::string& text) { return text; }
    std::string print(const std::string& data) { return data; }
    std::string append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) override;
    // Reports a warning and answers the base unchanged.
    std::string merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) override;
};

}  // namespace modlayer::format
