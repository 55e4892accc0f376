#pragma once
// The toolkit's static utility class: layout documents by id, text casing and safe by-name reads.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "runtime/Xml.h"

namespace platform::display {
class BitmapData;
}
namespace platform::geom {
class Matrix;
}
namespace zazovu {
class FlxObject;
class FlxSprite;
}  // namespace zazovu
namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::ui {

class U : public rt::Object {
    RT_CLASS(U)
public:
    // The root element of the text asset folder + id + "." + extension, or null when there is
    // no such asset or it holds no element. An id starting "raw:" or "RAW:" loses the prefix and
    // is read with an empty folder. Text that is not XML fails with the reader's failure.
    static rt::Ref<rt::Xml> xml(const std::string& id, const std::optional<std::string>& extension = std::string("xml"),
                                bool getAccess = true, const std::optional<std::string>& folder = std::string("assets/xml/"));
    // xml of the id inside a sub-folder of the layout folder.
    static rt::Ref<rt::Xml> getXML(const std::string& id, const std::optional<std::string>& subFolder = std::nullopt);
    // Takes the node out of its parent; answers it.
    static rt::Ref<rt::Xml> unparentXML(const rt::Ref<rt::Xml>& node);
    // The largest XML file read from a path.
    static constexpr size_t MAX_XML_FILE_SIZE = size_t(64) << 20;
    // The root element of the file at the path (null when there is none or it holds no element).
    // A path that names no plain file, or one larger than MAX_XML_FILE_SIZE, fails with why.
    static rt::Ref<rt::Xml> readXml(const std::string& path);
    static rt::Ref<rt::Xml> readAccess(const std::string& path);
    // Replaces the file with the header line, "<data>\n", the element printed compactly and
    // "</data>" (header and wrapper each on request), as one step synced to disk: a failed
    // write leaves the old file. Failures are raised with the file's name and the reason.
    static void writeXml(const rt::Ref<rt::Xml>& element, const std::string& path, bool dataWrapper = true, bool header = true);
    // A deep copy, detached from the source's tree.
    static rt::Ref<rt::Xml> copyXml(const rt::Ref<rt::Xml>& element);
    static rt::Ref<rt::Xml> copyAccess(const rt::Ref<rt::Xml>& element);
    // One tag a line, each level indented by a tab (text between tags is dropped).
    static std::string formatXml(const rt::Ref<rt::Xml>& element);
    static void disposeXML(const rt::Dynamic&) {}
    // Windows text conventions, kept for layouts that ask for them; never used for real paths.
    static std::string endline() { return "\r\n"; }
    static std::string slash() { return "\\"; }
    static std::string fixSlash(const std::string& path);
    // The compass name of a step: "N", "NE", ..., "NONE"; "" for an unknown vertical step.
    static std::string dirStr(rt::Int horizontal, rt::Int vertical);
    // One pooled point per cell, rows top to bottom, columns left to right.
    static std::vector<rt::Ref<math::FlxPoint>> getLocList(rt::Int left, rt::Int top, rt::Int right, rt::Int bottom);
    static std::vector<rt::Int> splitBitString(const std::string& bits);
    static rt::Ref<math::FlxPoint> bitStringDimensions(const std::string& bits);
    // 1 where the pixel's colour (without alpha) equals the colour, else 0, row by row.
    static std::vector<rt::Int> bmpToArrayIntLayer(rt::Int color, const rt::Ref<platform::display::BitmapData>& bitmap);
    static std::string bmpToCSVLayer(rt::Int color, const rt::Ref<platform::display::BitmapData>& bitmap);
    // "SP" ↔ "SPACE" and the rest of the short key labels; unknown texts upper-cased.
    static std::string getFlxKeyTextFromShortText(const std::string& text);
    static std::string getShortTextFromFlxKeyText(const std::string& text);
    static rt::Ref<FlxSprite> fs(const rt::Dynamic& graphic);
    static rt::Ref<FlxSprite> fsx(const rt::Dynamic& graphic);
    // The field read by name; null for a null object, the default when the object lacks the
    // field or it holds null.
    static rt::Dynamic field(const rt::Dynamic& object, const std::string& name, const rt::Dynamic& defaultValue = {});

    // ---- attribute readers: element, attribute name, then the reader's own arguments -------
    // The value (lower-cased on request); the default when absent. Present but empty: "".
    static std::string xml_str(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool lowerCase = false,
                               const std::optional<std::string>& defaultValue = std::string());
    // Present: true exactly for "true" or "1" in any case (empty: false); absent: the default.
    static bool xml_bool(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool defaultValue = false);
    // Present: the integer parse (no digits: 0); absent: the default.
    static rt::Int xml_i(const rt::Ref<rt::Xml>& element, const std::string& attribute, rt::Int defaultValue = 0);
    // Present: the float parse (no number: NaN); absent: the default.
    static rt::Float xml_f(const rt::Ref<rt::Xml>& element, const std::string& attribute, rt::Float defaultValue = 0);
    // Absent or empty: the default. Otherwise a hexadecimal colour or a colour name; anything
    // else fails with "U.parseHex() unable to parse hex String " and the lower-cased value.
    static std::optional<rt::Int> xml_color(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool cast = true,
                                            const std::optional<rt::Int>& defaultValue = std::nullopt);
    // True exactly when the lower-cased text is "true" or "1".
    static bool boolify(const std::string& text);
    // "name" lower-cased, else "id" lower-cased, else "".
    static std::string xml_name(const rt::Ref<rt::Xml>& element);
    // The comma-separated items as they are (lower-cased on request); absent or empty: the default.
    static std::optional<std::vector<std::string>> xml_strArray(const rt::Ref<rt::Xml>& element, const std::string& attribute,
                                                                bool lowerCase = true,
                                                                const std::optional<std::vector<std::string>>& defaultValue = std::nullopt);
    // Colours of the items; the first that is no colour fails as xml_color does.
    static std::optional<std::vector<rt::Int>> xml_colorArray(const rt::Ref<rt::Xml>& element, const std::string& attribute,
                                                              bool cast = true);
    static std::optional<std::vector<rt::Int>> xml_iArray(const rt::Ref<rt::Xml>& element, const std::string& attribute);
    static std::optional<std::vector<rt::Float>> xml_fArray(const rt::Ref<rt::Xml>& element, const std::string& attribute);
    static rt::Ref<math::FlxPoint> xml_pt(const rt::Ref<rt::Xml>& element, const std::string& attribute,
                                          const rt::Ref<math::FlxPoint>& defaultValue = nullptr);
    static rt::Int xml_blend(const rt::Ref<rt::Xml>& element, const std::string& attribute);

    // ---- value parsing -------------------------------------------------------------------
    // A colour text's value; no colour fails ("U.parseHex() unable to parse hex String " and the
    // text) unless safe, which gives the default.
    static rt::Int parseHex(const std::string& text, bool cast = false, bool safe = false, const std::optional<rt::Int>& defaultColor = 0);
    // Hexadecimal digits without prefix, wrapping as 32-bit integers; "" gives 0.
    static rt::Int hex2dec(const std::string& text);
    static rt::Int hexChar2dec(const std::string& text);
    static std::vector<rt::Int> hex2rgb(rt::Int value);
    static rt::Int rgb2hex(rt::Int red, rt::Int green, rt::Int blue);
    static bool isStrNum(const std::optional<std::string>& text);
    static bool isStrInt(const std::string& text);
    static bool isStrFloat(const std::string& text);
    // "50%" gives 0.5; anything else NaN.
    static rt::Float perc_to_float(const std::string& text);
    // "(10, 20)", "10,20", "10x20" or "x:10,y:20"-like texts as a new point; null unless two parts.
    static rt::Ref<math::FlxPoint> pointify(const std::optional<std::string>& text);
    // "1,3-5,8" gives 1, 3, 4, 5, 8; a range runs upward from a start of at least 0.
    static std::vector<rt::Int> intStr_to_arr(const std::string& text);
    static std::vector<std::string> intStr_to_arrStr(const std::string& text);
    // The display list's blend mode number of a name; 10 ("normal") for any other text.
    static rt::Int blendModeFromString(const std::string& text);
    static bool compareStringVars(const std::optional<std::string>& first, const std::optional<std::string>& second,
                                  const std::string& type, const std::optional<std::string>& op = std::string("=="));
    static bool test_int(rt::Int left, const std::string& op, rt::Int right);
    static bool test_float(rt::Float left, const std::string& op, rt::Int right);
    // Whether a build define of this build is set, for layout conditions.
    static bool checkMarrowdef(const std::string& word);
    static std::string strCase(const std::string& text, const std::optional<std::string>& code);
    static std::string padDigits(rt::Int number, rt::Int digits, const std::string& pad = "0");

    // ---- asset ids -----------------------------------------------------------------------
    // The image path of an id: ".png" unless it names a ".jpg"; "raw:"/"RAW:" ids are paths,
    // others go under "assets/gfx/".
    static std::string get_gfx(const std::string& id);
    // get_gfx of the lower-cased id behind up to four folders, with "-" made "_" (not for raw ids).
    static std::string gfx(const std::string& id, const std::optional<std::string>& dir1 = std::string(),
                           const std::optional<std::string>& dir2 = std::string(), const std::optional<std::string>& dir3 = std::string(),
                           const std::optional<std::string>& dir4 = std::string(), bool getDefault = true);
    // gfx of the attribute's value; "" when it is absent or empty.
    static std::string xml_gfx(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool test = true);
    // "assets/sfx/" + id + ".ogg"; an id starting "RAW:" loses the prefix instead.
    static std::string sfx(const std::string& id);
    // The parsed JSON of folder + id + "." + extension; null when missing or empty.
    static rt::Dynamic json(const std::string& id, const std::optional<std::string>& extension = std::string("json"),
                            const std::optional<std::string>& folder = std::string("assets/json/"));
    // The key of src's image scaled by scale (cached on first request; on a black matte when
    // asked), or src's own key for a scale within 0.001 of 1; null without an image. A scale
    // that is not a positive finite number fails.
    static std::optional<std::string> loadMonoScaledImage(const std::string& src, rt::Float scale, bool smooth = true,
                                                          bool checkFlxBitmap = false, bool blackMatte = false);
    static std::optional<std::string> loadImageScaleToHeight(const std::string& src, rt::Float height, bool smooth = true,
                                                             bool checkFlxBitmap = false);
    // A copy of a tile sheet with every tile scaled on its own (cut to the scaled tile size);
    // null without a sheet or with tiles of no size.
    static rt::Ref<platform::display::BitmapData> scaleTileBmp(const std::string& src, rt::Float scale, rt::Int tileW, rt::Int tileH,
                                                               rt::Int scaledW = -1, rt::Int scaledH = -1, bool smooth = true);
    static std::string scaleAndStoreTileset(const std::string& src, rt::Float scale, rt::Int tileW, rt::Int tileH, rt::Int scaledW = -1,
                                            rt::Int scaledH = -1, bool smooth = true);
    // The text of a text-label button's label, or of the first text in a sprite button's group.
    static void setButtonLabel(const rt::Dynamic& button, const std::string& text);
    // The style letter of a style word: "b", "i", "z" or "".
    static std::string fontStyleLetter(const std::optional<std::string>& style);
    // "assets/fonts/" + name (unless it starts so) + the style letter.
    static std::string fontStr(const std::string& name, const std::optional<std::string>& style = std::string());
    static std::string _font(const std::string& name, const std::optional<std::string>& style = std::string());
    // fontStr + extension, registered with FontFixer; a missing ".ttf" font whose ".otf"
    // sibling exists gives the ".otf" id.
    static std::string font(const std::string& name, const std::optional<std::string>& style = std::string(),
                            const std::optional<std::string>& extension = std::string(".ttf"));

    // ---- images and sizes ------------------------------------------------------------------
    // The bitmap of a cache key or asset id (the cached graphic's bitmap first, then the asset
    // library's, fetched without caching), of a graphic, or a bitmap itself; null otherwise.
    static rt::Ref<platform::display::BitmapData> getBmp(const rt::Dynamic& asset);
    // The shared scratch matrix, made on first use.
    static rt::Ref<platform::geom::Matrix> getMatrix();
    // Holds a width ÷ height ratio (when above 0 and off by more than 0.0001): axis 1 makes the
    // height w ÷ ratio, any other axis the width h × ratio. Sides whose integer part is below 1
    // (or that are not numbers) become 1. The point (new when null) is set to the size.
    static rt::Ref<math::FlxPoint> applyResize(rt::Float ratio, rt::Int axis, rt::Float w, rt::Float h,
                                               const rt::Ref<math::FlxPoint>& point = nullptr);
    // The cache key of the image of src scaled to w × h (a negative side keeps the image's),
    // made and cached on first request; the image's own id when its size already fits within
    // 0.01; null when there is no such image.
    static std::optional<std::string> loadScaledImage(const std::string& src, rt::Float w, rt::Float h, bool smooth = true);
    // ---- geometry and arrays ---------------------------------------------------------------
    // Moves obj2's centre onto obj1's on the chosen axes.
    static void center(const rt::Ref<FlxObject>& obj1, const rt::Ref<FlxObject>& obj2, bool centerX = true, bool centerY = true);
    // Clamps the point to the record's min_width/min_height, then max_width/max_height.
    static rt::Ref<math::FlxPoint> conformToBounds(const rt::Ref<math::FlxPoint>& point, const rt::Dynamic& data);
    // Overlap of the two boxes, touching edges included.
    static bool aabb_test(const rt::Ref<FlxObject>& a, const rt::Ref<FlxObject>& b);
    static bool aabb_test_mult(const rt::Ref<FlxObject>& a, const rt::Ref<FlxObject>& b, rt::Float multA = 1, rt::Float multB = 1);
    // r1² + r2² ≥ distance² (the sum of the squared radii, not the squared sum).
    static bool circle_test(rt::Float x1, rt::Float y1, rt::Float r1, rt::Float x2, rt::Float y2, rt::Float r2);
    static bool point_circle_test(rt::Float px, rt::Float py, rt::Float cx, rt::Float cy, rt::Float r);
    // A pooled point of the signs of a − b; 0 on an axis where they share a coordinate.
    static rt::Ref<math::FlxPoint> obj_direction(const rt::Ref<FlxObject>& a, const rt::Ref<FlxObject>& b);
    // The RGB colour t of the way from a to b (t clamped to 0…1); the alpha byte is 0.
    static rt::Int interpolate(rt::Int colorA, rt::Int colorB, rt::Float t);
    // Null: nothing; a list: cleared; a destroyable: destroyed; anything else: nothing.
    static void destroyThing(const rt::Dynamic& thing);
    static rt::Ref<rt::Array> copy_shallow_arr(const rt::Ref<rt::Array>& list);
    static std::optional<std::vector<std::string>> copy_shallow_arr_str(const std::optional<std::vector<std::string>>& list);
    static std::optional<std::vector<std::vector<rt::Int>>> copy_arr_arr_i(const std::optional<std::vector<std::vector<rt::Int>>>& list);
    // Destroys each element from the last to the first (nested lists the same way), emptying
    // the list; nothing for null.
    static void clearArray(const rt::Ref<rt::Array>& list);
    // Empties the list from the end without destroying the elements.
    static void clearArraySoft(const rt::Ref<rt::Array>& list);
    static std::optional<std::vector<rt::Int>> copy_shallow_arr_i(const std::optional<std::vector<rt::Int>>& list);
    // A float as a whole number for sizes and pixels: NaN, infinities and values beyond the
    // integer range give `fallback` instead of an undefined conversion.
    static rt::Int safeInt(rt::Float value, rt::Int fallback = 0);

    // First character upper-cased, the rest unchanged.
    static std::string FU(const std::string& text);
    // First character upper-cased, the rest lower-cased.
    static std::string FUL(const std::string& text);
    // FU of every space-separated piece, joined with single spaces.
    static std::string FU_(const std::string& text);
    // Letter case of the ASCII letters; other characters pass through unchanged.
    static std::string toLower(const std::string& text);
    static std::string toUpper(const std::string& text);

    static inline rt::Ref<platform::geom::Matrix> _matrix;
};

}  // namespace zazovu::ui
