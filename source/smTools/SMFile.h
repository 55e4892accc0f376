#pragma once
// A step-file chart split into its header and, for a double-pad first chart, its measures.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Failure.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "source/smTools/SMHeader.h"
#include "source/smTools/SMMeasure.h"

namespace smTools {

// A step file that could not be read or does not have the layout the reader takes; the message
// names the file (when known) and what is wrong.
class SMFileError : public rt::TextFailure {
public:
    using rt::TextFailure::TextFailure;
};

class SMFile : public rt::Object {
    RT_CLASS(SMFile)
public:
    std::vector<std::string> _fileData;
    double _readTime = 0;
    rt::Ref<SMHeader> header;
    // Only for a "dance-double" first chart; unset otherwise.
    std::optional<std::vector<rt::Ref<SMMeasure>>> measures;

    // Lines may end in "\r\n" or "\n". Fails with SMFileError when the header is not followed by
    // a blank line and a "//" comment line, when the chart's type line is missing, or when a
    // double-pad chart ends before its first note row.
    void construct(std::vector<std::string> data);

    // The largest step file read: far above any chart's, far below what could exhaust memory.
    static constexpr size_t MAX_FILE_SIZE = size_t(16) << 20;

    // Reads the file; SMFileError when it cannot be read (not a plain file, larger than
    // MAX_FILE_SIZE) or is malformed.
    static rt::Ref<SMFile> loadFile(const std::string& path);
    // Splits a file's text into lines, dropping the "\r" of Windows line ends.
    static std::vector<std::string> splitLines(const std::string& text);
};

}  // namespace smTools
