#pragma once
// CSV assets: a merge file's rows overwrite the cells of the base rows with the same first
// cell; an append adds the appended text's lines (by default as text, or aligned to the base's
// columns by header name when `lookForHeaders` is set).
#include "modloader/format/BaseParseFormat.h"
#include "modloader/format/CSV.h"

namespace modlayer::format {

class CSVParseFormat : public BaseParseFormat {
    RT_CLASS(CSVParseFormat)
public:
    // What a write by name stores; reads by name, like the format's own, go through
    // get_isSimpleMode, so the write changes nothing.
    bool isSimpleMode = false;
    std::string delimeter = ",";
    bool quotedCells = false;
    bool lookForHeaders = false;

    void construct(const std::string& delimeter, bool quotedCells);

    bool get_isSimpleMode() const { return delimeter == "," && !quotedCells; }
    rt::Ref<CSV> parse(const std::string& input);
    // The header, "\r\n", then the rows joined by "\r\n"; with quoted cells every data cell is
    // written in double quotes, its own quotes doubled.
    std::string print(const rt::Ref<CSV>& grid);
    std::string append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) override;
    std::string merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) override;

private:
    std::string appendByHeaders(const std::string& baseText, const std::string& appendText, const std::string& id);
};

// The merge both grid formats share: rows of `changes` overwrite the base rows whose first
// cell is theirs, cell by cell, never growing a row and never adding one. Rows whose first cell
// names no base row change nothing and are reported (as a warning about `id`), since a
// misspelt key would otherwise be lost without a word; so is a merge over an empty base.
void mergeRowsByKey(CSV& base, const CSV& changes, const std::string& id, const std::string& format);
// A grid as text: the header, "\r\n", the rows joined by "\r\n". With `quoted`, data cells
// are written in quotes (their quotes doubled) and header cells only when they need quotes.
std::string printGrid(const CSV& grid, const std::string& separator, bool quoted);
// What a format printed, with the base text's own final line break kept.
std::string keepFinalLineBreak(std::string printed, const std::string& baseText);

}  // namespace modlayer::format
