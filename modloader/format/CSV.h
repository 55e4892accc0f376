#pragma once
// A grid read from delimiter-separated text: the header's cells and the data rows' cells, all
// plain texts. `parse` splits only at delimiters outside double quotes and, with quoted cells,
// takes the quotes off the cells that carry them (a doubled quote inside is one quote);
// `parseSimple` splits at every comma.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace modlayer::format {

class CSVParseFormat;

class CSV : public rt::Object {
    RT_CLASS(CSV)
public:
    using Row = std::vector<std::string>;

    std::optional<Row> fields;
    // The data rows (the header's cells are in `fields` only).
    std::optional<std::vector<Row>> grid;
    std::string _delimeter;
    bool _quoted = false;

    static rt::Ref<CSV> parse(const std::string& text, const std::optional<std::string>& delimiter = std::nullopt,
                              std::optional<bool> quoted = std::nullopt);
    static rt::Ref<CSV> parseSimple(const std::string& text);
    // The simple reader for a format of "," without quoted cells, else `parse` with its settings
    // (in CSVByName.cpp, above the format).
    static rt::Ref<CSV> parseWithFormat(const std::string& text, const rt::Ref<CSVParseFormat>& format);

    void _parse(const std::string& text, const std::optional<std::string>& delimiter = std::nullopt,
                std::optional<bool> quoted = std::nullopt);
    // Split at every "\r\n" when the text has one, else at every "\n"; the empty line a final
    // line break leaves is no row.
    static std::vector<std::string> getRows(const std::string& text);
    std::vector<std::string> getCells(const std::string& line);
    void processRows(const std::vector<std::string>& lines);
    void processCells(const std::vector<std::string>& cells, rt::Int lineIndex = 0);
    void destroy();

    // The cell without the double quotes around it, its doubled quotes made single; a cell
    // without quotes around it is left as it is.
    static std::string unquote(const std::string& cell);

protected:
    bool splitFirstLine_ = false;
};

}  // namespace modlayer::format
