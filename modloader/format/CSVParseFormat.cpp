/*
 * Merges and appends table text. A merge reads both texts into grids, overwrites cells of the base
 * grid in place and prints that whole grid again, so its result is newly written text. An append
 * by headers reads both texts only to learn columns and cells, then adds lines to the base text
 * itself. In both, an exception thrown while reading becomes a report and the base text is handed
 * back as it came. The printer ends without a line break, which is why the merge passes its output
 * through keepFinalLineBreak last.
 */
#include "modloader/format/CSVParseFormat.h"

#include <algorithm>

#include "modloader/ModlayerReport.h"
#include "modloader/util/Util.h"

RT_REGISTER(modlayer::format::CSVParseFormat, "modlayer.format.CSVParseFormat", modlayer::format::BaseParseFormat) {
    using modlayer::format::CSVParseFormat;
    RT_PROPERTY_GET(c, isSimpleMode);
    RT_FIELD(c, delimeter);
    RT_FIELD(c, quotedCells);
    RT_FIELD(c, lookForHeaders);
    RT_METHOD(c, parse);
    RT_METHOD(c, print);
    // Arguments left out read as null, and a null delimeter becomes a comma, so creating the
    // format by name with no arguments still gives it a separator.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<CSVParseFormat>(arg(0).isNull() ? std::string(",") : arg(0).toString(), arg(1).asBool());
    });
}

