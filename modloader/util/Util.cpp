// The loader's path, string and XML-text rules (the driver and the by-name table are in UtilDriver.cpp).
#include <algorithm>

#include "modloader/util/Util.h"
#include "runtime/Utf8.h"

namespace modlayer::util {

namespace {

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first: with a longer suffix the subtraction would wrap round to a huge
    // offset.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The byte offset of code point `index`, clamped to the text.
size_t byteAt(const std::string& s, rt::Int index) { return index <= 0 ? 0 : rt::utf8::byteOffset(s, static_cast<size_t>(index)); }
// Searches run on bytes; this turns a hit back into a character position by counting the code
// points before it. In "héllo" the first "l" is at byte 3, which gives index 2.
rt::Int charIndexOf(const std::string& s, size_t byte) {
    return static_cast<rt::Int>(rt::utf8::length(std::string_view(s).substr(0, byte)));
}

// Everything up to and including the first ">", then leading white space.
std::string cutThroughFirstTag(const std::string& text) {
    size_t close = text.find('>');
    return Util::trimLeadingWhiteSpace(close == std::string::npos ? std::string() : text.substr(close + 1));
}

}  // namespace

std::string Util::lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // that bytes of UTF-8 text can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Util::pathJoin(const std::string& a, const std::string& b) {
    // An empty `a` counts as ending in a slash, so "" and "b" give the relative "b", not "/b".
    // Slashes on both sides meet as "//", which cleanSlashes reduces: "a/" and "/b" give "a/b".
    bool aEnds = a.empty() || a.back() == '/' || a.back() == '\\';
    bool bStarts = !b.empty() && (b.front() == '/' || b.front() == '\\');
    return cleanSlashes(aEnds || bStarts ? a + b : a + "/" + b);
}

// Backslashes go first so that a mixed pair collapses too: "a\/b" becomes "a//b", then "a/b".
std::string Util::cleanSlashes(const std::string& path) { return uSplitReplace(uSplitReplace(path, "\\", "/"), "//", "/"); }

std::string Util::uSplitReplace(const std::string& s, const std::string& substring, const std::string& replace) {
    // An empty substring has to leave here: find would match it at `from` again and again, and the
    // loop below would not advance.
    if (substring.empty() || s.find(substring) == std::string::npos) return s;
    std::string out;
    out.reserve(s.size());
    size_t from = 0;
    for (size_t at; (at = s.find(substring, from)) != std::string::npos; from = at + substring.size()) {
        out.append(s, from, at - from);
        out += replace;
    }
    out.append(s, from, std::string::npos);
    return out;
}

std::vector<std::string> Util::uSplit(const std::string& s, const std::string& delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter means one piece per character. decode moves `at` past the character,
    // which is what ends the loop; an empty text gives no pieces.
    if (delimiter.empty()) {
        for (size_t at = 0; at < s.size();) {
            size_t start = at;
            rt::utf8::decode(s, at);
            pieces.push_back(s.substr(start, at - start));
        }
        return pieces;
    }
    size_t from = 0;
    for (size_t at; (at = s.find(delimiter, from)) != std::string::npos; from = at + delimiter.size())
        pieces.push_back(s.substr(from, at - from));
    // The rest after the last delimiter is added even when empty: "a,,b," gives "a", "", "b", "",
    // and an empty text gives one empty piece.
    pieces.push_back(s.substr(from));
    return pieces;
}

std::string Util::uCharAt(const std::string& s, rt::Int index) {
    if (index < 0) return "";
    auto point = rt::utf8::codePointAt(s, static_cast<size_t>(index));
    return point ? rt::utf8::encode(*point) : std::string();
}

std::string Util::uJoin(const std::vector<std::string>& texts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += separator;
        out += texts[i];
    }
    return out;
}

std::string Util::uCombine(const std::vector<std::string>& texts) { return uJoin(texts, ""); }

