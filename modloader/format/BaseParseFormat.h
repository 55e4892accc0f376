#pragma once
// What every text format of the mod loader offers the merge-and-append driver: the base text
// with a mod's text appended, or with a mod's merge file applied, each as a new text. The id
// is the asset id without "assets/", for messages and per-file rules.
#include <optional>
#include <string>

#include "modloader/format/TextFileFormat.h"
#include "runtime/Reflect.h"

namespace modlayer::format {

class BaseParseFormat : public rt::Object {
    RT_CLASS(BaseParseFormat)
public:
    TextFileFormat format = TextFileFormat::PLAINTEXT;

    virtual std::string append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) = 0;
    virtual std::string merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) = 0;
};

}  // namespace modlayer::format