namespace modlayer::format {

using util::Util;

namespace {

// Doubling the inner quotes lets a reader tell them from the closing one: say "hi" becomes "say
// ""hi""".
std::string quote(const std::string& cell) { return "\"" + Util::uSplitReplace(cell, "\"", "\"\"") + "\""; }

bool needsQuotes(const std::string& cell, const std::string& separator) {
    return cell.find(separator) != std::string::npos || cell.find_first_of("\"\r\n") != std::string::npos;
}

// One "\r\n" anywhere decides for the whole text; a text with no line break at all counts as "\n".
std::string lineEndOf(const std::string& text) { return text.find("\r\n") != std::string::npos ? "\r\n" : "\n"; }

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first: size_t is unsigned, so the subtraction would wrap for a text
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string printGrid(const CSV& grid, const std::string& separator, bool quoted) {
    std::string text;
    if (grid.fields)
        for (size_t i = 0; i < grid.fields->size(); ++i) {
            if (i) text += separator;
            const std::string& cell = (*grid.fields)[i];
            text += quoted && needsQuotes(cell, separator) ? quote(cell) : cell;
        }
    // Written even when there are no rows or no header, so the first line of the output is the
    // header's place in every case.
    text += "\r\n";
    if (grid.grid)
        for (size_t r = 0; r < grid.grid->size(); ++r) {
            if (r) text += "\r\n";
            const auto& row = (*grid.grid)[r];
            for (size_t i = 0; i < row.size(); ++i) {
                if (i) text += separator;
                text += quoted ? quote(row[i]) : row[i];
            }
        }
    return text;
}

void mergeRowsByKey(CSV& base, const CSV& changes, const std::string& id, const std::string& format) {
    if (!changes.grid) return;
    size_t keyed = 0;
    // Adds one for each row that has a non-empty first cell; the others can't name a base row and
    // are left out of the count.
    for (auto& change : *changes.grid) keyed += !change.empty() && !change.front().empty();
    // A header with a non-empty cell but no rows is not empty here: such a base goes on to the
    // loop below, where each keyed row is reported as unmatched.
    bool baseEmpty =
        !base.grid || (base.grid->empty() && (!base.fields || std::all_of(base.fields->begin(), base.fields->end(),
                                                                          [](const std::string& cell) { return cell.empty(); })));
    if (baseEmpty) {
        // No base file, or an empty one: nothing the rows could overwrite.
        if (keyed)
            ModlayerReport::warning("merge_error", format + " merge (" + id + "): the base file is empty or missing, so the " +
                                                       std::to_string(keyed) + (keyed == 1 ? " row" : " rows") +
                                                       " of the merge file change nothing");
        return;
    }
    std::vector<std::string> unmatched;
    for (auto& change : *changes.grid) {
        if (change.empty() || change.front().empty()) continue;
        bool matched = false;
        // The search does not stop at the first hit, so base rows that repeat a key are all
        // overwritten. When two merge rows share a key, the later one wins.
        for (auto& row : *base.grid) {
            if (row.empty() || row.front() != change.front()) continue;
            matched = true;
            // The shorter row sets the limit. Base k,1,2 with change k,9 gives k,9,2, and with
            // change k,9,8,7 gives k,9,8. An empty cell in the change overwrites too.
            for (size_t j = 0; j < change.size() && j < row.size(); ++j) row[j] = change[j];
        }
        if (!matched) unmatched.push_back(change.front());
    }
    if (unmatched.empty()) return;
    // One report a file, naming the first few keys: a large file of wrong keys must not flood the log.
    std::string keys;
    // With five unmatched rows a to e the list reads "a", "b", "c" and 2 more.
    for (size_t i = 0; i < unmatched.size() && i < 3; ++i) keys += (i ? ", \"" : "\"") + unmatched[i] + "\"";
    if (unmatched.size() > 3) keys += " and " + std::to_string(unmatched.size() - 3) + " more";
    ModlayerReport::warning("merge_error", format + " merge (" + id + "): " + std::to_string(unmatched.size()) +
                                               (unmatched.size() == 1 ? " row" : " rows") +
                                               " with a key that no row of the base file has: " + keys);
}

std::string keepFinalLineBreak(std::string printed, const std::string& baseText) {
    // Only the last character is tested, so "\n" and "\r\n" both count as a break. The one added
    // is "\r\n", as printGrid writes between rows; an empty print stays empty.
    if (!baseText.empty() && baseText.back() == '\n' && !printed.empty() && printed.back() != '\n') printed += "\r\n";
    return printed;
}

void CSVParseFormat::construct(const std::string& delimeter_, bool quotedCells_) {
    format = TextFileFormat::CSV;
    delimeter = delimeter_;
    quotedCells = quotedCells_;
}

rt::Ref<CSV> CSVParseFormat::parse(const std::string& input) { return CSV::parse(input, delimeter, quotedCells); }

std::string CSVParseFormat::print(const rt::Ref<CSV>& grid) { return grid ? printGrid(*grid, delimeter, quotedCells) : std::string(); }

std::string CSVParseFormat::merge(const std::string& baseText, const std::optional<std::string>& mergeText, const std::string& id) {
    rt::Ref<CSV> base, changes;
    try {
        base = CSV::parseWithFormat(baseText, self<CSVParseFormat>());
        changes = CSV::parseWithFormat(mergeText.value_or(""), self<CSVParseFormat>());
    } catch (const std::exception& failure) {
        ModlayerReport::error("merge_error", "CSV Merge error (" + id + ") : " + failure.what());
        return baseText;
    }
    // The base grid is changed in place and printed even if no row matched, so the line breaks
    // between rows come out as "\r\n" whatever the base text used.
    mergeRowsByKey(*base, *changes, id, "CSV");
    return keepFinalLineBreak(print(base), baseText);
}

std::string CSVParseFormat::append(const std::string& baseText, const std::optional<std::string>& appendText, const std::string& id) {
    if (!lookForHeaders) return Util::appendCSVOrTSV(baseText, appendText.value_or(""), id);
    return appendByHeaders(baseText, appendText.value_or(""), id);
}

// Takes the column order from the base header and rearranges each appended row to fit. Base
// "a,b\n1,2\n" with "b,c\n5,6" gives "a,b\n1,2\n,5\n": column a is empty and warned about, and c,
// unknown to the base, is dropped.
std::string CSVParseFormat::appendByHeaders(const std::string& baseText, const std::string& appendInput, const std::string& id) {
    std::string baseEnd = lineEndOf(baseText);
    std::string appendEnd = lineEndOf(appendInput);
    // Drops one final line break at most; a second one stays in the text that is parsed.
    std::string appended = endsWith(appendInput, appendEnd) ? appendInput.substr(0, appendInput.size() - appendEnd.size()) : appendInput;
    rt::Ref<CSV> base, added;
    try {
        base = CSV::parseWithFormat(baseText, self<CSVParseFormat>());
        added = CSV::parseWithFormat(appended, self<CSVParseFormat>());
    } catch (const std::exception& failure) {
        ModlayerReport::error("append_error", "CSV Append error (" + id + ") : " + failure.what());
        return baseText;
    }
    std::string text = baseText;
    bool endedWithBreak = endsWith(text, baseEnd);
    // The break is taken off because each new line brings its own in front; it is put back after
    // the last row.
    if (endedWithBreak) text.resize(text.size() - baseEnd.size());

    const CSV::Row noFields;
    const CSV::Row& baseFields = base->fields ? *base->fields : noFields;
    const CSV::Row& addedFields = added->fields ? *added->fields : noFields;
    size_t shared = 0;
    for (auto& name : baseFields) shared += std::find(addedFields.begin(), addedFields.end(), name) != addedFields.end();
    // Integer division: with three base columns one shared name is enough, and with a single
    // column this never reports. The report does not stop the append.
    if (shared < baseFields.size() / 2)
        ModlayerReport::error("append_error", "Mod file(" + id + ") is missing most or all of the expected header fields", "init");

    std::vector<std::string> missing;
    if (added->grid)
        for (auto& row : *added->grid) {
            std::string line;
            bool first = true;
            for (auto& name : baseFields) {
                if (!first) line += delimeter;
                first = false;
                auto at = std::find(addedFields.begin(), addedFields.end(), name);
                // A column the appended text lacks stays empty, so the later columns stay in place.
                if (at == addedFields.end()) {
                    // Filled while rows are written, so each name is listed once, and an appended
                    // text without rows gives no warnings.
                    if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
                    continue;
                }
                size_t column = static_cast<size_t>(at - addedFields.begin());
                // A row shorter than its own header gives an empty cell for the columns it lacks.
                line += column < row.size() ? row[column] : "";
            }
            text += baseEnd + line;
        }
    if (endedWithBreak) text += baseEnd;
    for (auto& name : missing)
        ModlayerReport::warning(
            "append_error", "Mod file(" + id + ") missing expected field \"" + name + "\", values will default to empty string.", "init");
    return text;
}

}  // namespace modlayer::format