std::string Util::uExtension(const std::string& s, bool toLowerCase) {
    size_t dot = s.rfind('.');
    std::string extension = dot == std::string::npos ? s : s.substr(dot + 1);
    return toLowerCase ? lowerCase(extension) : extension;
}

rt::Int Util::uLength(const std::string& s) { return static_cast<rt::Int>(rt::utf8::length(s)); }

rt::Int Util::uIndexOf(const std::string& s, const std::string& sub, rt::Int start) {
    rt::Int length = uLength(s);
    if (start < 0) start = 0;
    if (start > length) return sub.empty() ? length : -1;
    size_t at = s.find(sub, byteAt(s, start));
    return at == std::string::npos ? -1 : charIndexOf(s, at);
}

rt::Int Util::uLastIndexOf(const std::string& s, const std::string& sub, std::optional<rt::Int> start) {
    rt::Int length = uLength(s);
    // `start` is the last position where a match may begin, not where it ends: "abc" in "abcabc"
    // from 2 gives 0, from 3 gives 3.
    rt::Int from = start ? std::clamp(*start, rt::Int(0), length) : length;
    if (start && *start < 0) return -1;
    size_t at = s.rfind(sub, byteAt(s, from));
    return at == std::string::npos ? -1 : charIndexOf(s, at);
}

std::string Util::uSubstr(const std::string& s, rt::Int pos, std::optional<rt::Int> len) {
    rt::Int length = uLength(s);
    // A start of -3 on "hello" becomes 2, so without a length the result is "llo"; a start further
    // back than the text is long becomes 0.
    if (pos < 0) pos = std::max(rt::Int(0), pos + length);
    rt::Int count = len ? *len : length - pos;
    if (count < 0) {
        count += length;
        if (pos + count >= length) return "";
    }
    if (count <= 0 || pos >= length) return "";
    // Cutting the count first keeps pos + count within the text, so a very large `len` just means
    // the rest and cannot overflow the sum.
    count = std::min(count, length - pos);
    size_t from = byteAt(s, pos);
    return s.substr(from, byteAt(s, pos + count) - from);
}

std::string Util::uSubstring(const std::string& s, rt::Int start, std::optional<rt::Int> end) {
    rt::Int length = uLength(s);
    rt::Int last = end ? *end : length;
    // Clamping comes before the swap, so a negative end means position 0: "hello" from 3 to -2
    // gives "hel", and from 4 to 1 gives "ell".
    start = std::clamp(start, rt::Int(0), length);
    last = std::clamp(last, rt::Int(0), length);
    if (start > last) std::swap(start, last);
    size_t from = byteAt(s, start);
    return s.substr(from, byteAt(s, last) - from);
}

