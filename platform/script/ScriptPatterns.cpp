// The text patterns of scripts: string.find, match, gmatch and gsub with the script engine's
// pattern rules (character classes with %g, sets, the four repeats, captures, back-references,
// %b and %f), matched by backtracking as the library does, but counting every step and looking
// at the state's time limit as it goes (LibrarySteps). A pattern such as ("a?"):rep(40) against
// forty "a"s backtracks 2^40 times; here it is stopped with the limit's error. Plain searches
// use the system's linear-time memmem where the library compares at every position.
#include "platform/script/BoundedLibrary.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <string.h>
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform::script {

namespace {

constexpr int MAX_CAPTURES = 32;
// Deeper than this, a pattern is "too complex": the recursion stays on a small native stack.
constexpr int MAX_DEPTH = 200;
constexpr std::ptrdiff_t CAPTURE_OPEN = -1;
constexpr std::ptrdiff_t CAPTURE_POSITION = -2;
constexpr char ESCAPE = '%';

// The character classes, for ASCII as the library's own tables have them (no locale).
bool isLower(int c) { return c >= 'a' && c <= 'z'; }
bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool isAlpha(int c) { return isLower(c) || isUpper(c); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isAlnum(int c) { return isAlpha(c) || isDigit(c); }
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isControl(int c) { return c < 32 || c == 127; }
bool isPunctuation(int c) { return c > 32 && c < 127 && !isAlnum(c); }
bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isGraphic(int c) { return c > 32 && c < 127; }

int byteAt(const char* p) { return static_cast<unsigned char>(*p); }

bool inClass(int c, int name) {
    bool in;
    switch (isUpper(name) ? name + ('a' - 'A') : name) {
        case 'a':
            in = isAlpha(c);
            break;
        case 'c':
            in = isControl(c);
            break;
        case 'd':
            in = isDigit(c);
            break;
        case 'g':
            in = isGraphic(c);
            break;
        case 'l':
            in = isLower(c);
            break;
        case 'p':
            in = isPunctuation(c);
            break;
        case 's':
            in = isSpace(c);
            break;
        case 'u':
            in = isUpper(c);
            break;
        case 'w':
            in = isAlnum(c);
            break;
        case 'x':
            in = isHexDigit(c);
            break;
        case 'z':
            in = c == 0;
            break;
        default:
            return name == c;
    }
    return isUpper(name) ? !in : in;
}

// Whether c is in the set from `set` (its '[') to `last` (its ']').
bool inSet(int c, const char* set, const char* last) {
    bool wanted = true;
    if (set[1] == '^') {
        wanted = false;
        ++set;
    }
    while (++set < last) {
        if (*set == ESCAPE) {
            ++set;
            if (inClass(c, byteAt(set))) return wanted;
        } else if (set[1] == '-' && set + 2 < last) {
            set += 2;
            if (byteAt(set - 2) <= c && c <= byteAt(set)) return wanted;
        } else if (byteAt(set) == c) {
            return wanted;
        }
    }
    return !wanted;
}

// One match attempt's state; plain data, since an error leaves it without unwinding.
struct Matcher {
    lua_State* L;
    LibrarySteps steps;
    const char* textStart;
    const char* textEnd;
    const char* patternEnd;
    int depth = 0;
    int level = 0;
    struct {
        const char* start;
        std::ptrdiff_t length;
    } captures[MAX_CAPTURES];

    void step() { steps.step(); }
    void restart() {
        level = 0;
        depth = 0;
    }
};

// Where the single-character class at p ends.
const char* classEnd(Matcher& m, const char* p) {
    char c = *p++;
    if (c == ESCAPE) {
        if (p >= m.patternEnd) luaL_error(m.L, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[') {
        if (p < m.patternEnd && *p == '^') ++p;
        // The first character of a set is never its end, so "[]]" is the set of "]".
        do {
            if (p >= m.patternEnd) luaL_error(m.L, "malformed pattern (missing ']')");
            if (*p++ == ESCAPE && p < m.patternEnd) ++p;
        } while (p >= m.patternEnd || *p != ']');
        return p + 1;
    }
    return p;
}

bool singleMatch(const Matcher& m, const char* s, const char* p, const char* end) {
    if (s >= m.textEnd) return false;
    int c = byteAt(s);
    switch (*p) {
        case '.':
            return true;
        case ESCAPE:
            return inClass(c, byteAt(p + 1));
        case '[':
            return inSet(c, p, end - 1);
        default:
            return byteAt(p) == c;
    }
}

const char* match(Matcher& m, const char* s, const char* p);

const char* matchBalance(Matcher& m, const char* s, const char* p) {
    if (p + 1 >= m.patternEnd) luaL_error(m.L, "unbalanced pattern");
    if (s >= m.textEnd || *s != *p) return nullptr;
    char open = p[0], close = p[1];
    int depth = 1;
    while (++s < m.textEnd) {
        m.step();
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

const char* maxExpand(Matcher& m, const char* s, const char* p, const char* end) {
    std::ptrdiff_t count = 0;
    while (singleMatch(m, s + count, p, end)) {
        ++count;
        m.step();
    }
    for (; count >= 0; --count)
        if (const char* found = match(m, s + count, end + 1)) return found;
    return nullptr;
}

const char* minExpand(Matcher& m, const char* s, const char* p, const char* end) {
    for (;;) {
        if (const char* found = match(m, s, end + 1)) return found;
        if (!singleMatch(m, s, p, end)) return nullptr;
        ++s;
    }
}

const char* startCapture(Matcher& m, const char* s, const char* p, std::ptrdiff_t what) {
    if (m.level >= MAX_CAPTURES) luaL_error(m.L, "too many captures");
    m.captures[m.level].start = s;
    m.captures[m.level].length = what;
    ++m.level;
    const char* found = match(m, s, p);
    if (!found) --m.level;
    return found;
}

const char* endCapture(Matcher& m, const char* s, const char* p) {
    int open = m.level - 1;
    while (open >= 0 && m.captures[open].length != CAPTURE_OPEN) --open;
    if (open < 0) luaL_error(m.L, "invalid pattern capture");
    m.captures[open].length = s - m.captures[open].start;
    const char* found = match(m, s, p);
    if (!found) m.captures[open].length = CAPTURE_OPEN;
    return found;
}

const char* matchCapture(Matcher& m, const char* s, int digit) {
    int index = digit - '1';
    if (index < 0 || index >= m.level || m.captures[index].length == CAPTURE_OPEN) luaL_error(m.L, "invalid capture index");
    std::ptrdiff_t length = m.captures[index].length;
    if (length < 0) return nullptr;  // a position capture matches no text
    if (m.textEnd - s >= length && std::memcmp(m.captures[index].start, s, std::size_t(length)) == 0) return s + length;
    return nullptr;
}

// The end of the match of the pattern from p at s, or null.
const char* match(Matcher& m, const char* s, const char* p) {
    if (++m.depth > MAX_DEPTH) luaL_error(m.L, "pattern too complex");
    const char* found = nullptr;
    for (;;) {
        m.step();
        if (p == m.patternEnd) {
            found = s;
            break;
        }
        if (*p == '(') {
            found =
                p + 1 < m.patternEnd && p[1] == ')' ? startCapture(m, s, p + 2, CAPTURE_POSITION) : startCapture(m, s, p + 1, CAPTURE_OPEN);
            break;
        }
        if (*p == ')') {
            found = endCapture(m, s, p + 1);
            break;
        }
        if (*p == '$' && p + 1 == m.patternEnd) {
            found = s == m.textEnd ? s : nullptr;
            break;
        }
        if (*p == ESCAPE && p + 1 < m.patternEnd) {
            if (p[1] == 'b') {
                s = matchBalance(m, s, p + 2);
                if (!s) break;
                p += 4;
                continue;
            }
            if (p[1] == 'f') {
                p += 2;
                if (p >= m.patternEnd || *p != '[') luaL_error(m.L, "missing '[' after '%%f' in pattern");
                const char* end = classEnd(m, p);
                int before = s == m.textStart ? 0 : byteAt(s - 1);
                int here = s < m.textEnd ? byteAt(s) : 0;
                if (inSet(before, p, end - 1) || !inSet(here, p, end - 1)) break;
                p = end;
                continue;
            }
            if (isDigit(byteAt(p + 1))) {
                s = matchCapture(m, s, byteAt(p + 1));
                if (!s) break;
                p += 2;
                continue;
            }
        }
        const char* end = classEnd(m, p);
        bool matched = singleMatch(m, s, p, end);
        char repeat = end < m.patternEnd ? *end : '\0';
        if (repeat == '?') {
            if (matched)
                if (const char* rest = match(m, s + 1, end + 1)) {
                    found = rest;
                    break;
                }
            p = end + 1;
            continue;
        }
        if (repeat == '*') {
            found = maxExpand(m, s, p, end);
            break;
        }
        if (repeat == '+') {
            found = matched ? maxExpand(m, s + 1, p, end) : nullptr;
            break;
        }
        if (repeat == '-') {
            found = minExpand(m, s, p, end);
            break;
        }
        if (!matched) break;
        ++s;
        p = end;
    }
    --m.depth;
    return found;
}

void pushCapture(Matcher& m, int i, const char* s, const char* e) {
    if (i >= m.level) {
        if (i != 0) luaL_error(m.L, "invalid capture index");
        lua_pushlstring(m.L, s, std::size_t(e - s));  // no captures: the whole match
        return;
    }
    std::ptrdiff_t length = m.captures[i].length;
    if (length == CAPTURE_OPEN) luaL_error(m.L, "unfinished capture");
    if (length == CAPTURE_POSITION)
        lua_pushinteger(m.L, m.captures[i].start - m.textStart + 1);
    else
        lua_pushlstring(m.L, m.captures[i].start, std::size_t(length));
}

// Pushes the captures (or the whole match, when there are none and s is given).
int pushCaptures(Matcher& m, const char* s, const char* e) {
    int count = m.level == 0 && s ? 1 : m.level;
    luaL_checkstack(m.L, count, "too many captures");
    for (int i = 0; i < count; ++i) pushCapture(m, i, s, e);
    return count;
}

// A pattern ends at its first zero byte, as the library's own matcher reads it (%z stands for one).
Matcher makeMatcher(lua_State* L, const char* text, std::size_t textLength, const char* pattern, std::size_t patternLength) {
    return Matcher{L, LibrarySteps{L, &libraryOwner(L)}, text, text + textLength, pattern + strnlen(pattern, patternLength), 0, 0, {}};
}

bool hasSpecials(const char* pattern, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (std::strchr("^$*+?.([%-", pattern[i]) && pattern[i] != '\0') return true;
    return false;
}

// The search start of find and match: the third argument counted from 1, or from the end when
// negative, held inside the text.
std::size_t startOf(lua_State* L, std::size_t length) {
    lua_Integer init = luaL_optinteger(L, 3, 1);
    if (init < 0) init += lua_Integer(length) + 1;
    if (init < 1) init = 1;
    return std::min(std::size_t(init - 1), length);
}

int findOrMatch(lua_State* L, bool find) {
    std::size_t textLength = 0, patternLength = 0;
    const char* text = luaL_checklstring(L, 1, &textLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    std::size_t start = startOf(L, textLength);
    if (find && (lua_toboolean(L, 4) || !hasSpecials(pattern, patternLength))) {
        const void* found = patternLength == 0 ? text + start : memmem(text + start, textLength - start, pattern, patternLength);
        if (found) {
            std::ptrdiff_t at = static_cast<const char*>(found) - text;
            lua_pushinteger(L, at + 1);
            lua_pushinteger(L, at + lua_Integer(patternLength));
            return 2;
        }
        lua_pushnil(L);
        return 1;
    }
    bool anchored = patternLength > 0 && *pattern == '^';
    Matcher m = makeMatcher(L, text, textLength, pattern + anchored, patternLength - anchored);
    const char* from = text + start;
    do {
        m.restart();
        if (const char* end = match(m, from, pattern + anchored)) {
            if (!find) return pushCaptures(m, from, end);
            lua_pushinteger(L, from - text + 1);
            lua_pushinteger(L, end - text);
            return pushCaptures(m, nullptr, nullptr) + 2;
        }
    } while (from++ < m.textEnd && !anchored);
    lua_pushnil(L);
    return 1;
}

int stringFind(lua_State* L) { return findOrMatch(L, true); }
int stringMatch(lua_State* L) { return findOrMatch(L, false); }

// The iterator gmatch returns: upvalues 1 the owner, 2 the text, 3 the pattern, 4 where the
// next search starts.
int gmatchNext(lua_State* L) {
    std::size_t textLength = 0, patternLength = 0;
    const char* text = lua_tolstring(L, lua_upvalueindex(2), &textLength);
    const char* pattern = lua_tolstring(L, lua_upvalueindex(3), &patternLength);
    Matcher m = makeMatcher(L, text, textLength, pattern, patternLength);
    for (const char* from = text + lua_tointeger(L, lua_upvalueindex(4)); from <= m.textEnd; ++from) {
        m.restart();
        if (const char* end = match(m, from, pattern)) {
            // An empty match moves on by one, so the walk always ends.
            lua_Integer next = end - text + (end == from ? 1 : 0);
            lua_pushinteger(L, next);
            lua_replace(L, lua_upvalueindex(4));
            return pushCaptures(m, from, end);
        }
    }
    return 0;
}

int stringGmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, gmatchNext, 4);
    return 1;
}

// Adds the replacement text of argument 3, with %0 to %9 standing for the captures.
void addReplacementText(Matcher& m, luaL_Buffer& out, const char* s, const char* e) {
    std::size_t length = 0;
    const char* replacement = lua_tolstring(m.L, 3, &length);
    const char* end = replacement + length;
    while (replacement < end) {
        m.step();
        const char* escape = static_cast<const char*>(std::memchr(replacement, ESCAPE, std::size_t(end - replacement)));
        if (!escape) escape = end;
        luaL_addlstring(&out, replacement, std::size_t(escape - replacement));
        if (escape == end) break;
        // A "%" at the very end stands for the text's closing zero byte, as in the library.
        char c = escape + 1 < end ? escape[1] : '\0';
        replacement = escape + 2;
        if (!isDigit(static_cast<unsigned char>(c))) {
            luaL_addchar(&out, c);
        } else if (c == '0') {
            luaL_addlstring(&out, s, std::size_t(e - s));
        } else {
            pushCapture(m, c - '1', s, e);
            luaL_addvalue(&out);
        }
    }
}

void addReplacement(Matcher& m, luaL_Buffer& out, const char* s, const char* e) {
    lua_State* L = m.L;
    // A function, or a table's __index, may call gsub again: each nests on the native stack.
    switch (lua_type(L, 3)) {
        case LUA_TFUNCTION: {
            LuaState::NativeCall nested(L, libraryOwner(L));
            lua_pushvalue(L, 3);
            int count = pushCaptures(m, s, e);
            lua_call(L, count, 1);
            break;
        }
        case LUA_TTABLE: {
            LuaState::NativeCall nested(L, libraryOwner(L));
            pushCapture(m, 0, s, e);
            lua_gettable(L, 3);
            break;
        }
        default:
            addReplacementText(m, out, s, e);
            return;
    }
    // false or nil keeps the match as it is.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, std::size_t(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(&out);
}

int stringGsub(lua_State* L) {
    std::size_t textLength = 0, patternLength = 0;
    const char* text = luaL_checklstring(L, 1, &textLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    int kind = lua_type(L, 3);
    lua_Integer most = luaL_optinteger(L, 4, lua_Integer(textLength) + 1);
    luaL_argcheck(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    bool anchored = patternLength > 0 && *pattern == '^';
    Matcher m = makeMatcher(L, text, textLength, pattern + anchored, patternLength - anchored);
    luaL_Buffer out;
    luaL_buffinit(L, &out);
    const char* from = text;
    lua_Integer count = 0;
    while (count < most) {
        m.restart();
        const char* end = match(m, from, pattern + anchored);
        if (end) {
            ++count;
            addReplacement(m, out, from, end);
        }
        if (end && end > from)
            from = end;
        else if (from < m.textEnd)
            luaL_addchar(&out, *from++);
        else
            break;
        if (anchored) break;
    }
    luaL_addlstring(&out, from, std::size_t(m.textEnd - from));
    luaL_pushresult(&out);
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

void openBoundedPatterns(lua_State* L, LuaState& owner) {
    lua_getglobal(L, LUA_STRLIBNAME);
    const struct {
        const char* name;
        lua_CFunction function;
    } replaced[] = {{"find", stringFind}, {"match", stringMatch}, {"gmatch", stringGmatch}, {"gsub", stringGsub}};
    for (const auto& entry : replaced) {
        lua_pushlightuserdata(L, &owner);
        lua_pushcclosure(L, entry.function, 1);
        lua_setfield(L, -2, entry.name);
    }
    lua_pop(L, 1);
}

}  // namespace platform::script
