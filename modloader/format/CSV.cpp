/*
 * Turns delimited text into a header row and data rows. parse cuts the text into lines, then each
 * line into cells, and processCells sends the first line to `fields` and the others to `grid`.
 * Lines are cut before quotes are looked at, so a quoted cell cannot span two lines.
 */
#include "modloader/format/CSV.h"

#include "modloader/util/Util.h"

namespace modlayer::format {

using util::Util;

namespace {

// The positions of `delimiter` in `line` that stand outside quoted text: those followed by an
// even number of double quotes up to the end of the line.
std::vector<std::string> splitOutsideQuotes(const std::string& line, const std::string& delimiter) {
    // An empty delimiter would match everywhere without moving `at` forward, and the loop would
    // not end.
    if (delimiter.empty()) return {line};
    size_t quotesLeft = 0;
    for (char c : line) quotesLeft += c == '"';
    std::vector<std::string> cells;
    size_t cellStart = 0;
    for (size_t at = 0; at < line.size();) {
        if (line.compare(at, delimiter.size(), delimiter) == 0) {
            size_t after = quotesLeft;
            // Counts the quotes after this delimiter. In a,"b,c",d the three commas have 2, 1 and
            // 0 quotes after them, so only the first and last split, giving a, "b,c" and d with
            // the quotes still on.
            for (size_t k = at; k < at + delimiter.size(); ++k) after -= line[k] == '"';
            if (after % 2 == 0) {
                cells.push_back(line.substr(cellStart, at - cellStart));
                for (size_t k = at; k < at + delimiter.size(); ++k) quotesLeft -= line[k] == '"';
                at += delimiter.size();
                cellStart = at;
                continue;
            }
        }
        quotesLeft -= line[at] == '"';
        ++at;
    }
    cells.push_back(line.substr(cellStart));
    return cells;
}

}  // namespace

std::string CSV::unquote(const std::string& cell) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return cell;
    return Util::uSplitReplace(cell.substr(1, cell.size() - 2), "\"\"", "\"");
}

std::vector<std::string> CSV::getRows(const std::string& text) {
    auto lines = Util::uSplit(text, text.find("\r\n") != std::string::npos ? "\r\n" : "\n");
    // A final line break ends the last row; it does not start an empty one.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

rt::Ref<CSV> CSV::parse(const std::string& text, const std::optional<std::string>& delimiter, std::optional<bool> quoted) {
    auto csv = rt::make<CSV>();
    csv->_parse(text, delimiter, quoted);
    return csv;
}

void CSV::_parse(const std::string& text, const std::optional<std::string>& delimiter, std::optional<bool> quoted) {
    _delimeter = delimiter.value_or(",");
    _quoted = quoted.value_or(true);
    // Empty text leaves `fields` and `grid` unset, not empty, so callers must test them before
    // use.
    if (text.empty()) return;
    processRows(getRows(text));
}

std::vector<std::string> CSV::getCells(const std::string& line) {
    std::string text = line;
    // Only the first line may end in a delimiter that names no column.
    if (!splitFirstLine_) {
        // The flag follows calls, not line numbers: the first line ever passed to this object is
        // taken as the header. "id,name," gives two columns there, while a later "1,x," gives
        // three cells.
        splitFirstLine_ = true;
        text = Util::uTrimFinalCharIf(text, _delimeter);
    }
    return splitOutsideQuotes(text, _delimeter);
}

void CSV::processRows(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) processCells(getCells(lines[i]), static_cast<rt::Int>(i));
}

void CSV::processCells(const std::vector<std::string>& cells, rt::Int lineIndex) {
    if (!grid) {
        grid.emplace();
        fields.emplace();
    }
    Row row;
    for (auto& cell : cells) (lineIndex == 0 ? *fields : row).push_back(_quoted ? unquote(cell) : cell);
    if (lineIndex != 0) grid->push_back(std::move(row));
}

// Quotes have no meaning here: "a,b" in quotes becomes two cells, each keeping one quote mark. Row
// lengths are not checked against the header.
rt::Ref<CSV> CSV::parseSimple(const std::string& text) {
    auto csv = rt::make<CSV>();
    auto lines = getRows(text);
    csv->fields = Util::uSplit(lines.front(), ",");
    csv->grid.emplace();
    for (size_t i = 1; i < lines.size(); ++i) csv->grid->push_back(Util::uSplit(lines[i], ","));
    return csv;
}

void CSV::destroy() {
    grid.reset();
    fields.reset();
}

}  // namespace modlayer::format
