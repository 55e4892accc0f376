// Fuzz target: the step-file reader. Any text either gives a file whose header and measures
// hold only lines of the text, or is refused with a reason; nothing reads past the lines.
#include <cstdlib>
#include <string>

#include "platform/log/Trace.h"

#include "FuzzDriver.h"
#include "source/smTools/SMFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::log::setTraceSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto lines = smTools::SMFile::splitLines(text);
    rt::Ref<smTools::SMFile> file;
    try {
        file = rt::make<smTools::SMFile>(lines);
    } catch (const smTools::SMFileError& error) {
        if (error.message().empty()) std::abort();
        return 0;
    }
    if (!file->header || file->header->_header.size() > lines.size()) std::abort();
    if (file->measures) {
        size_t rows = 0;
        for (auto& measure : *file->measures) rows += measure->_measure.size() - 1;
        if (rows > lines.size()) std::abort();
    }
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        "#TITLE:x;\n#BPMS:0.000=145.000;\n\n//--- dance-double\n#NOTES:\n     dance-double:\n     :\n     Hard:\n     7:\n     "
        "0.5,0.4:\n10000000\n,\n00000001\n;\n",
        "#TITLE:x;\r\n\r\n//\r\n#NOTES:\r\n     dance-single:\r\n:\r\nEasy:\r\n1:\r\nr:\r\n0000\r\n;\r\n",
        "#TITLE:A: B;\n\n//\n#NOTES:\n dance-double:\n",
        "",
        "\n",
        "//",
        "#:;",
    };
}

std::vector<std::string> dictionary() {
    return {"#TITLE:", "#BPMS:",        "#OFFSET:",      ";", ":",        "\n", "\r\n", "//",
            "#NOTES:", "dance-double:", "dance-single:", ",", "00000000", "#"};
}

}  // namespace fuzz
