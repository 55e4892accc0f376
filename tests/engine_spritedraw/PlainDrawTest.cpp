// A plain sprite's short draw (FlxSprite::drawPlain) against the general one: for every setting
// in the table, the same sprites drawn both ways leave the same batches, the same numbers bit
// for bit, and the same scratch point and matrix. A subclass that overrides nothing never takes
// the short way, so it stands for the general draw.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "SpriteDrawSupport.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"

using spritedraw::DrawTest;
using zazovu::graphics::tile::FlxDrawBaseItem;
using zazovu::graphics::tile::FlxDrawQuadsItem;

namespace {

// Draws as any sprite of a class of its own does: the general way.
class GeneralSprite : public zazovu::FlxSprite {};
// Being a class of its own is enough to send a text down the general way, as with GeneralSprite.
class GeneralText : public zazovu::text::FlxText {};

// Compares bytes, not values: 0.0 and -0.0 differ here although == calls them equal, and a NaN
// matches a NaN of the same bits although == never does. The empty case is answered first, since
// data() of an empty vector may be null and memcmp must not be given that.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// What a camera's draw stack holds, item by item.
struct Batch {
    // The picture drawn, by its pixels: a sprite drawing its own frame pixels has a graphic of
    // its own, so two sprites that draw alike have equal pictures, not one graphic.
    std::vector<std::uint32_t> picture;
    // Of the shader it keeps just whether one is set, so two batches with different shaders
    // compare as alike.
    bool colored, hasColorOffsets, antialiasing, shaded;
    std::optional<platform::display::BlendMode> blend;
    // Numbers of all sprites in the batch, one after another in draw order; a rectangle takes four
    // of them.
    std::vector<double> rects, transforms, alphas, multipliers, offsets;
};

// Copies everything out of the camera's linked list, so the result stays valid after
// clearDrawStack. The order of the vector is the order of the stack, which makes a batch split or
// joined differently show up as a difference.
std::vector<Batch> batchesOf(const zazovu::FlxCamera& camera) {
    std::vector<Batch> found;
    for (auto* item = camera._headOfDrawStack.get(); item; item = item->next.get()) {
        auto* quads = dynamic_cast<FlxDrawQuadsItem*>(item);
        // Items of another kind than quads are passed over and don't count in the comparison.
        if (!quads) continue;
        std::vector<std::uint32_t> picture;
        if (quads->graphics && quads->graphics->bitmap) {
            const auto& bitmap = *quads->graphics->bitmap;
            // Width and height go in front of the pixels, so a 2 × 6 picture can't equal a 3 × 4
            // one that has the same run of colours.
            picture = {static_cast<std::uint32_t>(bitmap.get_width()), static_cast<std::uint32_t>(bitmap.get_height())};
            for (int y = 0; y < bitmap.get_height(); ++y)
                for (int x = 0; x < bitmap.get_width(); ++x) picture.push_back(bitmap.getPixel32(x, y));
        }
        // Absent colour lists become empty ones. The difference between absent and empty is lost
        // in the numbers, but colored and hasColorOffsets are copied and compared separately.
        found.push_back({std::move(picture), quads->colored, quads->hasColorOffsets, quads->antialiasing, quads->shader != nullptr,
                         quads->blend, quads->rects, quads->transforms, quads->alphas,
                         quads->colorMultipliers.value_or(std::vector<double>{}), quads->colorOffsets.value_or(std::vector<double>{})});
    }
    return found;
}

// Names the first difference found, or answers an empty string when there is none; comparing that
// with "" makes a failed test print where the two draws part. The sizes are compared first,
// because the loop indexes both lists by the length of the first.
std::string differenceOf(const std::vector<Batch>& general, const std::vector<Batch>& plain) {
    if (general.size() != plain.size()) return "batches " + std::to_string(general.size()) + " against " + std::to_string(plain.size());
    for (size_t i = 0; i < general.size(); ++i) {
        const Batch &g = general[i], &p = plain[i];
        std::string at = "batch " + std::to_string(i) + ": ";
        if (g.picture != p.picture || g.colored != p.colored || g.hasColorOffsets != p.hasColorOffsets ||
            g.antialiasing != p.antialiasing || g.shaded != p.shaded || g.blend != p.blend)
            return at + "another graphic or render state";
        if (!sameBits(g.rects, p.rects)) return at + "rectangles";
        if (!sameBits(g.transforms, p.transforms)) return at + "transforms";
        if (!sameBits(g.alphas, p.alphas)) return at + "alphas";
        if (!sameBits(g.multipliers, p.multipliers) || !sameBits(g.offsets, p.offsets)) return at + "colours";
    }
    return "";
}

// Gives every test two cameras with different views and one shared picture. As the sprites from
// made() use the same graphic, neighbours in a row can join one batch, which lets the tests see
// where a batch is split.
class PlainDraw : public DrawTest {
protected:
    void SetUp() override {
        // Has to come first: the camera put into the default list below is the one the base
        // fixture provides.
        DrawTest::SetUp();
        // A second camera, scrolled and smaller, after the first in the default list.
        second = rt::make<FlxCamera>(10, 5, 60, 40, 1);
        // A fractional scroll with a negative part keeps the second camera's numbers apart from
        // the first's and exercises rounding on both sides of zero.
        second->scroll->set(7.25, -3.5);
        FlxCamera::_defaultCameras = rt::newList<rt::Ref<FlxCamera>>({camera, second});
        picture = zazovu::graphics::FlxGraphic::fromBitmapData(numbered(12, 10), false, std::string("plain-draw"));
        // The regions cover two special cases. One is stored turned in the sheet. The other is
        // trimmed: its 5 × 5 pixels belong at (2, 1) of an 8 × 7 frame, so the draw must add that
        // margin to the place.
        atlas = zazovu::graphics::frames::FlxAtlasFrames::fromSparrow(rt::toDynamic(picture), std::string(R"(<A>
            <SubTexture name="turned" x="0" y="0" width="6" height="4" rotated="true"/>
            <SubTexture name="trimmed" x="6" y="0" width="5" height="5" frameX="-2" frameY="-1" frameWidth="8" frameHeight="7"/>
        </A>)"));
    }
    void TearDown() override {
        // This camera belongs to the fixture here, so its stack is emptied and it is destroyed
        // before the base fixture takes down the rest.
        second->clearDrawStack();
        second->destroy();
        second = nullptr;
        DrawTest::TearDown();
    }

    // The class is chosen by the template argument but hidden behind FlxSprite, so the same
    // settings and draw calls serve both kinds, and the object's real class decides which way it
    // is drawn.
    template <class Sprite>
    rt::Ref<FlxSprite> made(double x, double y) {
        auto sprite = rt::make<Sprite>(x, y);
        sprite->loadGraphic(rt::toDynamic(picture));
        return sprite;
    }

    rt::Ref<FlxCamera> second;
    rt::Ref<zazovu::graphics::FlxGraphic> picture;
    rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> atlas;
};

// What a setting may change besides the sprite.
struct Scene {
    // Pointers to the fixture's own cameras, not copies: what a setting changes here lasts until
    // the test puts it back.
    rt::Ref<zazovu::FlxCamera> first, second;
    rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> atlas;
};

struct Setting {
    const char* name;
    // Whether the short draw takes a sprite so set.
    bool plain;
    // Runs once for each sprite that is set up, on a new sprite each time, so it must give the
    // same result on every run.
    std::function<void(zazovu::FlxSprite&, const Scene&)> apply;
};

}  // namespace

// Draws a row of three for each setting, once with general sprites and once with plain ones, and
// compares what both leave behind. A third sprite is then handed to drawPlain directly, because
// equal output alone doesn't tell which way produced it.
TEST_F(PlainDraw, RecordsWhatTheGeneralDrawRecords) {
    using zazovu::FlxObject;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Setting> settings = {
        {"plain", true, [](FlxSprite&, const Scene&) {}},
        {"fractional place", true, [](FlxSprite& s, const Scene&) { s.setPosition(10.75, -2.25); }},
        {"fractional place snapped to pixels", true,
         [](FlxSprite& s, const Scene&) {
             s.pixelPerfectPosition = true;
             s.setPosition(10.75, -2.25);
         }},
        {"negative zero", true,
         [](FlxSprite& s, const Scene&) {
             // Equal by ==, different in bits: sameBits fails if one way turns -0.0 into 0.0, for
             // instance by adding 0.0 to it.
             s.setPosition(-0.0, -0.0);
             s.origin->set(-0.0, 0);
         }},
        {"negative zero snapped to pixels", true,
         [](FlxSprite& s, const Scene&) {
             s.pixelPerfectPosition = true;
             s.setPosition(-0.0, -0.5);
         }},
        {"offset and origin", true,
         [](FlxSprite& s, const Scene&) {
             s.offset->set(3.5, -1.25);
             s.origin->set(1.5, 7);
         }},
        {"scroll factor", true, [](FlxSprite& s, const Scene&) { s.scrollFactor->set(0.5, 2); }},
        {"pixel-perfect render", true, [](FlxSprite& s, const Scene&) { s.set_pixelPerfectRender(true); }},
        {"pixel-perfect camera", true, [](FlxSprite&, const Scene& t) { t.second->pixelPerfectRender = true; }},
        {"far off the views", true, [](FlxSprite& s, const Scene&) { s.setPosition(-500, 900); }},
        {"on the edge of the second view", true, [](FlxSprite& s, const Scene&) { s.setPosition(78.5, 41); }},
        {"not a number", true, [nan](FlxSprite& s, const Scene&) { s.setPosition(nan, 4); }},
        {"past the 32-bit range", true,
         [](FlxSprite& s, const Scene&) {
             // A signed 32-bit integer ends at 2147483647, so 3e9 doesn't fit one. Both ways must
             // still agree on what snapping makes of such a place.
             s.pixelPerfectPosition = true;
             s.setPosition(3e9, -3e9);
         }},
        {"baked turn", true,
         [](FlxSprite& s, const Scene&) {
             s.bakedRotationAngle = 22.5;
             s.set_angle(45);
         }},
        {"turned", true, [](FlxSprite& s, const Scene&) { s.set_angle(30); }},
        {"turned about an origin off the centre, scaled and tinted", true,
         [](FlxSprite& s, const Scene&) {
             // Scaling, turning and shifting to the origin give another matrix in another order,
             // so setting all of them together checks that the short way applies them in the same
             // sequence.
             s.set_angle(200);
             s.origin->set(1, 9);
             s.scale->set(1.5, -2);
             s.set_color(0x40FF80);
         }},
        {"turned, just inside the second view by its turning circle", true,
         [](FlxSprite& s, const Scene&) {
             s.set_angle(45);
             s.setPosition(75.5, 43);
         }},
        {"scaled", true, [](FlxSprite& s, const Scene&) { s.scale->set(2, 0.5); }},
        {"mirrored by scale", true, [](FlxSprite& s, const Scene&) { s.scale->set(-1, 1); }},
        {"flipped", false, [](FlxSprite& s, const Scene&) { s.set_flipX(true); }},
        {"flipped twice over", true,
         [](FlxSprite& s, const Scene&) {
             // The animation mirrors horizontally and so does the sprite; the two cancel out. The
             // expected true shows that the short way goes by the combined flip, not by the
             // sprite's own flag.
             s.animation->add("still", {0}, 30, true, true, false);
             s.animation->play("still");
             s.set_flipX(true);
         }},
        {"flipped by the animation", false,
         [](FlxSprite& s, const Scene&) {
             // The reverse case: the sprite's own flags are off, yet the animation's vertical flip
             // alone rules out the short way.
             s.animation->add("still", {0}, 30, true, false, true);
             s.animation->play("still");
         }},
        {"faded", true, [](FlxSprite& s, const Scene&) { s.set_alpha(0.5); }},
        {"invisible", true, [](FlxSprite& s, const Scene&) { s.set_alpha(0); }},
        {"alpha of the transform alone", true, [](FlxSprite& s, const Scene&) { s.colorTransform->alphaMultiplier = 0.25; }},
        {"tinted", true, [](FlxSprite& s, const Scene&) { s.set_color(0xFF8040); }},
        {"colour offset", true, [](FlxSprite& s, const Scene&) { s.setColorTransform(1, 1, 1, 1, 10, 0, 0, 0); }},
        {"alpha offset", true, [](FlxSprite& s, const Scene&) { s.colorTransform->alphaOffset = 8; }},
        {"added", true, [](FlxSprite& s, const Scene&) { s.set_blend(platform::display::BlendMode::ADD); }},
        {"smoothed", true, [](FlxSprite& s, const Scene&) { s.set_antialiasing(true); }},
        {"shader", false, [](FlxSprite& s, const Scene&) { s.shader = rt::make<zazovu::graphics::tile::FlxGraphicsShader>(); }},
        {"frame pixels painted", true, [](FlxSprite& s, const Scene&) { s.set_useFramePixels(true); }},
        {"frame pixels to repaint", false,
         [](FlxSprite& s, const Scene&) {
             // The order matters. Turning the flag on leaves the pixels painted, which the short
             // way accepts, as the setting before shows; the alpha set afterwards calls for a
             // repaint, which it doesn't.
             s.set_useFramePixels(true);
             s.set_alpha(0.5);
         }},
        {"own camera list", true,
         [](FlxSprite& s, const Scene& t) {
             // Lists the cameras in the opposite order to the default, so a draw that used the
             // default list instead would leave another scratch point and matrix at the end.
             s.set_cameras(rt::newList<rt::Ref<FlxCamera>>({t.second, t.first}));
         }},
        {"hidden camera", true, [](FlxSprite&, const Scene& t) { t.first->set_visible(false); }},
        {"turned atlas frame", true,
         [](FlxSprite& s, const Scene& t) {
             s.set_frames(t.atlas);
             s.set_frame(t.atlas->getByName("turned"));
         }},
        {"trimmed atlas frame", true,
         [](FlxSprite& s, const Scene& t) {
             s.set_frames(t.atlas);
             s.set_frame(t.atlas->getByName("trimmed"));
         }},
        {"turned atlas frame, flipped", false,
         [](FlxSprite& s, const Scene& t) {
             s.set_frames(t.atlas);
             s.set_frame(t.atlas->getByName("turned"));
             // The turned frame by itself is drawn the short way; the flip is what excludes it.
             s.set_flipY(true);
         }},
    };
    const Scene scene{camera, second, atlas};
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.name);
        // A plain neighbour on each side, so a batch is continued, split or begun as it would be.
        auto drawRow = [&](auto made) {
            // The neighbours get no setting. They show whether the sprite in the middle joins the
            // batch before it, and whether the one after continues that batch or begins another.
            auto before = made(2, 3), set = made(20.5, 11), after = made(40, 30);
            setting.apply(*set, scene);
            for (const auto& sprite : {before, set, after}) sprite->draw();
            struct Row {
                std::vector<Batch> first, second;
                std::vector<double> point, matrix;
                // Everything is copied into the row before the stacks are cleared, since the next
                // row is drawn into the same two cameras.
                bool angleChanged;
            } row{batchesOf(*camera), batchesOf(*second), {set->_point->x, set->_point->y}, {}, set->_angleChanged};
            // Scratch state, read after the draw, so it holds what the last write to it left.
            const auto& m = *set->_matrix;
            row.matrix = {m.a, m.b, m.c, m.d, m.tx, m.ty};
            camera->clearDrawStack();
            second->clearDrawStack();
            // Undoes the camera changes that settings in the table make: hiding the first camera
            // and pixel-perfect rendering on the second. A new setting that changes something else
            // on a camera needs its own undoing here and at the end of the loop, or it leaks into
            // the rows that follow.
            camera->set_visible(true);
            second->pixelPerfectRender = false;
            return row;
        };
        auto general = drawRow([&](double x, double y) { return made<GeneralSprite>(x, y); });
        auto plain = drawRow([&](double x, double y) { return made<FlxSprite>(x, y); });
        // The general draw is passed first and acts as the reference; the empty string stands for
        // no difference.
        EXPECT_EQ(differenceOf(general.first, plain.first), "") << "first camera";
        EXPECT_EQ(differenceOf(general.second, plain.second), "") << "second camera";
        EXPECT_TRUE(sameBits(general.point, plain.point)) << "screen point";
        EXPECT_TRUE(sameBits(general.matrix, plain.matrix)) << "matrix";
        EXPECT_EQ(general.angleChanged, plain.angleChanged);

