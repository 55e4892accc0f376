#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}

namespace zazovu::util {

class LabelValuePair;

// Text helpers: times, money, byte counts, lists, markup, class names, URL hosts and domains,
// small edits, number lists, tilemap CSV and the debug strings behind engine toString methods.
class FlxStringUtil : public rt::Object {
    RT_CLASS(FlxStringUtil)
public:
    static std::string formatTicks(rt::Int startTicks, rt::Int endTicks);
    // Minutes are not limited to 59 and there is no hours field.
    static std::string formatTime(double seconds, bool showMS = false);
    static std::string formatArray(const rt::Ref<rt::Array>& list);
    // The keys only, in the map's order.
    static std::string formatStringMap(const rt::Ref<rt::StringMap>& map);
    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    static std::string formatBytes(double bytes, rt::Int precision = 2);
    static std::string filterDigits(const std::string& text);
    static std::string htmlFormat(const std::string& text, rt::Int size = 12, std::optional<std::string> color = std::string("FFFFFF"),
                                  bool bold = false, bool italic = false, bool underlined = false);
    static std::optional<std::string> getClassName(const rt::Dynamic& objectOrClass, bool simple = false);
    static std::optional<std::string> getEnumName(const rt::Dynamic& enumValueOrEnum, bool simple = false);
    static std::optional<std::string> formatPackage(const std::optional<std::string>& name, bool simple = false);
    static std::string getHost(const std::string& url);
    static std::string getDomain(const std::string& url);
    static bool sameClassName(const rt::Dynamic& object1, const rt::Dynamic& object2, bool simple = true);
    static std::optional<std::vector<rt::Int>> toIntArray(const std::optional<std::string>& data);
    static std::optional<std::vector<double>> toFloatArray(const std::optional<std::string>& data);
    static std::string arrayToCSV(const std::vector<rt::Int>& data, rt::Int width, bool invert = false);
    // One value per pixel, rows top to bottom: with a colour map the index of the pixel's
    // 24-bit colour in it (-1 when absent), otherwise 1 for black and 0 for any other colour
    // (swapped by invert). The map's entries are rewritten to their 24-bit form in place.
    // A scale of 2 or more first enlarges every pixel to a scale × scale block. Fails on a
    // null bitmap.
    static std::string bitmapToCSV(const rt::Ref<platform::display::BitmapData>& bitmap, bool invert = false, rt::Int scale = 1,
                                   const rt::Ref<rt::Array>& colorMap = nullptr);
    // The image is an asset id (loaded without caching) or a class whose instances hold a
    // `bitmapData`; fails when neither gives a bitmap.
    static std::string imageToCSV(const rt::Dynamic& image, bool invert = false, rt::Int scale = 1,
                                  const rt::Ref<rt::Array>& colorMap = nullptr);
    // "(label: value | ...)", numbers rounded to FlxG.debugger's precision (3 before the
    // debugger exists); every pair goes back to its pool once written.
    static std::string getDebugString(const std::vector<rt::Ref<LabelValuePair>>& labelValuePairs);
    // Where getDebugString reads that precision: set by the first debugger made, since
    // engine/util/ stays below FlxG; null (3) until then.
    inline static rt::Int (*debugPrecision)() = nullptr;
    static bool contains(const std::string& text, const std::string& part);
    static std::string remove(const std::string& text, const std::string& part);
    static std::string insert(const std::string& text, rt::Int position, const std::string& insertion);
    static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);
    static bool isNullOrEmpty(const std::optional<std::string>& text);
};

}  // namespace zazovu::util
