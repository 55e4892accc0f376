#pragma once
// Reads the serialization text back into a value tree. The text is outside input (a save
// file, a manifest), so the reader resolves only the classes and enumerations registered as
// safe to read, checks every length against the end of the text, and refuses deep nesting.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"

namespace rt {

class Unserializer {
public:
    // Turns a class or enumeration name of the text into a class or enumeration, or null.
    class Resolver {
    public:
        virtual ~Resolver() = default;
        virtual const ClassInfo* resolveClass(const std::string& name) = 0;
        virtual const EnumInfo* resolveEnum(const std::string& name) = 0;
    };
    // The default resolver: a name resolves only when it was allowed with allowClass or
    // allowEnum and is registered under that dotted name.
    class SafeResolver : public Resolver {
    public:
        const ClassInfo* resolveClass(const std::string& name) override;
        const EnumInfo* resolveEnum(const std::string& name) override;
    };

    // Values nested deeper than this fail with an error instead of exhausting the stack.
    static constexpr int MAX_DEPTH = 512;
    // Runs of nulls ("u") may add at most this many elements in one read, so that a few
    // characters cannot ask for gigabytes.
    static constexpr size_t MAX_NULL_RUN_TOTAL = size_t(1) << 20;

    // The allow-list of the safe resolver, by dotted full name; the game's save needs none.
    static void allowClass(const std::string& fullName);
    static void allowEnum(const std::string& fullName);
    static void clearAllowed();

    explicit Unserializer(std::string text);
    void setResolver(std::shared_ptr<Resolver> resolver);
    std::shared_ptr<Resolver> getResolver() const { return resolver_; }

    // Reads one value at the read position.
    Dynamic unserialize();
    // A fresh reader with the default resolver, then one value.
    static Dynamic run(const std::string& text);

    // The reader's state, for custom readers of "C" instances.
    size_t pos = 0;
    size_t length() const { return text_.size(); }
    // The byte at `at`, or 0 past the end of the text.
    int get(size_t at) const { return at < text_.size() ? static_cast<unsigned char>(text_[at]) : 0; }
    // Decimal digits with an optional leading "-"; no digits give 0 (wrapping to 32 bits).
    Int readDigits();
    Float readFloat();

    // Empties every array, record, map and enumeration value reachable from `value`, so that
    // values that refer to each other ("r" references can make cycles) are freed.
    static void discard(const Dynamic& value);

    static std::string decodeText(std::string_view encoded);
    static Bytes decodeBytes(std::string_view encoded);

private:
    Dynamic readValue();
    void readFields(const std::function<void(const std::string&, const Dynamic&)>& store);
    Dynamic readDate();
    Dynamic readEnum(bool byIndex);
    Dynamic readInstance(bool custom);
    // A class or enumeration name, which must be a string value (else fails with `refusal`).
    std::string readName(const char* refusal);

    std::string text_;
    std::vector<Dynamic> cache_;
    std::vector<std::string> scache_;
    std::shared_ptr<Resolver> resolver_;
    int depth_ = 0;
    size_t nullRunTotal_ = 0;
};

}  // namespace rt