        // And whether the short way was the one taken.
        auto sprite = made<FlxSprite>(20.5, 11);
        setting.apply(*sprite, scene);
        // The result tells whether the short way took the sprite. The call may also have recorded
        // batches, so the stacks are cleared again before the next setting.
        EXPECT_EQ(sprite->drawPlain(), setting.plain);
        camera->clearDrawStack();
        second->clearDrawStack();
        camera->set_visible(true);
        second->pixelPerfectRender = false;
    }
}

// A text's own steps are the sprite's: made as exactly a text, it draws the short way and
// records what a text of a class of its own records, its picture regenerated first.
TEST_F(PlainDraw, ATextRecordsWhatTheGeneralDrawRecords) {
    using zazovu::text::FlxText;
    // Smaller than the table for sprites and without a Scene, as none of these settings touches a
    // camera or an atlas.
    const std::vector<std::pair<const char*, std::function<void(FlxText&)>>> settings = {
        {"plain", [](FlxText&) {}},
        {"turned and scaled",
         [](FlxText& t) {
             t.set_angle(30);
             t.scale->set(1.5, 0.5);
         }},
        {"faded, with a scroll factor",
         [](FlxText& t) {
             t.set_alpha(0.5);
             t.scrollFactor->set(0.5, 2);
         }},
        {"text changed just before the draw", [](FlxText& t) { t.set_text("Score: 98765"); }},
    };
    for (const auto& [name, apply] : settings) {
        SCOPED_TRACE(name);
        // The capture names apply again because C++17 doesn't let a lambda capture a structured
        // binding directly; an init capture may refer to it.
        auto drawOne = [&, &apply = apply](rt::Ref<FlxText> text) {
            // Both texts are made at (0, 0) and moved here, so the place is the same whichever
            // class is passed in.
            text->setPosition(20.5, 11);
            apply(*text);
            text->draw();
            // Copied before the stacks are cleared below; the second text is drawn into the same
            // cameras.
            auto row = std::make_pair(batchesOf(*camera), batchesOf(*second));
            std::vector<double> point = {text->_point->x, text->_point->y};
            const auto& m = *text->_matrix;
            std::vector<double> matrix = {m.a, m.b, m.c, m.d, m.tx, m.ty};
            camera->clearDrawStack();
            second->clearDrawStack();
            return std::make_tuple(row, point, matrix);
        };
        auto [generalBatches, generalPoint, generalMatrix] = drawOne(rt::make<GeneralText>(0, 0, 120, "Score: 1234", 12));
        // Kept in a variable, unlike the general one, because the check of the way taken further
        // down needs this same object.
        auto exact = rt::make<FlxText>(0, 0, 120, "Score: 1234", 12);
        auto [plainBatches, plainPoint, plainMatrix] = drawOne(exact);
        // Two empty lists would compare as equal, so this makes sure the text has drawn something
        // at all.
        ASSERT_FALSE(plainBatches.first.empty());
        EXPECT_EQ(differenceOf(generalBatches.first, plainBatches.first), "") << "first camera";
        EXPECT_EQ(differenceOf(generalBatches.second, plainBatches.second), "") << "second camera";
        EXPECT_TRUE(sameBits(generalPoint, plainPoint)) << "screen point";
        EXPECT_TRUE(sameBits(generalMatrix, plainMatrix)) << "matrix";
        // The && keeps drawPlain from being called on a text that doesn't qualify. When it is
        // called it can add batches, which the end of the loop clears.
        EXPECT_TRUE(exact->drawsWithOwnSteps() && exact->drawPlain()) << "an exact text takes the short way";
        EXPECT_FALSE(rt::make<GeneralText>(0, 0, 120, "Score: 1234", 12)->drawsWithOwnSteps()) << "a text of a class of its own does not";
        camera->clearDrawStack();
        second->clearDrawStack();
    }
}

