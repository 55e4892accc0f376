#include "source/smTools/SMFile.h"

#include "platform/log/Trace.h"
#include "platform/storage/PlainFile.h"

namespace smTools {

std::vector<std::string> SMFile::splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void SMFile::construct(std::vector<std::string> data) {
    _fileData = std::move(data);
    _readTime = 0;
    const auto& lines = _fileData;
    // The header runs up to the line before the first "//" comment line (line 1 on).
    size_t k = 0;
    while (k + 1 < lines.size() && lines[k + 1].find("//") == std::string::npos) ++k;
    if (k + 1 >= lines.size()) throw SMFileError("malformed step file: no \"//\" line follows the header");
    header = rt::make<SMHeader>(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(k)));
    if (k + 3 >= lines.size())
        throw SMFileError("malformed step file: the chart's type line (line " + std::to_string(k + 4) + ") is missing");
    if (lines[k + 3].find("dance-double:") == std::string::npos) return;
    platform::log::trace("this is dance double");
    if (k + 8 >= lines.size())
        throw SMFileError("malformed step file: the double chart ends before its first note row (line " + std::to_string(k + 9) + ")");
    platform::log::trace(lines[k + 7]);
    measures.emplace();
    size_t i = k + 8;
    while (true) {
        std::vector<std::string> rows;
        while (i < lines.size() && lines[i] != "," && lines[i] != ";") rows.push_back(lines[i++]);
        // A measure is its rows with the empty piece behind the last row's line end.
        rows.emplace_back();
        measures->push_back(rt::make<SMMeasure>(std::move(rows)));
        if (i >= lines.size() || lines[i] == ";") break;
        ++i;  // past ","
    }
    platform::log::trace(std::to_string(measures->size()) + " Measures");
}

rt::Ref<SMFile> SMFile::loadFile(const std::string& path) {
    // A plain file of bounded size only: a folder, a device or a pipe given as the path is
    // refused unread.
    std::string why;
    auto text = platform::storage::PlainFile::tryRead(path, &why, MAX_FILE_SIZE);
    if (!text) throw SMFileError("cannot read step file \"" + path + "\": " + why);
    try {
        return rt::make<SMFile>(splitLines(*text));
    } catch (const SMFileError& error) {
        throw SMFileError("step file \"" + path + "\": " + error.message());
    }
}

RT_REGISTER(SMFile, "smTools.SMFile", rt::Object) {
    RT_FIELD(c, _fileData);
    RT_FIELD(c, _readTime);
    RT_FIELD(c, header);
    RT_FIELD(c, measures);
    RT_STATIC_METHOD(c, loadFile);
}

}  // namespace smTools
