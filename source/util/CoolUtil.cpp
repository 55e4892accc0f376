/*
 * Turns text into lists of trimmed lines, looks up difficulty names within bounds and builds
 * number runs, all in static functions whose one shared state is the difficulty list.
 */
#include "source/util/CoolUtil.h"

#include "platform/assets/Assets.h"

namespace {
bool isSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }
}  // namespace

std::string CoolUtil::trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::optional<std::string> CoolUtil::difficultyFromInt(rt::Int index) {
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= difficultyArray->size()) return std::nullopt;
    return (*difficultyArray)[static_cast<size_t>(index)];
}

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
    auto text = platform::assets::Assets::getText(path);
    return text ? coolStringFile(*text) : std::vector<std::string>{};
}

// Blank lines inside the text stay, and "\r" goes with the trimming: "a\r\n\n b" gives "a", "" and
// "b". Empty text gives one empty line, unlike a missing asset.
std::vector<std::string> CoolUtil::coolStringFile(const std::string& text) {
    std::string whole = trim(text);
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = whole.find('\n', start);
        lines.push_back(trim(whole.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The upper bound comes first: (5, 2) gives 2, 3, 4. It is empty when min is not below max.
std::vector<rt::Int> CoolUtil::numberArray(rt::Int max, rt::Int min) {
    std::vector<rt::Int> numbers;
    for (rt::Int i = min; i < max; ++i) numbers.push_back(i);
    return numbers;
}

RT_REGISTER(CoolUtil, "CoolUtil", rt::Object) {
    RT_STATIC(c, difficultyArray);
    RT_STATIC_METHOD(c, difficultyFromInt);
    RT_STATIC_METHOD(c, coolTextFile);
    RT_STATIC_METHOD(c, coolStringFile);
    RT_STATIC_METHOD(c, numberArray);
}