TEST_F(PlainDraw, AGroupDrawsPlainAndGeneralMembersInItsOrder) {
    // Members of both kinds and one hidden: the batches are those of drawing each shown member
    // by itself, in order.
    auto group = rt::make<zazovu::group::FlxGroup>();
    // The general sprite stands between two plain ones, so a group that drew one kind ahead of the
    // other would change the order of the batches.
    std::vector<rt::Ref<FlxSprite>> members = {made<FlxSprite>(1, 1), made<GeneralSprite>(5, 5), made<FlxSprite>(9, 9)};
    members[1]->set_angle(10);
    members[2]->set_color(0x80FF80);
    for (const auto& member : members) group->add(member);
    auto hidden = made<FlxSprite>(30, 30);
    // Left out of the members vector on purpose: the drawing by hand never includes it, so any
    // trace of it in the group's batches counts as a difference.
    hidden->visible = false;
    group->add(hidden);
    group->draw();
    // The group's result has to be copied now, since drawing the members by hand reuses the same
    // stack.
    auto walked = batchesOf(*camera);
    camera->clearDrawStack();
    second->clearDrawStack();
    for (const auto& member : members) member->draw();
    EXPECT_EQ(differenceOf(batchesOf(*camera), walked), "");
    // An assertion, not an expectation, because the next line indexes the list. Turning changes
    // just the transform, so that sprite can share a batch; a tint needs colour multipliers and
    // starts another.
    ASSERT_EQ(walked.size(), 2u) << "the plain and the turned sprite share a batch, the tinted one has its own";
    // Two sprites with four numbers each for their rectangles.
    EXPECT_EQ(walked[0].rects.size(), 8u);
}

