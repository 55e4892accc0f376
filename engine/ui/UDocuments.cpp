// U's document files, copies and printing, its path and compass texts, bit strings, bitmap
// masks, short key labels and sprite shortcuts.

#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"
#include "platform/storage/PlainFile.h"
#include "platform/storage/SaveFile.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"
#include "runtime/Regex.h"
#include "runtime/XmlAccess.h"

namespace zazovu::ui {

namespace {

// Empty pieces are kept, so the result holds at least one part: "a\n" cut at the line break gives
// "a" and "", and an empty text gives one empty part. The separator must not be empty, because the
// search position would then never move on and the loop would not end.
std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
        size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + separator.size();
    }
    return parts;
}

}  // namespace

rt::Ref<rt::Xml> U::readXml(const std::string& path) {
    // Nothing at the path is no document; anything else that cannot be read (a folder, a
    // device, a file past the limit) is a failure that says why.
    if (!platform::storage::SaveFile::exists(path)) return nullptr;
    std::string text = platform::storage::PlainFile::read(path, "XML file", MAX_XML_FILE_SIZE);
    // Callers get the root element, not the document node around it.
    return rt::Xml::parse(text)->firstElement();
}

rt::Ref<rt::Xml> U::readAccess(const std::string& path) {
    auto root = readXml(path);
    if (root) rt::XmlAccess{root};  // the view refuses nodes other than elements
    return root;
}

// A null element still writes a file, holding just the header and wrapper that were asked for;
// with both flags off that file is empty.
void U::writeXml(const rt::Ref<rt::Xml>& element, const std::string& path, bool dataWrapper, bool header) {
    std::string text;
    if (header) text += "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
    if (dataWrapper) text += "<data>\n";
    if (element) text += element->print(false);
    if (dataWrapper) text += "</data>";
    // Written beside the target, synced and moved over it: a failed write or a crash leaves
    // the old file as it was.
    platform::storage::SaveFile::writeAtomically(path, text);
}

rt::Ref<rt::Xml> U::copyXml(const rt::Ref<rt::Xml>& element) {
    if (!element) return nullptr;
    // Printing and parsing again builds a new tree that shares no nodes with the source, so the
    // copy can be changed without touching the original.
    return rt::Xml::parse(element->print(false))->firstElement();
}

rt::Ref<rt::Xml> U::copyAccess(const rt::Ref<rt::Xml>& element) {
    auto copy = copyXml(element);
    if (copy) rt::XmlAccess{copy};
    return copy;
}

// Puts a marker between neighbouring tags, cuts the text there and indents each piece by the
// number of elements open around it. For example <a><b/></a> becomes <a>, then <b/> behind one
// tab, then </a> at the margin.
std::string U::formatXml(const rt::Ref<rt::Xml>& element) {
    if (!element) return "\n";
    std::string text = rt::make<rt::Regex>(">[^`<]*<", "g")->replace(element->print(false), ">___SPLITHERE___<");
    std::string out;
    rt::Int depth = 0;
    for (auto& line : splitOn(text, "___SPLITHERE___")) {
        for (rt::Int i = 0; i < depth; ++i) out += "\t";
        if (line.size() >= 2 && line[0] == '<' && line[1] == '/') {
            // The indent was written before the line was known to be a closing tag, so one tab is
            // taken back to line it up with its opening tag.
            if (!out.empty()) out.pop_back();
            depth -= 1;
        } else if (line.size() >= 2 && line.back() == '>' && line[line.size() - 2] != '/' && line[line.size() - 2] != '-') {
            // A line ending in "/>" opens nothing, and neither does a comment ending in "-->", so
            // both leave the depth as it is.
            depth += 1;
        }
        out += line + "\n";
    }
    return out;
}

std::string U::fixSlash(const std::string& path) {
    std::string out = path;
    for (auto& ch : out)
        if (ch == '/') ch = '\\';
    return out;
}

