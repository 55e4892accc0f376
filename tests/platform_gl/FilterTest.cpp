/*
 * Renders sprites with ShaderFilter lists and checks the pixels read back, mostly with channel
 * swaps whose results can be followed by hand. Filter bodies work on premultiplied colour, so a
 * body that should keep empty areas empty has to derive its output from the picture's own values
 * or alpha. Two tests compare whole frames against an unfiltered rendering from renderWith; the
 * others sample points inside and outside the filtered object. The last test needs no scene and
 * goes through the class registry instead.
 */
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "tests/platform_gl/FilterShaders.h"
#include "tests/platform_gl/GlScene.h"

using platform::filters::ShaderFilter;

// Kept in a .cpp because GoldenImageTest.cpp includes the same header; in the header, the
// registration would be repeated in both. The field has the name of the uniform in the shader
// source.
RT_REGISTER(PictureShader, "tests.PictureShader", platform::display::GraphicsShader) { c.field("level", &PictureShader::level); }

namespace {

// A red square over a half-transparent blue one, with a green stripe: colours in every channel.
void drawPicture(platform::display::Graphics& g) {
    // Blue at half alpha makes the comparison sensitive to alpha being applied twice or lost in a
    // filter pass, which opaque colours alone would not reveal.
    g.beginFill(0x0000FF, 0.5);
    g.drawRect(4, 4, 40, 40);
    g.beginFill(0xFF0000);
    g.drawRect(20, 20, 30, 30);
    g.beginFill(0x00FF00);
    g.drawRect(0, 56, 64, 4);
}

// Each call builds its own scene, so no filter state carries over between the pictures compared. A
// null value gives the unfiltered reference, and the bytes are returned by value because the scene
// ends here.
std::vector<std::uint8_t> renderWith(const rt::Dynamic& filters) {
    GlScene scene;
    auto s = scene.sprite();
    drawPicture(*s->get_graphics());
    s->filters = filters;
    scene.render();
    return scene.pixels;
}

// Bytes differ by at most 255, so 256 for unequal sizes fails any tolerance used here. Two empty
// buffers compare as equal.
int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return 256;
    int worst = 0;
    // The bytes are promoted to int before the subtraction, so a negative difference survives
    // until abs.
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

}  // namespace

TEST(ShaderFilterPass, PassThroughFiltersLeaveThePictureUnchanged) {
    auto plain = renderWith(nullptr);
    struct Case {
        const char* name;
        rt::Dynamic filters;
    };
    // The last two rows have nothing to run, and the object must still be shown. The others go
    // through at least one shader, hence the allowance of 1 for rounding.
    Case cases[] = {
        {"the built-in shader", filterArray({rt::make<ShaderFilter>(rt::make<platform::display::GraphicsShader>())})},
        {"a shader copying its input", filterArray({filterOf("gl_FragColor = picture;")})},
        {"two copies in a row", filterArray({filterOf("gl_FragColor = picture;"), filterOf("gl_FragColor = picture;")})},
        {"a filter without a shader", filterArray({rt::make<ShaderFilter>()})},
        {"an empty list", filterArray({})},
    };
    for (auto& c : cases) EXPECT_LE(largestDifference(renderWith(c.filters), plain), 1) << c.name;
}

