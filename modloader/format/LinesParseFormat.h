#pragma once
// A list of lines in one line ending: appended after a line break; merged by a key line
// followed by the lines that replace every base line starting with the key.
#include <vector>

#include "modloader/format/BaseParseFormat.h"

namespace modlayer::format {

class LinesParseFormat : public BaseParseFormat {
    RT_CLASS(LinesParseFormat)
public:
    EndLineType endline = EndLineType::LF;

    void construct(EndLineType ending) {
        format = TextFileFormat::LINES;
        endline = ending;
    }

    // The written line ending: "\r" for CR, "\r\n" for CRLF, "\n" otherwise.
    std::string getEndl() const;
    std::vector<std::string> parse(const std::string& text);
    std::string print(const std::vector<std::string>& data);
    std::string append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) override;
    std::string merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) override;
};

}  // namespace modlayer::format