// Both arguments run from -1 to 1, with -1 meaning west or north. The horizontal one is checked
// first, so when both are out of range the answer is "NONE", while a bad vertical one alone gives
// an empty text.
std::string U::dirStr(rt::Int horizontal, rt::Int vertical) {
    // Picked by horizontal first and vertical second, each raised by one: (1, -1) reads
    // column[2][0], which is "NE". Each inner group is therefore a column of the compass, not a
    // row.
    const char* column[3][3] = {{"NW", "W", "SW"}, {"N", "NONE", "S"}, {"NE", "E", "SE"}};
    if (horizontal < -1 || horizontal > 1) return "NONE";
    if (vertical < -1 || vertical > 1) return "";
    return column[horizontal + 1][vertical + 1];
}

// Both ends are included and the points come row by row: 0, 0, 1, 1 gives (0,0), (1,0), (0,1),
// (1,1). A right edge before the left, or a bottom before the top, gives an empty list.
std::vector<rt::Ref<math::FlxPoint>> U::getLocList(rt::Int left, rt::Int top, rt::Int right, rt::Int bottom) {
    std::vector<rt::Ref<math::FlxPoint>> points;
    // In 64 bits, so a rectangle reaching the largest integer still ends.
    for (int64_t row = top; row <= bottom; ++row)
        for (int64_t column = left; column <= right; ++column)
            points.push_back(math::FlxPoint::get(static_cast<double>(column), static_cast<double>(row)));
    return points;
}

// Each character is a cell of its own, and one that is not a number counts as 0. The line breaks
// are dropped, so "10\n01" gives 1, 0, 0, 1 and the row width has to come from
// bitStringDimensions.
std::vector<rt::Int> U::splitBitString(const std::string& bits) {
    std::vector<rt::Int> out;
    for (auto& row : splitOn(bits, "\n"))
        for (char ch : row) out.push_back(rt::num::parseInt(std::string(1, ch)).value_or(0));
    return out;
}

rt::Ref<math::FlxPoint> U::bitStringDimensions(const std::string& bits) {
    auto point = math::FlxPoint::get(0, 0);
    auto rows = splitOn(bits, "\n");
    // A size is only reported for two rows or more, and a width only for a first row of two
    // characters or more; otherwise the value stays 0. "101\n010" gives x 3 and y 2, while "101"
    // alone gives 0 and 0. A line break at the end counts as one more row.
    if (rows.size() >= 2) {
        point->y = static_cast<double>(rows.size());
        if (rows[0].size() >= 2) point->x = static_cast<double>(rows[0].size());
    }
    return point;
}

// The cells come row by row from the top left, 1 where the pixel equals the colour and 0
// elsewhere. A null bitmap gives an empty list.
std::vector<rt::Int> U::bmpToArrayIntLayer(rt::Int color, const rt::Ref<platform::display::BitmapData>& bitmap) {
    std::vector<rt::Int> out;
    if (!bitmap) return out;
    for (rt::Int y = 0; y < bitmap->get_height(); ++y)
        for (rt::Int x = 0; x < bitmap->get_width(); ++x) out.push_back(bitmap->getPixel(x, y) == color ? 1 : 0);
    return out;
}

std::string U::bmpToCSVLayer(rt::Int color, const rt::Ref<platform::display::BitmapData>& bitmap) {
    std::string out;
    if (!bitmap) return out;
    for (rt::Int y = 0; y < bitmap->get_height(); ++y)
        for (rt::Int x = 0; x < bitmap->get_width(); ++x) {
            // Separators go in front of a cell, so neither a comma nor a line break trails at the
            // end. A bitmap of two by two reads like "1, 0\n0, 1".
            if (x > 0)
                out += ", ";
            else if (y > 0)
                out += "\n";
            out += bitmap->getPixel(x, y) == color ? "1" : "0";
        }
    return out;
}

