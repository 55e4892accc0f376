#pragma once
// A direct reader of the plain shape of JSON text, for readers that fill typed records from
// events (charts): one pass over the text, the handler called by its own type so its methods
// inline, no copies. It takes strings without escapes, numbers without an exponent and nesting
// of at most `deepest` levels; on anything else it gives up (Unsure) before judging the text,
// and the caller reads it with readJsonEvents instead. For what it takes it gives the very
// events readJsonEvents gives, in the same order, and it accepts only texts that are JSON.
#include <cstdint>
#include <string_view>

namespace rt {

enum class JsonScanResult {
    Read,     // the whole text was one JSON value and the handler never stopped
    Stopped,  // the handler stopped the read
    Unsure,   // not of the plain shape (possibly not JSON): read it with readJsonEvents
};

namespace jsonscan {

// Bytes JSON allows between tokens.
inline bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The events of one text for a handler with the methods of JsonEventHandler (virtual or not).
template <class Handler>
class Scanner {
public:
    static constexpr int deepest = 64;

    Scanner(std::string_view text, Handler& handler) : p_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

    JsonScanResult read() {
        skipSpace();
        if (p_ == end_) return JsonScanResult::Unsure;
        if (Step step = value(0); step != Step::Go) return result(step);
        skipSpace();
        return p_ == end_ ? JsonScanResult::Read : JsonScanResult::Unsure;
    }

private:
    enum class Step { Go, Stop, Unsure };

    static JsonScanResult result(Step step) { return step == Step::Stop ? JsonScanResult::Stopped : JsonScanResult::Unsure; }
    static Step go(bool handled) { return handled ? Step::Go : Step::Stop; }

    void skipSpace() {
        while (p_ < end_ && isSpace(*p_)) ++p_;
    }
    bool literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // A string at p_ (on its opening quote) without escapes or control bytes; moves past it.
    bool string(std::string_view& out) {
        const char* start = ++p_;
        for (; p_ < end_; ++p_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = std::string_view(start, static_cast<size_t>(p_ - start));
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20) return false;
        }
        return false;
    }

    // A number token by the JSON grammar, without exponent; it must end where a value may end.
    bool number(std::string_view& out) {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        } else {
            return false;
        }
        if (p_ < end_ && *p_ == '.') {
            const char* digits = ++p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            if (p_ == digits) return false;
        }
        if (p_ < end_) {
            char c = *p_;
            if (!(isSpace(c) || c == ',' || c == ']' || c == '}')) return false;
        }
        out = std::string_view(start, static_cast<size_t>(p_ - start));
        // Very long tokens are left to the general reader, which has its own limits on them.
        return out.size() <= 40;
    }

    Step value(int depth) {
        switch (*p_) {
            case '{':
                return object(depth + 1);
            case '[':
                return array(depth + 1);
            case '"': {
                std::string_view text;
                if (!string(text)) return Step::Unsure;
                return go(handler_.string(text));
            }
            case 'n':
                return literal("null") ? go(handler_.null()) : Step::Unsure;
            case 't':
                return literal("true") ? go(handler_.boolean(true)) : Step::Unsure;
            case 'f':
                return literal("false") ? go(handler_.boolean(false)) : Step::Unsure;
            default: {
                std::string_view token;
                if (!number(token)) return Step::Unsure;
                return go(handler_.number(token));
            }
        }
    }

    // What follows a member or an element: the container's closer ends it, a comma leads on.
    enum class Next { Item, End, Unsure };
    Next next(char closer) {
        skipSpace();
        if (p_ == end_) return Next::Unsure;
        if (*p_ == closer) {
            ++p_;
            return Next::End;
        }
        if (*p_ != ',') return Next::Unsure;
        ++p_;
        skipSpace();
        return Next::Item;
    }
    // An empty container's closer, right after its opener.
    bool closesAtOnce(char closer) {
        skipSpace();
        if (p_ == end_ || *p_ != closer) return false;
        ++p_;
        return true;
    }

    Step object(int depth) {
        if (depth > deepest) return Step::Unsure;
        ++p_;
        if (!handler_.startObject()) return Step::Stop;
        if (closesAtOnce('}')) return go(handler_.endObject());
        for (;;) {
            if (p_ == end_ || *p_ != '"') return Step::Unsure;
            std::string_view name;
            if (!string(name)) return Step::Unsure;
            if (!handler_.key(name)) return Step::Stop;
            skipSpace();
            if (p_ == end_ || *p_ != ':') return Step::Unsure;
            ++p_;
            skipSpace();
            if (p_ == end_) return Step::Unsure;
            if (Step step = value(depth); step != Step::Go) return step;
            if (Next after = next('}'); after != Next::Item) return after == Next::End ? go(handler_.endObject()) : Step::Unsure;
        }
    }

    Step array(int depth) {
        if (depth > deepest) return Step::Unsure;
        ++p_;
        if (!handler_.startArray()) return Step::Stop;
        if (closesAtOnce(']')) return go(handler_.endArray());
        for (;;) {
            if (p_ == end_) return Step::Unsure;
            if (Step step = value(depth); step != Step::Go) return step;
            if (Next after = next(']'); after != Next::Item) return after == Next::End ? go(handler_.endArray()) : Step::Unsure;
        }
    }

    const char* p_;
    const char* end_;
    Handler& handler_;
};

}  // namespace jsonscan

template <class Handler>
JsonScanResult scanJsonEvents(std::string_view text, Handler& handler) {
    return jsonscan::Scanner<Handler>(text, handler).read();
}

}  // namespace rt
