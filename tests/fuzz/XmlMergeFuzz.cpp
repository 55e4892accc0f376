// Fuzz target: a mod's XML merge and append files over an atlas. Neither fails; a merge gives
// a document that reads again, or the base when either text does not read.
#include "FuzzDriver.h"
#include "ModFuzzSupport.h"
#include "modloader/format/XMLParseFormat.h"
#include "runtime/Xml.h"

namespace {
// The seeds below aim at this text: a merge key of name "idle0000" fits its first SubTexture and x
// "10" its second. The second one also holds a comment and bare text, so a merge has to cope with
// children that are not elements.
const std::string ATLAS =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"x.png\">\n\t<SubTexture name=\"idle0000\" x=\"0\" y=\"0\" "
    "width=\"10\" height=\"10\"/>\n\t<SubTexture name=\"idle0001\" x=\"10\" y=\"0\" width=\"10\" "
    "height=\"10\"><!--c-->t</SubTexture>\n</TextureAtlas>\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    modfuzz::countReports();
    auto [base, mod] = modfuzz::split(data, size, ATLAS);
    auto format = rt::make<modlayer::format::XMLParseFormat>();
    std::string merged = format->merge(base, mod, "images/x.xml");
    // An unchanged result is not parsed, because the base taken from the input may itself be
    // unreadable and then comes back as it was. Only a text that the merge altered has to parse.
    if (merged != base) {
        try {
            rt::Xml::parse(merged);
        } catch (const rt::Failure&) {
            modfuzz::require(false, "a merged document reads again", base + "|" + mod);
        }
    }
    // The result is dropped; append is only required to return, as an exception here would leave
    // the fuzz target uncaught.
    format->append(base, mod, "images/x.xml");
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    // The third seed is built as a std::string so that the NUL between its two documents is kept;
    // a plain literal would be cut there.
    return {
        "<TextureAtlas><SubTexture x=\"5\" extra=\"1\"><merge key=\"name\" name=\"idle0000\"/><frame "
        "a=\"1\">text</frame><frame/></SubTexture></TextureAtlas>",
        "<TextureAtlas><SubTexture><merge/></SubTexture><SubTexture><merge key=\"x\" x=\"10\"/><merge "
        "key=\"y\"/></SubTexture></TextureAtlas>",
        std::string("<data><item id=\"a\"><x/></item></data>") + '\0' +
            "<data><item><merge key=\"id\" id=\"a\"/><x v=\"1\"/><y/><y/></item></data>",
        "<other/>",
        "<TextureAtlas>",
        "",
        "<?xml version=\"1.0\"?><data><a/></data>",
    };
}

std::vector<std::string> dictionary() {
    return {"<merge key=\"name\" name=\"idle0000\"/>",
            "<merge/>",
            "<",
            ">",
            "/>",
            "</",
            "=\"",
            "\"",
            "SubTexture",
            "TextureAtlas",
            "name",
            "key",
            "<!--",
            "-->",
            "<![CDATA[",
            "]]>",
            "<data>",
            "</data>",
            std::string(1, '\0')};
}

}  // namespace fuzz
