#pragma once
// The header tags of a step-file chart, as raw text ("#TAG:value;" lines).
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace smTools {

class SMHeader : public rt::Object {
    RT_CLASS(SMHeader)
public:
    std::vector<std::string> _header;
    std::string TITLE, SUBTITLE, ARTIST, GENRE, CREDIT, MUSIC, BANNER, BACKGROUND, CDTITLE, OFFSET, BPMS;

    void construct(std::vector<std::string> headerLines);
    // Sets the tag the line names (the text after "#" up to ":") to its value (after the first
    // ":" up to the next ":" or ";"); lines naming no tag of the header change nothing.
    void readHeaderLine(const std::string& line);
};

}  // namespace smTools
