#pragma once
// ASCII case rules for names, keys, file endings and difficulty labels. Only A-Z and a-z change:
// every other byte, each byte of a multi-byte UTF-8 sequence included, is left as it is.
#include <string>
#include <string_view>

namespace rt::text {

std::string lowerCase(std::string text);
std::string upperCase(std::string text);
void lowerCaseInPlace(std::string& text);
void upperCaseInPlace(std::string& text);

// Comparisons that ignore the case of ASCII letters.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace rt::text
