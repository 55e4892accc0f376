#pragma once
// Traces a font family name back to the font file it came from: every font file the toolkit
// resolves is registered under the family name stored in the file.
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::ui {

class FontFixer : public rt::Object {
    RT_CLASS(FontFixer)
public:
    // Family name → font file id; null until first use, then it only grows.
    static inline rt::Ref<rt::StringMap> name2File;

    static void init();
    // Registers file under family (the family stored in the font when empty) and answers the
    // file id; a file that is no font asset is answered unchanged and not registered.
    static std::string add(const std::string& file, const std::optional<std::string>& family = std::string());
    // The file registered for a family name; any text holding ".ttf", or unknown, unchanged.
    static std::string fix(const std::string& text);
};

}  // namespace zazovu::ui
