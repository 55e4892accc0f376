/*
 * Reads members of RapidJSON objects and turns bad input into exceptions that name the member. The
 * plain readers go through member() and demand that the name exists. Those with a fallback use it
 * only when the name is absent, so a present value of the wrong kind still throws.
 */
#include "Description.h"

#include <stdexcept>

namespace contentgen {

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

const Json& member(const Json& object, const char* name) {
    // The object test comes first because RapidJSON's HasMember may only be asked of an object.
    // The reference returned points into the caller's document and lives no longer than that.
    if (!object.IsObject() || !object.HasMember(name)) throw std::runtime_error(std::string("missing member \"") + name + "\"");
    return object[name];
}

bool has(const Json& object, const char* name) { return object.IsObject() && object.HasMember(name); }

std::string text(const Json& object, const char* name) {
    auto& v = member(object, name);
    if (!v.IsString()) throw std::runtime_error(std::string("\"") + name + "\" must be a string");
    return v.GetString();
}

std::string text(const Json& object, const char* name, const std::string& fallback) {
    return has(object, name) ? text(object, name) : fallback;
}

double number(const Json& object, const char* name) {
    auto& v = member(object, name);
    if (!v.IsNumber()) throw std::runtime_error(std::string("\"") + name + "\" must be a number");
    return v.GetDouble();
}

double number(const Json& object, const char* name, double fallback) { return has(object, name) ? number(object, name) : fallback; }
// The cast drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
int integer(const Json& object, const char* name, int fallback) { return has(object, name) ? int(number(object, name)) : fallback; }

bool flag(const Json& object, const char* name, bool fallback) {
    if (!has(object, name)) return fallback;
    auto& v = object[name];
    if (!v.IsBool()) throw std::runtime_error(std::string("\"") + name + "\" must be true or false");
    return v.GetBool();
}

Colour colour(const Json& object, const char* name) { return parseColour(text(object, name)); }
// The fallback covers a missing member only; one that is present must be a string for parseColour.
Colour colour(const Json& object, const char* name, Colour fallback) { return has(object, name) ? colour(object, name) : fallback; }

std::vector<double> numbers(const Json& object, const char* name) {
    auto& v = member(object, name);
    if (!v.IsArray()) throw std::runtime_error(std::string("\"") + name + "\" must be a list of numbers");
    std::vector<double> out;
    for (auto& n : v.GetArray()) {
        if (!n.IsNumber()) throw std::runtime_error(std::string("\"") + name + "\" must be a list of numbers");
        out.push_back(n.GetDouble());
    }
    return out;
}

std::vector<std::string> texts(const Json& object, const char* name) {
    std::vector<std::string> out;
    // A missing list counts as an empty one here, whereas numbers() throws for it.
    if (!has(object, name)) return out;
    auto& v = object[name];
    if (!v.IsArray()) throw std::runtime_error(std::string("\"") + name + "\" must be a list of strings");
    for (auto& n : v.GetArray()) {
        if (!n.IsString()) throw std::runtime_error(std::string("\"") + name + "\" must be a list of strings");
        out.push_back(n.GetString());
    }
    return out;
}

}  // namespace contentgen
