/*
 * Changes the case of ASCII letters by arithmetic on single bytes, with no locale involved, and
 * builds the comparisons on the same lower-case rule.
 */
#include "runtime/Text.h"

namespace rt::text {

namespace {
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

void lowerCaseInPlace(std::string& text) {
    for (char& c : text) c = lower(c);
}

void upperCaseInPlace(std::string& text) {
    for (char& c : text) c = upper(c);
}

std::string lowerCase(std::string text) {
    lowerCaseInPlace(text);
    return text;
}

std::string upperCase(std::string text) {
    upperCaseInPlace(text);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length test comes first, so a text shorter than the prefix answers false; an empty
    // prefix matches every text.
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace rt::text
