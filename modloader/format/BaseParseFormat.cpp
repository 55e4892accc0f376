/*
 * Registers the two format enums and the abstract base whose append and merge each concrete format
 * implements.
 */
#include "modloader/format/BaseParseFormat.h"

RT_REGISTER_ENUM(modlayer::format::TextFileFormat)
RT_REGISTER_ENUM(modlayer::format::EndLineType)

RT_REGISTER(modlayer::format::BaseParseFormat, "modlayer.format.BaseParseFormat", rt::Object) {
    RT_FIELD(c, format);
    RT_METHOD(c, append);
    RT_METHOD(c, merge);
}