TEST(ShaderFilterPass, FiltersRunInListOrderOverTheObjectAndItsChildren) {
    // Red is set to picture.a rather than 1.0, so transparent pixels stay at zero; the check at
    // (2, 2) depends on it.
    const char* allRed = "gl_FragColor = vec4(picture.a, picture.g, picture.b, picture.a);";
    const char* swapRedGreen = "gl_FragColor = picture.grba;";
    struct Case {
        const char* name;
        std::vector<const char*> bodies;
        Rgb square;
    };
    // The child's green square: yellow when red is added first, red when swapped first.
    for (auto c :
         {Case{"red then swap", {allRed, swapRedGreen}, {255, 255, 0}}, Case{"swap then red", {swapRedGreen, allRed}, {255, 0, 0}}}) {
        GlScene scene;
        auto parent = scene.sprite();
        auto child = rt::make<platform::display::Sprite>();
        child->get_graphics()->beginFill(0x00FF00);
        child->get_graphics()->drawRect(10, 10, 20, 20);
        parent->addChild(child);
        // Starts empty and is filled in the loop, since the bodies come from the case; the order
        // of pushing is the order of filtering.
        auto list = filterArray({});
        for (auto* body : c.bodies) list.arr()->push_back(rt::Dynamic(rt::Ref<rt::Object>(filterOf(body))));
        parent->filters = list;
        // Added after the filtered parent, so it is drawn later and would show any state the
        // filter pass left behind.
        auto outside = scene.sprite();
        outside->get_graphics()->beginFill(0x0000FF);
        outside->get_graphics()->drawRect(40, 40, 10, 10);
        scene.render();
        EXPECT_TRUE(near(scene.at(20, 20), c.square)) << c.name << " got " << scene.at(20, 20);
        EXPECT_TRUE(near(scene.at(2, 2), {0, 0, 0})) << c.name << ": transparent picture pixels stay transparent";
        EXPECT_TRUE(near(scene.at(45, 45), {0, 0, 255})) << c.name << ": an object without filters is untouched";
    }
}

TEST(ShaderFilterPass, TextureCoordinatesRunFromTheTopLeftCorner) {
    GlScene scene;
    auto s = scene.sprite();
    s->get_graphics()->beginFill(0xFFFFFF);
    s->get_graphics()->drawRect(0, 0, 64, 64);
    s->filters = filterArray({filterOf("gl_FragColor = vec4(uv.x, uv.y, 0.0, 1.0);")});
    scene.render();
    struct Case {
        int x, y;
        Rgb expected;
    };
    // Coordinates are taken at pixel centres: x = 0 gives 0.5 / 64 × 255 = 2, x = 63 gives 253 and
    // x = 32 gives about 130. Green grows with y downwards, so a picture flipped upside down would
    // swap the values at y = 0 and y = 63.
    for (auto c : {Case{0, 0, {2, 2, 0}}, Case{63, 0, {253, 2, 0}}, Case{0, 63, {2, 253, 0}}, Case{32, 16, {130, 66, 0}}})
        EXPECT_TRUE(near(scene.at(c.x, c.y), c.expected, 3)) << c.x << "," << c.y << " got " << scene.at(c.x, c.y);
}

TEST(ShaderFilterPass, ParametersAreReadAtEveryFrame) {
    GlScene scene;
    auto s = scene.sprite();
    s->get_graphics()->beginFill(0xFFFFFF);
    s->get_graphics()->drawRect(0, 0, 64, 64);
    auto shader = rt::make<PictureShader>("gl_FragColor = vec4(level, 0.0, 0.0, 1.0) * picture.a;");
    // Has to stop the test, because the lines below dereference level.
    ASSERT_TRUE(shader->level) << "the uniform became a parameter";
    s->filters = filterArray({rt::make<ShaderFilter>(shader)});
    shader->level->value = {1.0};
    scene.render();
    EXPECT_TRUE(near(scene.at(10, 10), {255, 0, 0})) << scene.at(10, 10);
    // Only the value changes; shader, filter and list are the same objects as before. A value
    // captured when the filters were assigned would leave the pixel at 255.
    shader->level->value = {0.5};
    scene.render();
    EXPECT_TRUE(near(scene.at(10, 10), {128, 0, 0})) << scene.at(10, 10);
}

TEST(ShaderFilterPass, AFilterThatDoesNotBuildShowsTheObjectUnfiltered) {
    auto plain = renderWith(nullptr);
    EXPECT_LE(largestDifference(renderWith(filterArray({filterOf("gl_FragColor = missing;")})), plain), 1);
    // A broken one between working ones is skipped; the others still run.
    GlScene scene;
    auto s = scene.sprite();
    s->get_graphics()->beginFill(0xFF0000);
    s->get_graphics()->drawRect(0, 0, 64, 64);
    // Red becomes green in the first filter and blue in the third. Green would mean the third
    // never ran, and red that the first did not.
    s->filters = filterArray(
        {filterOf("gl_FragColor = picture.grba;"), filterOf("gl_FragColor = missing;"), filterOf("gl_FragColor = picture.rbga;")});
    scene.render();
    EXPECT_TRUE(near(scene.at(30, 30), {0, 0, 255})) << scene.at(30, 30);
}

