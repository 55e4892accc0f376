#pragma once
// JSON assets (charts and every other JSON file): an append file adds its members to the
// base's top-level object by splicing text, keeping the base's layout; a merge file lists
// target paths ("song.notes[3].sectionNotes") and payloads merged into the parsed base, which
// is then printed again.
#include <optional>
#include <string>
#include <vector>

#include "modloader/format/BaseParseFormat.h"
#include "runtime/Json.h"

namespace modlayer::format {

class JSONParseFormat : public BaseParseFormat {
    RT_CLASS(JSONParseFormat)
public:
    // One element of a target path: a member name and the array indices after it.
    struct TargetElement {
        std::string value;
        std::vector<rt::Int> arrayIndeces;
    };
    // Where a target path has led: the value reached, what holds it, and its index there
    // (-1 for an object member).
    struct Place {
        std::optional<std::string> target;
        rt::Dynamic parent;
        rt::Int arrIndex = -1;
        rt::Dynamic next;
    };

    // Indentation when printing; none prints compact JSON.
    std::optional<std::string> space;
    rt::Json::Replacer replacer;

    void construct(const std::optional<std::string>& space = std::nullopt, rt::Json::Replacer replacer = {});

    rt::Dynamic parse(const std::string& text);
    std::string print(const rt::Dynamic& data);
    // Refuses (reports, and answers the base unchanged) when either text is not a JSON object.
    std::string append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) override;
    std::string merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) override;

    rt::Dynamic _mergeJson(const rt::Dynamic& base, const rt::Dynamic& entry, const std::string& id);
    std::vector<TargetElement> _getTargetSignature(const std::optional<std::string>& target);
    static std::string _targSigElementToString(const TargetElement& element);
    std::optional<Place> _descend(const rt::Dynamic& current, const TargetElement& element, const std::string& path, Place& place);
    void _inject(const rt::Dynamic& parent, const std::string& target, rt::Int arrIndex, const rt::Dynamic& payload,
                 const std::string& path);
    rt::Dynamic _mergeObjects(const rt::Dynamic& base, const rt::Dynamic& payload, const std::string& path);
    static rt::Dynamic copyVal(const rt::Dynamic& value);
    static bool isPrimitive(const rt::Dynamic& value);

private:
    // One merge entry applied to the text: the value its target reaches is read, merged with
    // the payload and written back in its place. Sets `tooDeep` when that nests the text deeper
    // than it can be read.
    void mergeIntoText(std::string& text, bool namesRepeat, const rt::Dynamic& entry, const std::string& id, bool& tooDeep);
};

}  // namespace modlayer::format
