#include <gtest/gtest.h>

#include <cmath>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/display/BitmapData.h"
#include "runtime/Json.h"
#include "source/results/HitGraph.h"
#include "source/results/OFLSprite.h"
#include "source/session/PlaySession.h"
#include "source/song/Ana.h"
#include "source/song/Analysis.h"
#include "source/song/Conductor.h"
#include "source/song/Replay.h"
#include "tests/support/EngineState.h"

using platform::display::BitmapData;
using rt::Dynamic;

namespace {

// The graph of the results screen, for a replay recorded with `safeFrames`, with the saved
// setting "inputShow" as given, and no music loaded.
class HitGraphTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousSave = zazovu::FlxG::save;
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->data = Dynamic::record();
    }
    void TearDown() override {
        zazovu::FlxG::save = previousSave;
        PlaySession::rep = nullptr;
        Conductor::safeFrames = 10;
        EngineTest::TearDown();
    }

    rt::Ref<HitGraph> graphFor(rt::Int safeFrames, bool inputShow = false) {
        zazovu::FlxG::save->data.rec()->set("inputShow", inputShow);
        Conductor::safeFrames = safeFrames;
        PlaySession::rep = rt::make<Replay>("na");
        return rt::make<HitGraph>(0, 0, 495, 240);
    }

    static rt::Ref<BitmapData> picture(const rt::Ref<HitGraph>& graph) {
        auto bitmap = rt::make<BitmapData>(520, 260, true, 0u);
        bitmap->draw(graph);
        return bitmap;
    }

    // The first row from the top whose pixel in that column is not transparent; -1 if none.
    static int firstRowAt(const rt::Ref<BitmapData>& bitmap, int x, int fromY = 0) {
        for (int y = fromY; y < bitmap->get_height(); ++y)
            if (bitmap->getPixel32(x, y) >> 24) return y;
        return -1;
    }

    static bool near(uint32_t argb, uint32_t expected, int tolerance = 8) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((argb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance) return false;
        return true;
    }

    rt::Ref<zazovu::util::FlxSave> previousSave;
};

}  // namespace

TEST_F(HitGraphTest, LabelsNameTheHalvesTheirPointsAreDrawnIn) {
    struct Case {
        rt::Int safeFrames;
        const char *upper, *lower;
    };
    for (const Case& c : {Case{10, "Late (166ms)", "Early (-166ms)"}, Case{9, "Late (150ms)", "Early (-150ms)"}}) {
        auto graph = graphFor(c.safeFrames);
        EXPECT_EQ(graph->_upperLabel->get_text(), c.upper);
        EXPECT_EQ(graph->_lowerLabel->get_text(), c.lower);
        EXPECT_LT(graph->_upperLabel->y, graph->_lowerLabel->y);
    }
    // A late hit is drawn in the upper half, under the "Late" label; an early one below.
    for (double offset : {100.0, -100.0}) {
        auto graph = graphFor(10);
        graph->addToHistory(offset, "good", 0);
        graph->drawGraph();
        int top = firstRowAt(picture(graph), 2);
        EXPECT_EQ(top<120, offset> 0) << offset;
        EXPECT_GT(top, 0) << offset;
    }
}

TEST_F(HitGraphTest, PointsSitByTheirOffsetInTheirJudgementsColour) {
    struct Case {
        double offset;
        const char* judgement;
        uint32_t color;
        int top;  // the row of the point's upper outline
    };
    // At a height of 240 the span is 522 ms: y = 240 × (1 − (offset + 261) ÷ 522) − 1; a
    // one-pixel outline at y covers the row y.
    for (const Case& c : {Case{0, "sick", 0xFF00FFFF, 119}, Case{-100, "good", 0xFF00FF00, 164}, Case{60, "bad", 0xFFFF0000, 91},
                          Case{-150, "shit", 0xFF8B0000, 187}, Case{130, "miss", 0xFF580000, 59}, Case{0, "odd", 0xFFFFFFFF, 119}}) {
        auto graph = graphFor(10);
        graph->addToHistory(c.offset, c.judgement, 0);
        graph->drawGraph();
        auto bitmap = picture(graph);
        EXPECT_EQ(firstRowAt(bitmap, 2), c.top) << c.judgement;
        EXPECT_TRUE(near(bitmap->getPixel32(2, c.top + 2), c.color)) << c.judgement << " " << std::hex << bitmap->getPixel32(2, c.top + 2);
    }
}