TEST(ShaderFilterPass, TheFilteredPictureStaysInsideTheClipsAroundIt) {
    GlScene scene;
    auto turned = scene.sprite();
    turned->x = 32;
    turned->y = 32;
    turned->rotation = 30;
    // The clip turns with the sprite by 30 degrees about (32, 32). Its corners reach x from 22 to
    // about 49 and y from 32 to about 59, a box that also holds points outside the clip.
    turned->scrollRect = platform::display::ScrollRect{0, 0, 20, 20};
    auto inner = rt::make<platform::display::Sprite>();
    inner->get_graphics()->beginFill(0xFF0000);
    inner->get_graphics()->drawRect(-100, -100, 200, 200);
    inner->filters = filterArray({filterOf("gl_FragColor = picture.grba;")});
    turned->addChild(inner);
    scene.render();
    // Relative to the corner at (32, 32), (35, 45) turns back to about (9, 10), inside the 20×20
    // clip. The next point, (23, 33), turns back to about (-7, 5), left of it yet within the
    // bounding box.
    EXPECT_TRUE(near(scene.at(35, 45), {0, 255, 0})) << "inside the turned clip: " << scene.at(35, 45);
    EXPECT_TRUE(near(scene.at(23, 33), {0, 0, 0})) << "inside its bounding box only: " << scene.at(23, 33);
    EXPECT_TRUE(near(scene.at(5, 5), {0, 0, 0})) << "far outside: " << scene.at(5, 5);
}

TEST(ShaderFilterPass, FilteredObjectsNestAndKeepTheirAlpha) {
    GlScene scene;
    auto outer = scene.sprite();
    outer->filters = filterArray({filterOf("gl_FragColor = picture.grba;")});
    auto inner = rt::make<platform::display::Sprite>();
    // Half alpha over black must give 128 in the final blue; applying it in both nested passes
    // would give 64.
    inner->alpha = 0.5;
    inner->get_graphics()->beginFill(0xFF0000);
    inner->get_graphics()->drawRect(0, 0, 32, 64);
    inner->filters = filterArray({filterOf("gl_FragColor = picture.bgra;")});
    outer->addChild(inner);
    auto beside = rt::make<platform::display::Sprite>();
    beside->get_graphics()->beginFill(0xFF0000);
    beside->get_graphics()->drawRect(32, 0, 32, 64);
    outer->addChild(beside);
    scene.render();
    // Inner: red → blue (its own), then blue stays blue through the outer swap of red and green.
    EXPECT_TRUE(near(scene.at(10, 10), {0, 0, 128})) << scene.at(10, 10);
    // This sibling has no filter of its own, so its red is only swapped to green by the outer one.
    EXPECT_TRUE(near(scene.at(50, 10), {0, 255, 0})) << scene.at(50, 10);
    // The next frame starts from a clean target.
    outer->filters = nullptr;
    // With the outer filter gone, the sibling shows its own red; leftover green would mean the
    // earlier filtered picture was reused.
    scene.render();
    EXPECT_TRUE(near(scene.at(50, 10), {255, 0, 0})) << scene.at(50, 10);
}

TEST(ShaderFilterPass, FilterObjectsAreReachableByName) {
    auto* info = rt::ClassInfo::byName("platform.filters.ShaderFilter");
    ASSERT_NE(info, nullptr);
    auto shader = rt::make<PictureShader>();
    // The argument list takes the shader as a generic object, the way code that knows the class
    // only by name would pass it.
    auto made = std::dynamic_pointer_cast<ShaderFilter>(info->create({rt::Dynamic(rt::Ref<rt::Object>(shader))}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->shader, shader);
    made->setFieldByName("leftExtension", 4);
    EXPECT_EQ(made->leftExtension, 4);
    // The copy has the same extension value but refers to the very same shader object, so a
    // parameter changed through one filter is seen by both.
    auto copy = std::dynamic_pointer_cast<ShaderFilter>(made->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->shader, shader);
    EXPECT_EQ(copy->leftExtension, 4);
    EXPECT_TRUE(info->isSubclassOf(*rt::ClassInfo::byName("platform.filters.BitmapFilter")));
}
