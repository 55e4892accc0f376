// The host's own value operations: the text-typed conversion of globals, the stack readers and
// its copies of the to-script conversion.
#include "platform/log/Trace.h"
#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"
#include "runtime/Failure.h"
#include "source/script/ModchartState.h"

using platform::script::Convert;
using platform::script::LuaState;

// The text is read before the pop because index -1 names a different slot afterwards. The slot is
// removed even when it holds nothing that reads as text, and the result is then empty.
std::optional<std::string> ModchartState::getLuaErrorMessage(LuaState& state) {
    auto text = state.toText(-1);
    state.pop();
    return text;
}

// Drains the whole stack rather than a known number of results, so whatever lies below them is
// collected too. Each round takes the top value, which puts the last one first: a stack of 1, 2, 3
// from the bottom up gives the list 3, 2, 1. An empty stack gives an empty list.
rt::Dynamic ModchartState::getReturnValues(LuaState& state) {
    auto values = std::make_shared<rt::Array>();
    while (state.getTop() > 0) {
        int type = state.type(-1);
        bool plain = type == LuaState::TNIL || type == LuaState::TNUMBER || type == LuaState::TSTRING || type == LuaState::TBOOLEAN;
        // getType fails on tables, functions and the other remaining types, so those are replaced
        // by null here and still keep their place in the list.
        values->push_back(plain ? convert(getType(state, -1), std::nullopt) : rt::Dynamic());
        state.pop();
    }
    return rt::Dynamic(values);
}

rt::Dynamic ModchartState::getType(LuaState& state, rt::Int index) {
    switch (int type = state.type(index)) {
        case LuaState::TNIL:
            return {};
        case LuaState::TNUMBER:
            return rt::Dynamic(state.toNumber(index));
        case LuaState::TSTRING:
            return rt::Dynamic(state.toText(index).value_or(""));
        case LuaState::TBOOLEAN:
            return rt::Dynamic(state.toBoolean(index));
        default:
            rt::fail("you don goofed up. lua type error (" + std::to_string(type) + ")");
    }
}

// Only a text with a requested type is converted; other values, and texts with an unknown type
// name, come back unchanged.
rt::Dynamic ModchartState::convert(const rt::Dynamic& value, const std::optional<std::string>& type) {
    if (!value.isString() || !type) return value;
    const std::string& text = value.str();
    if (type->compare(0, 5, "array") == 0) {
        // What follows "array" picks the element type: "arrayint" leaves "int", so "4,7" becomes
        // the integers 4 and 7. A remainder other than "float" or "int" keeps the pieces as texts.
        std::string rest = type->substr(5);
        auto list = std::make_shared<rt::Array>();
        std::size_t from = 0;
        for (;;) {
            std::size_t comma = text.find(',', from);
            // Empty pieces count: "a,,b" gives three elements and an empty text gives one. After a
            // trailing comma `from` equals the text's length, where substr still yields an empty
            // piece.
            std::string piece = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            if (rest == "float")
                list->push_back(rt::Dynamic(rt::num::parseFloat(piece)));
            else if (rest == "int") {
                auto number = rt::num::parseInt(piece);
                list->push_back(number ? rt::Dynamic(*number) : rt::Dynamic());
            } else
                list->push_back(rt::Dynamic(piece));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        return rt::Dynamic(list);
    }
    if (*type == "float") return rt::Dynamic(rt::num::parseFloat(text));
    if (*type == "int") {
        auto number = rt::num::parseInt(text);
        return number ? rt::Dynamic(*number) : rt::Dynamic();
    }
    if (*type == "bool") return rt::Dynamic(text == "true");
    return value;
}

bool ModchartState::toLua(LuaState& state, const rt::Dynamic& value) {
    if (value.isRecord()) {
        objectToLua(state, value);
        return true;
    }
    if (auto list = value.arr()) {
        state.createTable(int(list->size()), 0);
        for (std::size_t i = 0; i < list->size(); ++i) {
            state.pushNumber(double(i + 1));
            // setTable(-3) takes the key and the value from the top two slots, so a value that
            // could not be converted needs a nil in its place to keep the stack balanced. Keys
            // start at 1, as Lua lists do.
            if (!Convert::toLua(state, (*list)[i])) state.pushNil();
            state.setTable(-3);
        }
        return true;
    }
    using Kind = rt::Dynamic::Kind;
    switch (value.kind()) {
        case Kind::Null:
        case Kind::Bool:
        case Kind::Int:
        case Kind::Float:
        case Kind::String:
            return Convert::toLua(state, value);
        default:
            break;
    }
    platform::log::trace("marrow value not supported - " + value.toString() + " which is a type of " + Convert::kindName(value));
    return false;
}

// Leaves one value on the stack in either case, a table or nil, which lets toLua report success
// without checking. Nested records and lists come back here through toLua.
void ModchartState::objectToLua(LuaState& state, const rt::Dynamic& record) {
    auto fields = record.rec();
    if (!fields) {
        state.pushNil();
        return;
    }
    for (const auto& field : fields->fields()) platform::log::trace(Convert::kindName(rt::Dynamic(field.first)));
    state.createTable(0, int(fields->size()));
    for (const auto& [name, field] : fields->fields()) {
        state.pushString(name);
        if (!toLua(state, field)) state.pushNil();
        state.setTable(-3);
    }
}