TEST_F(HitGraphTest, AMissAtTheFullWindowLiesOnTheUpperOuterBand) {
    auto graph = graphFor(10);
    graph->addToHistory(166, "miss", 0);
    graph->drawGraph();
    auto bitmap = picture(graph);
    // The band starts right of the axis; the point at time 0 at the left edge.
    EXPECT_EQ(firstRowAt(bitmap, 2), firstRowAt(bitmap, 300, 1));
}

TEST_F(HitGraphTest, KeyPressMarksFollowTheInputSetting) {
    for (bool inputShow : {false, true}) {
        auto graph = graphFor(10, inputShow);
        auto ana = PlaySession::rep->replay.field("ana").as<Analysis>();
        ana->presses()->push_back(rt::make<Ana>(0.0, Dynamic::array({0, 2, 0}), true, "sick", 2));
        ana->presses()->push_back(rt::make<Ana>(-5.0, Dynamic(), false, "miss", 0));  // before the song: not drawn
        graph->addToHistory(0, "sick", 1000);                                         // spans the song to 1 s
        graph->drawGraph();
        auto bitmap = picture(graph);
        // Lane 2 sits at the height of 50 ms: a 2 × 2 square at y = 240 × (1 − 311 ÷ 522) − 1 ≈ 96
        // and at the axis's x, its inside at (12, 97).
        EXPECT_EQ(near(bitmap->getPixel32(12, 97), 0xFFFFFF00), inputShow) << std::hex << bitmap->getPixel32(12, 97);
        EXPECT_EQ(near(bitmap->getPixel32(12, 96), 0xFF000000), inputShow) << "its outline";
    }
}

TEST_F(HitGraphTest, KeyPressMarksAreReadFromARecordReadBackFromItsFile) {
    auto graph = graphFor(10, true);
    PlaySession::rep->replay = rt::Json::parse(
        R"({"sf":10,"ana":{"anaArray":[{"hitTime":0,"nearestNote":null,"hit":false,"hitJudge":"miss","key":2}]},"songNotes":[]})");
    graph->addToHistory(0, "sick", 1000);
    graph->drawGraph();
    EXPECT_TRUE(near(picture(graph)->getPixel32(12, 97), 0xFFC2B280)) << std::hex << picture(graph)->getPixel32(12, 97);
}

TEST_F(HitGraphTest, APointAtTheSongsEndLiesAtTheRightEdge) {
    // The x scale is the graph's width at the moment a point is placed: for a lone point, the
    // width of the labels, axes and bands drawn before it.
    auto graph = graphFor(10);
    graph->drawGraph();
    double widthBefore = graph->get_width();
    graph->addToHistory(0, "sick", 1000);  // the song's end: no music is loaded, so its last moment
    graph->drawGraph();
    auto bitmap = picture(graph);
    int left = int(std::floor(widthBefore));
    EXPECT_EQ(bitmap->getPixel32(left - 1, 121) >> 24, 0u);
    EXPECT_TRUE(near(bitmap->getPixel32(left + 2, 121), 0xFF00FFFF)) << std::hex << bitmap->getPixel32(left + 2, 121);
}

TEST_F(HitGraphTest, RedrawingStartsFromAnEmptyGraph) {
    auto graph = graphFor(10);
    graph->addToHistory(0, "sick", 0);
    graph->drawGraph();
    size_t commands = graph->get_graphics()->commands().size();
    graph->update();
    graph->update();
    EXPECT_EQ(graph->get_graphics()->commands().size(), commands);
}

