/*
 * Runs the image, tile sheet, asset id and button label helpers of U, and the classes FlxUISprite
 * and StrNameLabel, on assets kept in memory. A test that needs assets first makes a WidgetGame,
 * then an ImageAssets, which puts an ImageLibrary in place of the "default" library until it goes
 * out of scope. The test fills its maps, calls a helper with a short name or a full id, and uses
 * the returned key to find the bitmap in FlxG::bitmap. The keys carry the size or scale, so asking
 * twice for the same one finds the stored graphic.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/StrNameLabel.h"
#include "engine/ui/U.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "runtime/Failure.h"
#include "tests/engine_widgets/WidgetSupport.h"

using platform::assets::AssetLibrary;
using platform::assets::Assets;
using platform::assets::AssetType;
using widgettest::WidgetGame;
using zazovu::FlxG;
using zazovu::ui::FlxUIButton;
using zazovu::ui::FlxUISprite;
using zazovu::ui::StrNameLabel;
using zazovu::ui::U;

namespace {

// PNG images and texts in place of the asset tree, for the life of the object.
class ImageLibrary : public AssetLibrary {
public:
    // Values are encoded PNG files, not pixels, so the normal decoding path is used when a test
    // loads them.
    std::map<std::string, std::vector<std::uint8_t>> images;
    std::map<std::string, std::string> texts;
    bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt) override {
        // Texts are looked up first, so an id present in both maps would count as a text only.
        // Without a requested type, any kind of asset will do.
        if (texts.count(id)) return !type || *type == AssetType::TEXT;
        // BINARY is accepted as well, because getBytes hands out the raw file of an image.
        return images.count(id) && (!type || *type == AssetType::IMAGE || *type == AssetType::BINARY);
    }
    std::optional<std::string> getText(const std::string& id) override {
        auto at = texts.find(id);
        if (at == texts.end()) return std::nullopt;
        return at->second;
    }
    // Only images have a type here; an id from texts gives nullopt even though exists finds it.
    std::optional<AssetType> getType(const std::string& id) override {
        if (!images.count(id)) return std::nullopt;
        return AssetType::IMAGE;
    }
    rt::Ref<rt::Bytes> getBytes(const std::string& id) override {
        auto at = images.find(id);
        if (at == images.end()) return nullptr;
        // The caller gets its own copy, so changing it cannot alter the stored image.
        return std::make_shared<rt::Bytes>(at->second.begin(), at->second.end());
    }
};

struct ImageAssets {
    // Members are initialised before the constructor body runs, so this still sees the library
    // that the body then replaces. Reading it later would save the replacement instead.
    rt::Ref<AssetLibrary> previous = Assets::getLibrary("default");
    rt::Ref<ImageLibrary> library = rt::make<ImageLibrary>();
    ImageAssets() { Assets::registerLibrary("default", library); }
    // Doing this in the destructor covers a test that leaves early through a failed ASSERT; later
    // tests would otherwise still look into this library.
    ~ImageAssets() { Assets::registerLibrary("default", previous); }
    void add(const std::string& id, int w, int h) {
        // Four channels at 0xFF make opaque white pixels. The tests look at sizes only, so the
        // picture does not matter.
        std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4), 0xFF);
        library->images[id] = platform::image::encodePng(w, h, rgba.data());
    }
};

}  // namespace

TEST(U, ScaledImagesAreMadeOnceAndOnlyForRealSizes) {
    WidgetGame g;
    ImageAssets assets;
    assets.add("assets/gfx/panel.png", 10, 10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The short name becomes the id assets/gfx/panel.png, and the new size is appended to form the
    // key.
    auto key = U::loadScaledImage("panel", 30, 20);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "assets/gfx/panel.png_30x20");
    auto graphic = FlxG::bitmap->get(*key);
    ASSERT_TRUE(graphic && graphic->bitmap);
    EXPECT_EQ(graphic->bitmap->get_width(), 30);
    EXPECT_EQ(U::loadScaledImage("panel", 30, 20).value_or(""), *key);
    EXPECT_EQ(FlxG::bitmap->get(*key), graphic) << "made once";
    // A width of -1 means the image's own, and 10.005 is close enough to 10 to count as unchanged,
    // so no scaled copy is made and the plain id comes back.
    EXPECT_EQ(U::loadScaledImage("panel", -1, 10.005).value_or(""), "assets/gfx/panel.png") << "its own size";
    EXPECT_FALSE(U::loadScaledImage("missing", 30, 20));
    EXPECT_FALSE(U::loadScaledImage("panel", nan, 20)) << "no size to make";
    // Half a pixel leaves no whole column to draw, so the result is empty, as it is for NaN.
    EXPECT_FALSE(U::loadScaledImage("panel", 0.5, 20));
}

TEST(FlxUISprite, ResizeScalesFromTheUnscaledSourceAndKeepsItsAnchor) {
    WidgetGame g;
    ImageAssets assets;
    assets.add("assets/gfx/icon.png", 10, 10);
    struct Case {
        double px, py, x, y;
        bool anchored;
    };
    // Growing from 10 to 30 adds 20 pixels, and the anchor decides how much of that goes to the
    // left and top: 0.5 moves the position by 10 to 90, 1 moves it by 20 to 80, and without an
    // anchor it stays at 100.
    for (auto c : {Case{0.5, 0.5, 90, 90, true}, Case{1, 1, 80, 80, true}, Case{0, 0, 100, 100, false}}) {
        auto sprite = rt::make<FlxUISprite>(100, 100, rt::Dynamic(std::string("assets/gfx/icon.png")));
        // The sprite remembers which asset it was made from, and resize goes back to that.
        EXPECT_EQ(sprite->_originalKey, "assets/gfx/icon.png");
        if (c.anchored) sprite->set_resize_point(zazovu::math::FlxPoint::get(c.px, c.py));
        sprite->resize(30, 30);
        EXPECT_DOUBLE_EQ(sprite->get_width(), 30);
        EXPECT_DOUBLE_EQ(sprite->x, c.x) << c.px;
        EXPECT_DOUBLE_EQ(sprite->y, c.y) << c.py;
        sprite->set_resize_point(nullptr);
        EXPECT_EQ(sprite->resize_point != nullptr, c.anchored) << "null keeps the point";
    }
    auto sprite = rt::make<FlxUISprite>(0, 0, rt::Dynamic(std::string("assets/gfx/icon.png")));
    sprite->resize(4, 4);
    sprite->resize(40, 20);
    EXPECT_DOUBLE_EQ(sprite->get_width(), 40) << "scaled from the source, not the small copy";
    sprite->resize_ratio = 2;
    struct Ratio {
        rt::Int axis;
        double w, h;
    };
    // The ratio is width over height, and the axis names the side that is recomputed. For a
    // request of 100 by 100 at ratio 2, Y gives a height of 100 / 2 = 50 and X a width of 100 * 2
    // = 200. The unknown axis behaves like X.
    for (auto r : {Ratio{FlxUISprite::RESIZE_RATIO_Y, 100, 50}, Ratio{FlxUISprite::RESIZE_RATIO_X, 200, 100},
                   Ratio{FlxUISprite::RESIZE_RATIO_UNKNOWN, 200, 100}}) {
        sprite->resize_ratio_axis = r.axis;
        sprite->resize(100, 100);
        EXPECT_DOUBLE_EQ(sprite->get_width(), r.w) << r.axis;
        EXPECT_DOUBLE_EQ(sprite->get_height(), r.h) << r.axis;
    }
    auto drawn = rt::make<FlxUISprite>();
    drawn->makeGraphic(12, 12);
    drawn->resize(50, 50);
    EXPECT_DOUBLE_EQ(drawn->get_width(), 12) << "a graphic made in code has no source to scale";
}

TEST(StrNameLabel, NullTextsAreEmptyAndSortOrdersByCharacterCodes) {
    auto blank = rt::make<StrNameLabel>(std::nullopt, std::nullopt);
    EXPECT_EQ(blank->name, "");
    EXPECT_EQ(blank->label, "");
    auto copy = blank->copy();
    EXPECT_NE(copy, blank);
    struct Case {
        const char *a, *b;
        rt::Int expected;
    };
    // The result is -1, 0 or 1. "A" has code 65 and "a" has 97, so capitals come first, and a text
    // sorts after its own prefix.
    for (auto c : {Case{"b", "a", 1}, Case{"a", "a", 0}, Case{"ab", "a", 1}, Case{"A", "a", -1}})
        EXPECT_EQ(StrNameLabel::sortByName(rt::make<StrNameLabel>(c.a, "x"), rt::make<StrNameLabel>(c.b, "y")), c.expected)
            << c.a << " " << c.b;
    // Names and labels are in opposite order here, so -1 can only come from comparing the labels.
    EXPECT_EQ(StrNameLabel::sortByLabel(rt::make<StrNameLabel>("z", "a"), rt::make<StrNameLabel>("a", "b")), -1);
    EXPECT_EQ(rt::make<StrNameLabel>("id", "Shown")->toString(), "(name: id | label: Shown)");
}

TEST(U, MonoScaledImagesRefuseScalesThatAreNoPositiveNumber) {
    WidgetGame g;
    ImageAssets assets;
    assets.add("assets/gfx/dot.png", 10, 5);
    // A scale this close to 1 counts as no scaling and returns the source id.
    EXPECT_EQ(U::loadMonoScaledImage("dot", 1.0005).value_or(""), "assets/gfx/dot.png");
    auto key = U::loadMonoScaledImage("dot", 2);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "assets/gfx/dot.png_ScaleX2");
    EXPECT_EQ(FlxG::bitmap->get(*key)->bitmap->get_width(), 20);
    // The height is 5, so reaching 15 takes a factor of 3, which is applied to both axes and
    // appears in the key.
    EXPECT_EQ(U::loadImageScaleToHeight("dot", 15).value_or(""), "assets/gfx/dot.png_ScaleX3");
    // A scale that cannot be used throws, whereas an image that cannot be found gives an empty
    // result.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        try {
            U::loadMonoScaledImage("dot", bad);
            ADD_FAILURE() << "no failure for " << bad;
        } catch (const rt::Failure& failure) {
            // Only the start of the message is compared, which keeps the check independent of how
            // the number is printed.
            EXPECT_EQ(failure.message().rfind("Error! Scale must be positive & > 0! (Scale was = ", 0), 0u) << failure.message();
        }
    }
    EXPECT_FALSE(U::loadMonoScaledImage("none", 2));
}

TEST(U, TileSheetsScaleTileByTile) {
    WidgetGame g;
    ImageAssets assets;
    // With tiles of 16 by 16 this sheet has 4 columns and 2 rows.
    assets.add("assets/gfx/tiles.png", 64, 32);
    struct Case {
        rt::Int scaledH;
        rt::Int w, h;
    };
    // Tiles doubled to 32 give 4 * 32 = 128 by 2 * 32 = 64. A scaled height of 24 replaces the
    // factor on that axis only, giving 2 * 24 = 48, and -1 leaves the factor in charge.
    for (auto c : {Case{-1, 128, 64}, Case{24, 128, 48}}) {
        auto sheet = U::scaleTileBmp("assets/gfx/tiles.png", 2, 16, 16, -1, c.scaledH);
        ASSERT_TRUE(sheet) << c.scaledH;
        EXPECT_EQ(sheet->get_width(), c.w) << c.scaledH;
        EXPECT_EQ(sheet->get_height(), c.h) << c.scaledH;
    }
    EXPECT_FALSE(U::scaleTileBmp("assets/gfx/tiles.png", 2, 0, 16)) << "tiles of no width";
    // Returns the key instead of the bitmap, which can then be fetched from FlxG::bitmap as below.
    EXPECT_EQ(U::scaleAndStoreTileset("assets/gfx/tiles.png", 2, 16, 16), "assets/gfx/tiles.png_x2");
    EXPECT_TRUE(FlxG::bitmap->get("assets/gfx/tiles.png_x2"));
}

TEST(U, AssetIdsForImagesSoundsAndJson) {
    WidgetGame g;
    ImageAssets assets;
    assets.library->texts["assets/json/song.json"] = "{\"bpm\": 120}";
    assets.library->texts["assets/json/empty.json"] = "";
    struct Case {
        const char *id, *expected;
    };
    // An ordinary name is put in lower case, has its hyphen turned into an underscore, and gains
    // folder and extension. After RAW: the path is kept as written, hyphen included, and only the
    // extension is added.
    for (auto c : {Case{"My-Button", "assets/gfx/my_button.png"},
                   Case{"RAW:zazovu/zazovu-ui/img/chrome_inset", "zazovu/zazovu-ui/img/chrome_inset.png"}})
        EXPECT_EQ(U::gfx(c.id), c.expected) << c.id;
    EXPECT_EQ(U::gfx("a", std::string(""), std::string("ui")), "assets/gfx/a.png");
    EXPECT_EQ(U::sfx("click"), "assets/sfx/click.ogg");
    // The prefix is recognised in capitals only, so "raw:x" is treated as an ordinary name.
    EXPECT_EQ(U::sfx("raw:x"), "assets/sfx/raw:x.ogg");
    EXPECT_EQ(U::sfx("RAW:x"), "x.ogg");
    EXPECT_EQ(U::json("song").field("bpm").asInt(), 120);
    EXPECT_TRUE(U::json("empty").isNull());
    // An id that is not in the library gives a null value, not a failure.
    EXPECT_TRUE(U::json("missing").isNull());
    auto button = rt::make<FlxUIButton>(0, 0, std::string("old"));
    U::setButtonLabel(rt::Dynamic(button), "new");
    EXPECT_EQ(button->getUIText()->text, "new");
    // A null value is passed over without a failure, so reaching the end of the test is the check.
    U::setButtonLabel(rt::Dynamic(), "ignored");
}
