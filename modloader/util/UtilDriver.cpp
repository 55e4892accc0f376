// Util's merge-and-append driver and its by-name table. Both take the parse rules, so they sit
// above the formats, which cut and join their texts by Util's own rules (Util.cpp).
#include "modloader/ModlayerReport.h"
#include "modloader/format/BaseParseFormat.h"
#include "modloader/format/ParseRules.h"
#include "modloader/fs/ModlayerFileSystem.h"
#include "modloader/util/Util.h"
#include "runtime/ClassValueConvert.h"
#include "runtime/List.h"

namespace modlayer::util {

namespace {

// The extension key of an id: after its last ".", the whole id when it has none, lower-cased.
std::string extensionOf(const std::string& id) { return Util::uExtension(id, true); }

// The rule for the exact id wins over the one for its extension: "data/a.txt" is looked up first,
// then "txt". The id must already be without "assets/", or an entry for a single file is not
// matched. Null means that neither key has a format, or that there are no rules.
rt::Ref<format::BaseParseFormat> formatFor(const rt::Ref<format::ParseRules>& rules, const std::string& strippedId,
                                           const std::string& extension) {
    if (!rules) return nullptr;
    if (auto format = rules->get(strippedId)) return format;
    return rules->get(extension);
}

}  // namespace

// An id shorter than the prefix is fine here, since compare cuts the range to the text and finds
// no match. The prefix goes once, and only from the front: "assets/data/a.csv" becomes
// "data/a.csv".
std::string Util::stripAssetsPrefix(const std::string& id) { return id.compare(0, 7, "assets/") == 0 ? id.substr(7) : id; }

bool Util::hasSpecial(const std::string& id, const std::string& special, const std::optional<std::string>& theDir) {
    // A missing folder has no special files: joined to nothing, the path would name a folder
    // at the root of the file system.
    if (!theDir) return false;
    return fs::ModlayerFileSystem::existsInside(*theDir, special + "/" + stripAssetsPrefix(id));
}

// `text` carries the result from step to step, so folder order matters: with folders A and B, B's
// merge already sees what A appended. A folder without a value fails both tests and changes
// nothing.
std::string Util::mergeAndAppendText(const std::string& baseText, const std::string& id, const Folders& dirs, const TextReader& reader,
                                     const rt::Ref<format::ParseRules>& parseRules) {
    std::string text = baseText;
    for (size_t i = 0; i < dirs.size(); ++i) {
        std::optional<std::string> folder = dirs[i];
        if (hasSpecial(id, "_merge", folder)) text = mergeText(text, id, folder, reader, parseRules);
        if (hasSpecial(id, "_append", folder)) text = appendText(text, id, folder, reader, parseRules);
    }
    return text;
}

std::string Util::mergeText(const std::string& baseText, const std::string& id, const std::optional<std::string>& theDir,
                            const TextReader& reader, const rt::Ref<format::ParseRules>& parseRules) {
    // The driver loop does not get here without a folder, because hasSpecial is false then; a
    // direct caller can, and the folder is then the empty string.
    std::string folder = theDir.value_or("");
    std::string extension = extensionOf(id);
    std::string stripped = stripAssetsPrefix(id);
    auto format = formatFor(parseRules, stripped, extension);
    if (!format) {
        // Made before the error is raised, and kept as a named local so that it lives through that
        // call; an unnamed temporary would be gone by the next statement.
        ModlayerReport::Reading reading(folder, pathJoin(folder, "_merge/" + stripped));
        ModlayerReport::error("merge_error",
                              "Could not merge file (" + stripped + "), no parse format was specified for extension (" + extension + ").");
        return baseText;
    }
    ModlayerReport::Reading reading(folder, pathJoin(folder, "_merge/" + stripped));
    // Calling an empty std::function throws, hence the test. Without a reader, or when the reader
    // finds nothing, the format still runs and receives an empty optional, so each format's merge
    // has to deal with a missing text.
    std::optional<std::string> mergeTextFromMod = reader ? reader("_merge/" + stripped, folder) : std::nullopt;
    return format->merge(baseText, mergeTextFromMod, stripped);
}

std::string Util::appendText(const std::string& baseText, const std::string& id, const std::optional<std::string>& theDir,
                             const TextReader& reader, const rt::Ref<format::ParseRules>& parseRules) {
    std::string extension = extensionOf(id);
    std::string stripped = stripAssetsPrefix(id);
    auto format = formatFor(parseRules, stripped, extension);
    // With no format the base comes back unchanged and, unlike in mergeText, no error is reported.
    if (!format) return baseText;
    ModlayerReport::Reading reading(theDir.value_or(""), pathJoin(theDir.value_or(""), pathJoin("_append", stripped)));
    // The reader gets the path relative to the folder and the folder apart from it; only the
    // `reading` entry above uses the joined path.
    std::optional<std::string> appendTextFromMod = reader ? reader(pathJoin("_append", stripped), theDir.value_or("")) : std::nullopt;
    return format->append(baseText, appendTextFromMod, stripped);
}

}  // namespace modlayer::util

// The dotted name is a plain string, so renaming the C++ class does not change it. The rows are
// kept by hand: a new static method needs its own row to be in the table. lineBreakOf and
// lowerCase have none.
RT_REGISTER(modlayer::util::Util, "modlayer.util.Util", rt::Object) {
    using modlayer::util::Util;
    RT_STATIC_METHOD(c, mergeAndAppendText);
    RT_STATIC_METHOD(c, mergeText);
    RT_STATIC_METHOD(c, appendText);
    RT_STATIC_METHOD(c, appendCSVOrTSV);
    RT_STATIC_METHOD(c, appendSpecialXML);
    RT_STATIC_METHOD(c, appendXML);
    RT_STATIC_METHOD(c, stripComments);
    RT_STATIC_METHOD(c, trimLeadingWhiteSpace);
    RT_STATIC_METHOD(c, trimTrailingWhiteSpace);
    // The two flags are on unless given.
    RT_STATIC_METHOD(c, stripXML);
    RT_STATIC_METHOD(c, hasMerge);
    RT_STATIC_METHOD(c, hasAppend);
    RT_STATIC_METHOD(c, stripAssetsPrefix);
    RT_STATIC_METHOD(c, hasSpecial);
    RT_STATIC_METHOD(c, pathJoin);
    RT_STATIC_METHOD(c, cleanSlashes);
    RT_STATIC_METHOD(c, sl);
    RT_STATIC_METHOD(c, copyXml);
    RT_STATIC_METHOD(c, uCat);
    RT_STATIC_METHOD(c, uCharAt);
    RT_STATIC_METHOD(c, uJoin);
    RT_STATIC_METHOD(c, uCombine);
    RT_STATIC_METHOD(c, uExtension);
    RT_STATIC_METHOD(c, uIndexOf);
    RT_STATIC_METHOD(c, uLastIndexOf);
    RT_STATIC_METHOD(c, uLength);
    RT_STATIC_METHOD(c, uPathPop);
    RT_STATIC_METHOD(c, uTrimFinalCharIf);
    RT_STATIC_METHOD(c, uTrimFinalEndlines);
    RT_STATIC_METHOD(c, uTrimFirstCharIf);
    RT_STATIC_METHOD(c, uTrimFirstEndlines);
    RT_STATIC_METHOD(c, uSplit);
    RT_STATIC_METHOD(c, uSplitReplace);
    RT_STATIC_METHOD(c, uSubstr);
    RT_STATIC_METHOD(c, uSubstring);
}
