// CSV's by-name table and its read by a format's settings: both take a CSVParseFormat, which
// reads through CSV, so they sit above the two.
#include "modloader/format/CSV.h"
#include "modloader/format/CSVParseFormat.h"

namespace modlayer::format {

rt::Ref<CSV> CSV::parseWithFormat(const std::string& text, const rt::Ref<CSVParseFormat>& format) {
    if (!format) return parse(text);
    if (format->get_isSimpleMode()) return parseSimple(text);
    return parse(text, format->delimeter, format->quotedCells);
}

}  // namespace modlayer::format

RT_REGISTER(modlayer::format::CSV, "modlayer.format.CSV", rt::Object) {
    RT_FIELD(c, fields);
    RT_FIELD(c, grid);
    RT_FIELD(c, _delimeter);
    RT_FIELD(c, _quoted);
    RT_STATIC_METHOD(c, parse);
    RT_STATIC_METHOD(c, parseSimple);
    RT_STATIC_METHOD(c, parseWithFormat);
    RT_METHOD(c, _parse);
    RT_STATIC_METHOD(c, getRows);
    RT_METHOD(c, getCells);
    RT_METHOD(c, processRows);
    RT_METHOD(c, processCells);
    RT_METHOD(c, destroy);
}
