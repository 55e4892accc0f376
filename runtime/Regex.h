#pragma once
// Regular expressions over UTF-8 text, with the match state that callers read group by group.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Num.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace rt {

// A compiled regular expression and its last match. Made with make<Regex>(pattern, options).
//
// Options are letters: "i" ignores case, "g" makes split, replace and map act on every match
// instead of the first, "m" lets ^ and $ match at line breaks, "s" lets . match line breaks,
// "u" (UTF-8) is always on, "x" allows white space and comments in the pattern.
// Positions and lengths are in code points, as the text helpers count them.
class Regex : public Object {
    RT_CLASS(Regex)
public:
    // Fails with a message naming the pattern and the error on a pattern that does not compile
    // or an unknown option letter.
    void construct(const std::string& pattern, const std::string& options = "");
    Regex();
    ~Regex() override;

    // Searches the whole text; the match state is kept for the calls below.
    bool match(const std::string& text);
    // Searches only the part of the text from `pos`, `len` code points long (to the end when negative).
    bool matchSub(const std::string& text, Int pos, Int len = -1);

    // Group `group` of the last match (0: the whole match); a group that took no part in the
    // match gives the empty text (matchedGroup: none). Fails on a group the pattern lacks, or
    // when nothing has matched.
    std::string matched(Int group) const;
    std::optional<std::string> matchedGroup(Int group) const;
    struct Position {
        Int pos = 0;
        Int len = 0;
    };
    Position matchedPos() const;
    // The text before and after the last match.
    std::string matchedLeft() const;
    std::string matchedRight() const;

    // The pieces of the text between matches (only the first match unless "g").
    std::vector<std::string> split(const std::string& text);
    // The text with matches replaced by `by`, in which $1 to $9 stand for the groups and $$ for "$".
    std::string replace(const std::string& text, const std::string& by);
    // The text with matches replaced by what `f` returns; `f` reads the match from the Regex.
    std::string map(const std::string& text, const std::function<std::string(Regex&)>& f);

    bool global() const { return global_; }
    const std::string& pattern() const { return pattern_; }
    Int groupCount() const;

    // The text with every character that has a meaning in a pattern escaped.
    static std::string escape(std::string_view text);

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
    std::string pattern_;
    bool global_ = false;
    // The last match: its subject and the byte offsets of its groups (-1 for a group that did not take part).
    std::string subject_;
    std::vector<int> groups_;
    bool hasMatch_ = false;

    // Runs the search from byte `start` up to byte `end`; fills the match state.
    bool search(size_t start, size_t end);
    const Compiled& compiled() const;
    void requireMatch() const;
};

}  // namespace rt