namespace {

// Kinds that take their draw parts at the first draw, the short way and the general way.
class LatePlainSprite : public zazovu::FlxSprite {
public:
    // Must stay equal to the setting in LateGeneralSprite, so that the two classes differ in the
    // way they are drawn and in nothing else.
    static constexpr PartsRoom partsRoom{.points = 0, .animations = 1, .drawPartsWhenDrawn = true};

protected:
    // A subclass is drawn the general way unless it says that the draw steps are still the
    // sprite's own. Returning true holds here because the class overrides none of them; one that
    // did would have its override passed over.
    bool keepsOwnDrawSteps() const override { return true; }
};
class LateGeneralSprite : public zazovu::FlxSprite {
public:
    static constexpr PartsRoom partsRoom{.points = 0, .animations = 1, .drawPartsWhenDrawn = true};
};

}  // namespace

// A sprite that takes its draw parts when first drawn, set up before that draw, records what a
// sprite that made them with itself records, on either way of drawing, and afterwards holds
// the same matrix and colour transform.
TEST_F(PlainDraw, ASpriteTakingItsPartsWhenDrawnRecordsWhatAnEagerOneRecords) {
    // Set before the first draw, when a late sprite may not yet have its matrix or colour
    // transform. Colour therefore goes through the sprite's setters here, never through
    // colorTransform directly as in the first table. None of the settings changes a camera, so
    // clearing the stacks is enough between rows.
    const std::vector<Setting> settings = {
        {"plain", true, [](FlxSprite&, const Scene&) {}},
        {"turned", true, [](FlxSprite& s, const Scene&) { s.set_angle(30); }},
        {"scaled", true, [](FlxSprite& s, const Scene&) { s.scale->set(2, 0.5); }},
        {"faded", true, [](FlxSprite& s, const Scene&) { s.set_alpha(0.6); }},
        {"tinted and faded", true,
         [](FlxSprite& s, const Scene&) {
             // Colour and alpha are set by separate calls, and the second must not lose what the
             // first stored while there is no transform to hold it.
             s.set_color(0xFF8040);
             s.set_alpha(0.3);
         }},
        {"tinted and back", true,
         [](FlxSprite& s, const Scene&) {
             // Ends on white, the neutral tint, after a real one: useColorTransform and the
             // multipliers must come out as they do for a sprite that had its transform all along.
             s.set_color(0x102030);
             s.set_color(0xFFFFFF);
         }},
        {"colour offset", true, [](FlxSprite& s, const Scene&) { s.setColorTransform(1, 0.5, 1, 0.75, 10, 0, -4, 0); }},
        {"clipped atlas frame", true,
         [](FlxSprite& s, const Scene& t) {
             s.set_frames(t.atlas);
             s.set_frame(t.atlas->getByName("trimmed"));
             // The trimmed picture fills (2, 1) to (7, 6) of its frame and the clip covers (1, 1)
             // to (4, 5), so they overlap in part: x from 2 to 4 and y from 1 to 5.
             s.set_clipRect(zazovu::math::FlxRect::get(1, 1, 3, 4));
         }},
        {"flipped", false, [](FlxSprite& s, const Scene&) { s.set_flipX(true); }},
        {"frame pixels to repaint", false,
         [](FlxSprite& s, const Scene&) {
             s.set_useFramePixels(true);
             s.set_alpha(0.5);
         }},
    };
    const Scene scene{camera, second, atlas};
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.name);
        // Takes the maker as a function, so four kinds of sprite pass through the same steps.
        auto drawRow = [&](const std::function<rt::Ref<FlxSprite>(double, double)>& made) {
            auto before = made(2, 3), set = made(20.5, 11), after = made(40, 30);
            setting.apply(*set, scene);
            for (const auto& sprite : {before, set, after}) sprite->draw();
            struct Row {
                std::vector<Batch> first, second;
                std::vector<double> matrix, transform;
                bool useColorTransform;
            } row{batchesOf(*camera), batchesOf(*second), {}, {}, set->useColorTransform};
            // A late sprite whose draw took no parts would have a null pointer here. Its list then
            // stays empty, which the checks below report as a failure instead of the test
            // crashing.
            if (const auto* m = set->_matrix.get()) row.matrix = {m->a, m->b, m->c, m->d, m->tx, m->ty};
            if (const auto* c = set->colorTransform.get())
                row.transform = {c->redMultiplier, c->greenMultiplier, c->blueMultiplier, c->alphaMultiplier,
                                 c->redOffset,     c->greenOffset,     c->blueOffset,     c->alphaOffset};
            camera->clearDrawStack();
            second->clearDrawStack();
            return row;
        };
        // Eager and late sprites are compared within one way of drawing, so a difference comes
        // from when the parts were made and not from the way itself.
        for (bool plain : {true, false}) {
            SCOPED_TRACE(plain ? "the short way" : "the general way");
            auto eager = plain ? drawRow([&](double x, double y) { return made<FlxSprite>(x, y); })
                               : drawRow([&](double x, double y) { return made<GeneralSprite>(x, y); });
            auto late = plain ? drawRow([&](double x, double y) { return made<LatePlainSprite>(x, y); })
                              : drawRow([&](double x, double y) { return made<LateGeneralSprite>(x, y); });
            EXPECT_EQ(differenceOf(eager.first, late.first), "") << "first camera";
            EXPECT_EQ(differenceOf(eager.second, late.second), "") << "second camera";
            EXPECT_FALSE(late.matrix.empty()) << "the draw took the parts";
            EXPECT_TRUE(sameBits(eager.matrix, late.matrix)) << "matrix";
            EXPECT_TRUE(sameBits(eager.transform, late.transform)) << "colour transform";
            // Compared separately because equal multipliers don't show whether the sprite regards
            // its transform as in use.
            EXPECT_EQ(eager.useColorTransform, late.useColorTransform);
        }
        // This sprite hasn't been drawn, so drawPlain is the first to need its parts and must cope
        // without an earlier draw() having taken them.
        auto sprite = made<LatePlainSprite>(20.5, 11);
        setting.apply(*sprite, scene);
        EXPECT_EQ(sprite->drawPlain(), setting.plain);
        camera->clearDrawStack();
        second->clearDrawStack();
    }
}