TEST_F(HitGraphTest, TheViewShowsTheGraphOnlyUntilItsSecondUpdateInABitmapOfItsOwn) {
    auto source = rt::make<platform::display::Sprite>();
    auto paint = [&](uint32_t rgb, double alpha) {
        source->get_graphics()->clear();
        source->get_graphics()->beginFill(rgb, alpha);
        source->get_graphics()->drawRect(0, 0, 10, 10);
        source->get_graphics()->endFill();
    };
    paint(0xFF0000, 0.5);
    auto shared = rt::make<zazovu::FlxSprite>(0.0, 0.0);
    shared->makeGraphic(20, 20, 0);
    auto view = rt::make<OFLSprite>(0.0, 0.0, 20, 20, source);
    auto other = rt::make<OFLSprite>(0.0, 0.0, 20, 20, rt::make<platform::display::Sprite>());
    EXPECT_NE(view->get_pixels(), shared->get_pixels());
    EXPECT_NE(view->get_pixels(), other->get_pixels());
    EXPECT_EQ(shared->get_pixels()->getPixel32(5, 5), 0u);
    uint32_t once = view->get_pixels()->getPixel32(5, 5);
    EXPECT_TRUE(near(once, 0x80FF0000)) << std::hex << once;

    struct Step {
        uint32_t paintRgb;
        bool viaUpdate;
        uint32_t shown;
    };
    for (const Step& s : {Step{0xFF0000, true, 0x80FF0000},  // the same half-transparent drawing keeps its alpha
                          Step{0x0000FF, true, 0x800000FF}, Step{0x00FF00, true, 0x800000FF},  // a third update draws nothing
                          Step{0x00FF00, false, 0x8000FF00}}) {
        paint(s.paintRgb, 0.5);
        if (s.viaUpdate)
            view->update(0.016);
        else
            view->updateDisplay();
        EXPECT_TRUE(near(view->get_pixels()->getPixel32(5, 5), s.shown)) << std::hex << view->get_pixels()->getPixel32(5, 5);
    }
    EXPECT_EQ(view->_frameCount, 2);
    EXPECT_EQ(shared->get_pixels()->getPixel32(5, 5), 0u);
}

TEST_F(HitGraphTest, TheLabelsAreDrawnInWhiteWhereTheyStand) {
    auto graph = graphFor(10);
    auto bitmap = picture(graph);
    struct Case {
        int top, bottom;
    };
    // The upper label at y = 10, the lower one at the height − 20; both start at x = 10.
    for (const Case& c : {Case{10, 26}, Case{220, 236}}) {
        int white = 0;
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = 11; x < 100; ++x) {
                uint32_t pixel = bitmap->getPixel32(x, y);
                white += (pixel & 0xFFFFFF) == 0xFFFFFF && (pixel >> 24) > 128;
            }
        EXPECT_GT(white, 20) << c.top;
    }
    int stray = 0;
    for (int y = 30; y < 100; ++y)
        for (int x = 20; x < 100; ++x) stray += bitmap->getPixel32(x, y) >> 24 != 0;
    EXPECT_EQ(stray, 0) << "nothing but the labels, the axes and the bands";
}

TEST_F(HitGraphTest, TranslucentLinesDrawnTwiceOverThemselvesGrowMoreOpaque) {
    // What a view painted without clearing would show; the view clears for that reason.
    auto graph = graphFor(10);
    auto bitmap = rt::make<BitmapData>(520, 260, true, 0u);
    bitmap->draw(graph);
    uint32_t once = bitmap->getPixel32(10, 60);  // the vertical axis, white at alpha 0.5
    bitmap->draw(graph);
    uint32_t twice = bitmap->getPixel32(10, 60);
    EXPECT_NEAR(int(once >> 24), 128, 8);
    EXPECT_NEAR(int(twice >> 24), 191, 8);
    EXPECT_EQ(twice & 0xFFFFFF, 0xFFFFFFu);
}
