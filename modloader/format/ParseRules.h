#pragma once
// Which text format merges and appends a file: a rule for one whole asset id (without
// "assets/") or for a lower-case extension, matched exactly.
#include <string>
#include <unordered_map>

#include "modloader/format/BaseParseFormat.h"
#include "runtime/Reflect.h"

namespace modlayer::format {

class ParseRules : public rt::Object {
    RT_CLASS(ParseRules)
public:
    std::unordered_map<std::string, rt::Ref<BaseParseFormat>> formats;

    void construct() {}

    // A new format of the type under the extension (the type's default settings).
    void addType(const std::string& extension, TextFileFormat type);
    rt::Ref<BaseParseFormat> get(const std::string& key) const;
    void addFormat(const std::string& extension, const rt::Ref<BaseParseFormat>& format) { formats[extension] = format; }
    void addFile(const std::string& filename, const rt::Ref<BaseParseFormat>& format) { formats[filename] = format; }

    // csv, tsv, xml, json and txt, each with a format of its own.
    static rt::Ref<ParseRules> getDefault();
};

}  // namespace modlayer::format
