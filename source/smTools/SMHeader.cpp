/*
 * Turns the header lines of a step file into raw tag strings. construct keeps the lines and passes
 * them in order to readHeaderLine, so a tag given twice ends with its later value. Nothing is
 * converted here: OFFSET and BPMS stay text.
 */
#include "source/smTools/SMHeader.h"

namespace smTools {

void SMHeader::construct(std::vector<std::string> headerLines) {
    _header = std::move(headerLines);
    for (const auto& line : _header) readHeaderLine(line);
}

// For "#TITLE:Abc;" the name is the 5 characters between "#" and ":", and the value is "Abc".
// Without a closing ";" the value runs to the end of the line.
void SMHeader::readHeaderLine(const std::string& line) {
    size_t hash = line.find('#');
    size_t colon = line.find(':');
    if (hash == std::string::npos || colon == std::string::npos) return;
    // The name runs from the first "#" to the next ":" after it.
    size_t nameEnd = line.find(':', hash + 1);
    std::string name = line.substr(hash + 1, (nameEnd == std::string::npos ? line.size() : nameEnd) - hash - 1);
    // The value runs from the first ":" to the next ":" or ";".
    size_t valueEnd = line.find_first_of(":;", colon + 1);
    std::string value = line.substr(colon + 1, (valueEnd == std::string::npos ? line.size() : valueEnd) - colon - 1);
    // Paired by index with names: a new tag needs an entry at the same place in both.
    std::string* tags[] = {&TITLE, &SUBTITLE, &ARTIST, &GENRE, &CREDIT, &MUSIC, &BANNER, &BACKGROUND, &CDTITLE, &OFFSET, &BPMS};
    static const char* names[] = {"TITLE",  "SUBTITLE",   "ARTIST",  "GENRE",  "CREDIT", "MUSIC",
                                  "BANNER", "BACKGROUND", "CDTITLE", "OFFSET", "BPMS"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (name == names[i]) *tags[i] = value;
}

RT_REGISTER(SMHeader, "smTools.SMHeader", rt::Object) {
    RT_FIELD(c, _header);
    RT_FIELD(c, TITLE);
    RT_FIELD(c, SUBTITLE);
    RT_FIELD(c, ARTIST);
    RT_FIELD(c, GENRE);
    RT_FIELD(c, CREDIT);
    RT_FIELD(c, MUSIC);
    RT_FIELD(c, BANNER);
    RT_FIELD(c, BACKGROUND);
    RT_FIELD(c, CDTITLE);
    RT_FIELD(c, OFFSET);
    RT_FIELD(c, BPMS);
    RT_METHOD(c, readHeaderLine);
}

}  // namespace smTools
