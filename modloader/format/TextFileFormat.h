#pragma once
// The kinds of text a parse format handles, and the line endings of the line-list format.
#include "runtime/Reflect.h"

namespace modlayer::format {

enum class TextFileFormat { PLAINTEXT, LINES, CSV, TSV, XML, JSON };
enum class EndLineType { LF, CR, CRLF, ANY };

}  // namespace modlayer::format

RT_ENUM(modlayer::format::TextFileFormat, "modlayer.format.TextFileFormat", "PLAINTEXT", "LINES", "CSV", "TSV", "XML", "JSON")
RT_ENUM(modlayer::format::EndLineType, "modlayer.format.EndLineType", "LF", "CR", "CRLF", "ANY")
