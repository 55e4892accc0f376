#pragma once
// A font family known to text fields by its family name. Asset libraries register the font
// files they ship; families nobody registered are looked for among the system's fonts, and a
// family found nowhere falls back to the default family, so text always renders.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::text {

enum class FontStyle { REGULAR, BOLD, ITALIC, BOLD_ITALIC };
enum class FontType { DEVICE, EMBEDDED, EMBEDDED_CFF };

class Font : public rt::Object {
    RT_CLASS(Font)
public:
    // The family used when a text asks for one that is found nowhere.
    static constexpr const char* DEFAULT_FAMILY = "DejaVu Sans";

    std::string fontName;
    FontStyle fontStyle = FontStyle::REGULAR;
    FontType fontType = FontType::EMBEDDED;

    void construct(const std::string& name = "");

    // Registers a font file (or its bytes) as one face of a family and returns the font.
    // Fails with a message naming the file when it cannot be read or is not a font.
    static rt::Ref<Font> registerFont(const std::string& familyName, const std::string& path, FontStyle style = FontStyle::REGULAR);
    static rt::Ref<Font> registerFont(const std::string& familyName, std::vector<uint8_t> bytes, FontStyle style = FontStyle::REGULAR);
    // Registers a font file under the family and style names written inside it.
    static rt::Ref<Font> registerFontFile(const std::string& path);
    // The family and style names written inside a font file, without registering it.
    static rt::Ref<Font> fromFile(const std::string& path);
    static rt::Ref<Font> fromBytes(const std::vector<uint8_t>& bytes);

    // The registered (embedded) family of that name, or null; names compare without case.
    static rt::Ref<Font> find(const std::string& familyName);
    // Registered fonts, one per registered face; with device fonts, the system's fonts too.
    static std::vector<rt::Ref<Font>> enumerateFonts(bool enumerateDeviceFonts = false);

    // The face the text renderer uses for a family and style: registered faces first, then
    // the system's fonts, then a font file of that name, then the default family.
    // Bold or italic asked of a family without such a face is synthesised by the renderer.
    struct Face {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        std::string key;  // stable identity of the face, for caches
        bool syntheticBold = false;
        bool syntheticItalic = false;
    };
    static Face selectFace(const std::string& familyName, bool bold, bool italic);
    // The same, assigned into `out` (whose storage is reused: text layout asks this per run).
    static void selectFace(const std::string& familyName, bool bold, bool italic, Face& out);

    // Forgets every registered font (tests).
    static void clearRegistry();

private:
    // The lookup behind selectFace, with the registry locked; remembers what it finds.
    static Face chooseFace(const std::string& familyName, bool bold, bool italic);
};

}  // namespace platform::text

RT_ENUM(platform::text::FontStyle, "platform.text.FontStyle", "REGULAR", "BOLD", "ITALIC", "BOLD_ITALIC")
RT_ENUM(platform::text::FontType, "platform.text.FontType", "DEVICE", "EMBEDDED", "EMBEDDED_CFF")
