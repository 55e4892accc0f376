#pragma once
// The look of a span of text. Every field may be unset; applying a format to text changes
// only the fields it sets.
#include <optional>
#include <string>

#include "platform/text/TextFormatAlign.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace platform::text {

class TextFormat : public rt::Object {
    RT_CLASS(TextFormat)
public:
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<rt::Int> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<TextFormatAlign> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;
    std::optional<double> letterSpacing;
    // Carried with the format, copied and merged like the others; the text layout draws no
    // bullets and uses neither block indents, kerning pairs nor tab stops.
    std::optional<double> blockIndent;
    std::optional<bool> bullet;
    std::optional<bool> kerning;
    rt::List<rt::Int> tabStops;  // null: unset

    void construct(std::optional<std::string> font = std::nullopt, std::optional<double> size = std::nullopt,
                   std::optional<rt::Int> color = std::nullopt, std::optional<bool> bold = std::nullopt,
                   std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
                   std::optional<std::string> url = std::nullopt, std::optional<std::string> target = std::nullopt,
                   std::optional<TextFormatAlign> align = std::nullopt, std::optional<double> leftMargin = std::nullopt,
                   std::optional<double> rightMargin = std::nullopt, std::optional<double> indent = std::nullopt,
                   std::optional<double> leading = std::nullopt);

    rt::Ref<TextFormat> clone() const;
    // Copies the fields `other` sets onto this format.
    void merge(const TextFormat& other);
};

}  // namespace platform::text