namespace {

// Short labels and key texts that translate both ways.
const std::pair<const char*, const char*> KEY_PAIRS[] = {
    {"+", "PLUS"},       {",", "COMMA"},       {"-", "MINUS"},      {".", "PERIOD"},      {"/", "SLASH"},     {";", "SEMICOLON"},
    {"=", "EQUALS"},     {"AT", "ALT"},        {"BK", "BACKSPACE"}, {"CP", "CAPSLOCK"},   {"CT", "CONTROL"},  {"DE", "DELETE"},
    {"DN", "DOWN"},      {"EC", "ESCAPE"},     {"ED", "END"},       {"EN", "ENTER"},      {"[", "LBRACKET"},  {"]", "RBRACKET"},
    {"\\", "BACKSLASH"}, {"HM", "HOME"},       {"IN", "INSERT"},    {"LT", "LEFT"},       {"N+", "NUMPLUS"},  {"N-", "NUMMINUS"},
    {"N.", "NUMDEC"},    {"N/", "NUMDIV"},     {"NM", "NUMLOCK"},   {"PB", "PAUSEBREAK"}, {"PD", "PAGEDOWN"}, {"PU", "PAGEUP"},
    {"RT", "RIGHT"},     {"SC", "SCROLLLOCK"}, {"SH", "SHIFT"},     {"SP", "SPACE"},      {"TB", "TAB"},      {"UP", "UP"},
    {"\"", "QUOTE"},     {"`", "ACCENT"},
};
// The position of a word is its digit, and both translators below rely on that order.
const char* const DIGIT_WORDS[10] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};

}  // namespace

// The special forms are tried before the table, and a text nothing recognises comes back in upper
// case.
std::string U::getFlxKeyTextFromShortText(const std::string& text) {
    std::string upper = toUpper(text);
    if (upper.size() == 1 && upper[0] >= '0' && upper[0] <= '9') return DIGIT_WORDS[upper[0] - '0'];
    if (upper == "10") return "TEN";
    // Only an N followed by a digit is a number pad digit, so "n7" gives "NUM7", while "N+" falls
    // through to the table.
    if (upper.size() == 2 && upper[0] == 'N' && upper[1] >= '0' && upper[1] <= '9') return "NUM" + upper.substr(1);
    // Kept out of KEY_PAIRS because the two directions differ: "*" is read here, but the way back
    // writes "N*".
    if (upper == "*") return "NUMMULT";
    if (upper.empty()) return " ";
    for (auto& [shortText, keyText] : KEY_PAIRS)
        if (upper == shortText) return keyText;
    return upper;
}

std::string U::getShortTextFromFlxKeyText(const std::string& text) {
    std::string upper = toUpper(text);
    for (int d = 0; d < 10; ++d)
        if (upper == DIGIT_WORDS[d]) return std::string(1, static_cast<char>('0' + d));
    if (upper == "TEN") return "10";
    // The length check keeps longer names such as NUMPLUS for the table; "NUM7" gives "N7".
    if (upper.size() == 4 && upper.rfind("NUM", 0) == 0 && upper[3] >= '0' && upper[3] <= '9') return "N" + upper.substr(3);
    if (upper == "NUMMULT") return "N*";
    // A second spelling of the key that the table lists as ESCAPE; both give "EC".
    if (upper == "ESC") return "EC";
    if (upper == "NULL") return " ";
    for (auto& [shortText, keyText] : KEY_PAIRS)
        if (upper == keyText) return shortText;
    return upper;
}

rt::Ref<FlxSprite> U::fs(const rt::Dynamic& graphic) { return rt::make<FlxSprite>(0, 0, graphic); }

// Placed and filled as in fs, but the object made is a FlxUISprite, handed back as its base type.
rt::Ref<FlxSprite> U::fsx(const rt::Dynamic& graphic) { return rt::make<FlxUISprite>(0, 0, graphic); }

}  // namespace zazovu::ui
