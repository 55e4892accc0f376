#pragma once
// The mod loader's shared operations: the merge-and-append driver that applies every mod
// folder's "_merge" and "_append" files to a text asset, and the path, text and XML-text rules
// the loader's other classes cut, join and compare texts by. Positions and lengths count
// characters (code points), not bytes. The rules are in Util.cpp, below the formats; the driver
// and the by-name table take the parse rules and are in UtilDriver.cpp, above them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "runtime/Xml.h"

namespace modlayer::format {
class ParseRules;
}

namespace modlayer::util {

class Util : public rt::Object {
    RT_CLASS(Util)
public:
    // Reads a file of a mod folder: (path relative to the folder, folder) → its text or null.
    using TextReader = std::function<std::optional<std::string>(const std::string& path, const std::string& folder)>;
    using Folders = std::vector<std::optional<std::string>>;

    // ---- the merge-and-append driver ----
    // Every folder in order, each its merge file before its append file, each step on the
    // result of the one before.
    static std::string mergeAndAppendText(const std::string& baseText, const std::string& id, const Folders& dirs, const TextReader& reader,
                                          const rt::Ref<format::ParseRules>& parseRules);
    static std::string mergeText(const std::string& baseText, const std::string& id, const std::optional<std::string>& theDir,
                                 const TextReader& reader, const rt::Ref<format::ParseRules>& parseRules);
    static std::string appendText(const std::string& baseText, const std::string& id, const std::optional<std::string>& theDir,
                                  const TextReader& reader, const rt::Ref<format::ParseRules>& parseRules);
    // Whether "<theDir>/<special>/<id without "assets/">" is there (a file or a folder), and
    // stays inside the folder.
    static bool hasSpecial(const std::string& id, const std::string& special, const std::optional<std::string>& theDir);
    static bool hasMerge(const std::string& id, const std::optional<std::string>& theDir) { return hasSpecial(id, "_merge", theDir); }
    static bool hasAppend(const std::string& id, const std::optional<std::string>& theDir) { return hasSpecial(id, "_append", theDir); }
    static std::string stripAssetsPrefix(const std::string& id);

    // ---- text appends of the formats ----
    // Two tables joined as text, the appended lines taking the base's line break.
    static std::string appendCSVOrTSV(const std::string& baseText, const std::string& appendText, const std::string& id = "");
    // A fresh declaration and one <data> root around both stripped bodies.
    static std::string appendSpecialXML(const std::string& baseText, const std::string& appendText, const std::vector<std::string>& headers,
                                        const std::vector<std::string>& footers);
    // The base without its closing </data>, then the appended text without its head.
    static std::string appendXML(const std::string& baseText, const std::string& appendText);
    static std::string stripComments(const std::string& text);
    static std::string trimLeadingWhiteSpace(const std::string& text);
    static std::string trimTrailingWhiteSpace(const std::string& text);
    static std::string stripXML(const std::string& text, bool stripHeader = true, bool stripFooter = true,
                                const std::vector<std::string>& headers = {}, const std::vector<std::string>& footers = {});

    // ---- paths ----
    // a and b with one "/" between them, then "\\" turned into "/" and "//" into "/".
    static std::string pathJoin(const std::string& a, const std::string& b);
    // "\\" to "/", then one left-to-right pass of "//" to "/" (so "///" gives "//").
    static std::string cleanSlashes(const std::string& path);
    static std::string sl() { return "/"; }

    // A deep copy of a node with every kind of child, standing alone (not added to `parent`).
    static rt::Ref<rt::Xml> copyXml(const rt::Ref<rt::Xml>& data, const rt::Ref<rt::Xml>& parent = nullptr);

    // ---- thin string operations ----
    static std::string uCat(const std::string& a, const std::string& b) { return a + b; }
    static std::string uCharAt(const std::string& s, rt::Int index);
    static std::string uJoin(const std::vector<std::string>& texts, const std::string& separator);
    static std::string uCombine(const std::vector<std::string>& texts);
    static std::string uExtension(const std::string& s, bool toLowerCase = false);
    static rt::Int uIndexOf(const std::string& s, const std::string& sub, rt::Int start = 0);
    static rt::Int uLastIndexOf(const std::string& s, const std::string& sub, std::optional<rt::Int> start = std::nullopt);
    static rt::Int uLength(const std::string& s);
    static std::string uPathPop(const std::string& path);
    static std::string uTrimFinalCharIf(const std::string& s, const std::string& character);
    static std::string uTrimFinalEndlines(const std::string& s);
    static std::string uTrimFirstCharIf(const std::string& s, const std::string& character);
    static std::string uTrimFirstEndlines(const std::string& s);
    static std::vector<std::string> uSplit(const std::string& s, const std::string& delimiter);
    static std::string uSplitReplace(const std::string& s, const std::string& substring, const std::string& replace);
    // By start and length: a negative start counts from the end; a negative length counts
    // from the end too; no length means the rest.
    static std::string uSubstr(const std::string& s, rt::Int pos, std::optional<rt::Int> len = std::nullopt);
    // Between two positions, each clamped to the text, swapped when the start is the larger.
    static std::string uSubstring(const std::string& s, rt::Int start, std::optional<rt::Int> end = std::nullopt);

    // The line break a text uses: "\r\n" when its first "\n" follows its first "\r", else "\n".
    static std::string lineBreakOf(const std::string& text);
    // Lower case of ASCII letters (extensions and format keys).
    static std::string lowerCase(std::string text);
};

}  // namespace modlayer::util