std::string Util::uPathPop(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Util::uTrimFinalCharIf(const std::string& s, const std::string& character) {
    return !character.empty() && endsWith(s, character) ? s.substr(0, s.size() - character.size()) : s;
}

std::string Util::uTrimFirstCharIf(const std::string& s, const std::string& character) {
    return !character.empty() && startsWith(s, character) ? s.substr(character.size()) : s;
}

std::string Util::uTrimFinalEndlines(const std::string& s) {
    size_t end = s.find_last_not_of("\r\n");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string Util::uTrimFirstEndlines(const std::string& s) {
    size_t start = s.find_first_not_of("\r\n");
    return start == std::string::npos ? std::string() : s.substr(start);
}

std::string Util::lineBreakOf(const std::string& text) {
    size_t firstReturn = text.find('\r');
    // Without the npos test a text that has no "\r" and starts with "\n" would pass as "\r\n",
    // since npos + 1 wraps to 0.
    return firstReturn != std::string::npos && text.find('\n') == firstReturn + 1 ? "\r\n" : "\n";
}

std::string Util::appendCSVOrTSV(const std::string& baseText, const std::string& appendText, const std::string&) {
    std::string lineBreak = lineBreakOf(baseText);
    // A base already ending in a line feed gets no separator: "a\r\n" and "b\nc" give
    // "a\r\nb\r\nc".
    std::string separator = !baseText.empty() && baseText.back() == '\n' ? "" : lineBreak;
    // Both endings of the appended text become the base's, in one pass.
    std::string rewritten;
    rewritten.reserve(appendText.size());
    for (size_t i = 0; i < appendText.size(); ++i) {
        if (appendText[i] == '\r' && i + 1 < appendText.size() && appendText[i + 1] == '\n') {
            rewritten += lineBreak;
            // Steps over the "\n" of the pair, which would otherwise add a second break. A "\r" on
            // its own is copied as it is.
            ++i;
        } else if (appendText[i] == '\n') {
            rewritten += lineBreak;
        } else {
            rewritten += appendText[i];
        }
    }
    return baseText + separator + rewritten;
}

std::string Util::stripComments(const std::string& text) {
    std::string out = text;
    // Each round searches from the start again, since joining the two sides can form a new opening
    // mark. A comment that is not closed stays in the text and ends the loop.
    for (;;) {
        size_t open = out.find("<!--");
        if (open == std::string::npos) break;
        size_t close = out.find("-->", open);
        if (close == std::string::npos) break;
        out = out.substr(0, open) + out.substr(close + 3);
    }
    return out;
}

std::string Util::trimLeadingWhiteSpace(const std::string& text) {
    size_t start = 0;
    // One pass per kind, in this order: a run of returns, then of line feeds, then of spaces, then
    // of tabs.
    for (char kind : {'\r', '\n', ' ', '\t'})
        while (start < text.size() && text[start] == kind) ++start;
    return text.substr(start);
}

std::string Util::trimTrailingWhiteSpace(const std::string& text) {
    size_t end = text.size();
    for (char kind : {'\r', '\n', ' ', '\t'})
        while (end > 0 && text[end - 1] == kind) --end;
    return text.substr(0, end);
}

std::string Util::stripXML(const std::string& input, bool stripHeader, bool stripFooter, const std::vector<std::string>& headers,
                           const std::vector<std::string>& footers) {
    // Comments go first, so that one standing right before a header or right after the closing tag
    // does not hide it from the tests below.
    std::string text = stripComments(input);
    if (stripHeader) {
        if (startsWith(text, "<?xml")) text = cutThroughFirstTag(text);
        if (startsWith(text, "<data")) text = cutThroughFirstTag(text);
        // Each header is tested on what the one before it left, so nested roots are listed from
        // the outside in. An entry may be just the start of a tag, as "<data" is above, because
        // the cut runs to the first ">". An empty entry matches every text.
        for (auto& header : headers)
            if (startsWith(text, header)) text = cutThroughFirstTag(text);
    }
    if (stripFooter) {
        text = trimTrailingWhiteSpace(text);
        if (endsWith(text, "</data>")) text.resize(text.size() - 7);
        for (auto& footer : footers) {
            text = trimTrailingWhiteSpace(text);
            if (endsWith(text, footer)) text.resize(text.size() - footer.size());
        }
    }
    return text;
}

std::string Util::appendXML(const std::string& baseText, const std::string& appendText) {
    // The base keeps its head and the appended text its tail, so the two halves close each other:
    // "<data><a/></data>" and "<data><b/></data>" give "<data><a/><b/></data>".
    return stripXML(baseText, false, true) + stripXML(appendText, true, false);
}

std::string Util::appendSpecialXML(const std::string& baseText, const std::string& appendText, const std::vector<std::string>& headers,
                                   const std::vector<std::string>& footers) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><data>" + stripXML(baseText, true, true, headers, footers) +
           stripXML(appendText, true, true, headers, footers) + "</data>";
}

rt::Ref<rt::Xml> Util::copyXml(const rt::Ref<rt::Xml>& data, const rt::Ref<rt::Xml>&) {
    // The whole subtree, text included: a merge that copied only elements lost the text of
    // every element it copied in. Our trees keep a parent link only for a node its parent
    // holds, so the copy stands alone until it is added somewhere.
    return data ? data->copy() : nullptr;
}

}  // namespace modlayer::util
