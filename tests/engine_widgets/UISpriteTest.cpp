#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/StrNameLabel.h"
#include "engine/ui/U.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "tests/engine_widgets/WidgetSupport.h"

using platform::assets::AssetLibrary;
using platform::assets::Assets;
using platform::assets::AssetType;
using widgettest::WidgetGame;
using zazovu::FlxG;
using zazovu::ui::FlxUISprite;
using zazovu::ui::StrNameLabel;
using zazovu::ui::U;

namespace {

// PNG images under "assets/gfx/" in place of the asset tree, for the life of the object.
class ImageLibrary : public AssetLibrary {
public:
    std::map<std::string, std::vector<std::uint8_t>> images;
    bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt) override {
        return images.count(id) && (!type || *type == AssetType::IMAGE || *type == AssetType::BINARY);
    }
    std::optional<AssetType> getType(const std::string& id) override {
        if (!images.count(id)) return std::nullopt;
        return AssetType::IMAGE;
    }
    rt::Ref<rt::Bytes> getBytes(const std::string& id) override {
        auto at = images.find(id);
        if (at == images.end()) return nullptr;
        return std::make_shared<rt::Bytes>(at->second.begin(), at->second.end());
    }
};

struct ImageAssets {
    rt::Ref<AssetLibrary> previous = Assets::getLibrary("default");
    rt::Ref<ImageLibrary> library = rt::make<ImageLibrary>();
    ImageAssets() { Assets::registerLibrary("default", library); }
    ~ImageAssets() { Assets::registerLibrary("default", previous); }
    void add(const std::string& id, int w, int h) {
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
    auto key = U::loadScaledImage("panel", 30, 20);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "assets/gfx/panel.png_30x20");
    auto graphic = FlxG::bitmap->get(*key);
    ASSERT_TRUE(graphic && graphic->bitmap);
    EXPECT_EQ(graphic->bitmap->get_width(), 30);
    EXPECT_EQ(U::loadScaledImage("panel", 30, 20).value_or(""), *key);
    EXPECT_EQ(FlxG::bitmap->get(*key), graphic) << "made once";
    EXPECT_EQ(U::loadScaledImage("panel", -1, 10.005).value_or(""), "assets/gfx/panel.png") << "its own size";
    EXPECT_FALSE(U::loadScaledImage("missing", 30, 20));
    EXPECT_FALSE(U::loadScaledImage("panel", nan, 20)) << "no size to make";
    EXPECT_FALSE(U::loadScaledImage("panel", 0.5, 20));
}

TEST(FlxUISprite, ResizeScalesFromTheUnscaledSourceAndKeepsItsAnchor) {
    WidgetGame g;
    ImageAssets assets;
    assets.add("assets/gfx/icon.png", 10, 10);
    struct Case { double px, py, x, y; bool anchored; };
    for (auto c : {Case{0.5, 0.5, 90, 90, true}, Case{1, 1, 80, 80, true}, Case{0, 0, 100, 100, false}}) {
        auto sprite = rt::make<FlxUISprite>(100, 100, rt::Dynamic(std::string("assets/gfx/icon.png")));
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
    struct Ratio { rt::Int axis; double w, h; };
    for (auto r : {Ratio{FlxUISprite::RESIZE_RATIO_Y, 100, 50}, Ratio{FlxUISprite::RESIZE_RATIO_X, 200, 100}, Ratio{FlxUISprite::RESIZE_RATIO_UNKNOWN, 200, 100}}) {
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
    struct Case { const char *a, *b; rt::Int expected; };
    for (auto c : {Case{"b", "a", 1}, Case{"a", "a", 0}, Case{"ab", "a", 1}, Case{"A", "a", -1}})
        EXPECT_EQ(StrNameLabel::sortByName(rt::make<StrNameLabel>(c.a, "x"), rt::make<StrNameLabel>(c.b, "y")), c.expected) << c.a << " " << c.b;
    EXPECT_EQ(StrNameLabel::sortByLabel(rt::make<StrNameLabel>("z", "a"), rt::make<StrNameLabel>("a", "b")), -1);
    EXPECT_EQ(rt::make<StrNameLabel>("id", "Shown")->toString(), "(name: id | label: Shown)");
}
