#pragma once
// The toolkit's static utility class: layout documents by id, text casing and safe by-name reads.
#include <optional>
#include <string>

#include "runtime/Reflect.h"
#include "runtime/Xml.h"

namespace zazovu::ui {

class U : public rt::Object {
    RT_CLASS(U)
public:
    // The root element of the text asset folder + id + "." + extension, or null when there is
    // no such asset or it holds no element. An id starting "raw:" or "RAW:" loses the prefix and
    // is read with an empty folder. Text that is not XML fails with the reader's failure.
    static rt::Ref<rt::Xml> xml(const std::string& id, const std::optional<std::string>& extension = std::string("xml"), bool getAccess = true,
                                const std::optional<std::string>& folder = std::string("assets/xml/"));
    // xml of the id inside a sub-folder of the layout folder.
    static rt::Ref<rt::Xml> getXML(const std::string& id, const std::optional<std::string>& subFolder = std::nullopt);
    // Takes the node out of its parent; answers it.
    static rt::Ref<rt::Xml> unparentXML(const rt::Ref<rt::Xml>& node);
    // The field read by name, or the default when the object lacks it or is null.
    static rt::Dynamic field(const rt::Dynamic& object, const std::string& name, const rt::Dynamic& defaultValue = {});

    // First character upper-cased, the rest unchanged.
    static std::string FU(const std::string& text);
    // FU of every space-separated piece, joined with single spaces.
    static std::string FU_(const std::string& text);
    // Letter case of the ASCII letters; other characters pass through unchanged.
    static std::string toLower(const std::string& text);
    static std::string toUpper(const std::string& text);
};

}  // namespace zazovu::ui
