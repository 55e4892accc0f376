#include "source/results/HitGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/assets/Assets.h"
#include "platform/text/Font.h"
#include "runtime/Num.h"
#include "source/session/PlaySession.h"
#include "source/song/Conductor.h"
#include "source/song/Replay.h"

namespace {

// A member of a loose record or of an object by name: the analysis is a live object after a
// save and a parsed record after a file was read back.
rt::Dynamic member(const rt::Dynamic& value, const char* name) {
    if (value.isRecord()) return value.field(name);
    if (auto object = value.object()) return object->getFieldByName(name);
    return {};
}

rt::Int judgementColor(const rt::Dynamic& judgement) {
    const std::string& text = judgement.str();
    if (text == "sick") return 0x00FFFF;
    if (text == "good") return 0x00FF00;
    if (text == "bad") return 0xFF0000;
    if (text == "shit") return 0x8B0000;
    if (text == "miss") return 0x580000;
    return 0xFFFFFF;
}

struct Band {
    double ms;
    rt::Int color;
};
// Each band has the colour of the judgement that begins at its distance: good from 45, bad
// from 90, shit from 135, miss beyond 166.
constexpr Band BANDS[] = {{45, 0x00FF00},  {90, 0xFF0000},  {135, 0x8B0000},  {166, 0x580000},
                          {-45, 0x00FF00}, {-90, 0xFF0000}, {-135, 0x8B0000}, {-166, 0x580000}};

rt::Dynamic pressesOfCurrentReplay() {
    if (!PlaySession::rep) return {};
    return member(member(PlaySession::rep->replay, "ana"), "anaArray");
}

}  // namespace

void HitGraph::construct(rt::Int X, rt::Int Y, rt::Int Width, rt::Int Height) {
    history = rt::Dynamic::array();
    showInput = zazovu::FlxG::save && zazovu::FlxG::save->data.field("inputShow").asBool();
    double window = hitWindow();
    maxValue = window + 95;
    minValue = -95 - window;

    Sprite::construct();
    x = X;
    y = Y;
    _width = Width;
    _height = Height;

    _axis = rt::make<platform::display::Shape>();
    _axis->x = 10;

    // Late hits are drawn above the middle line and early ones below it, so the late label
    // goes at the top.
    double ts = window / 166.0;
    _upperLabel = createTextField(10, 10, rt::Int(0xFFFFFFFFu), 12);
    _upperLabel->set_text("Late (" + rt::num::format(ts * 166) + "ms)");
    _lowerLabel = createTextField(10, _height - 20, rt::Int(0xFFFFFFFFu), 12);
    _lowerLabel->set_text("Early (" + rt::num::format(-166 * ts) + "ms)");

    addChild(_upperLabel);
    addChild(_lowerLabel);
    addChild(_axis);
    drawAxes();
}

rt::Int HitGraph::hitWindow() {
    if (PlaySession::rep) return Replay::hitWindowOf(PlaySession::rep->replay);
    return rt::Int(std::floor(Conductor::safeFrames / 60.0 * 1000));
}

void HitGraph::addToHistory(double offset, const std::string& judgement, double time) {
    history.arr()->push_back(rt::Dynamic::array({rt::Dynamic::strictFloat(offset), judgement, rt::Dynamic::strictFloat(time)}));
}

void HitGraph::update() { drawGraph(); }

void HitGraph::drawAxes() {
    auto graphics = _axis->get_graphics();
    graphics->clear();
    graphics->lineStyle(1, uint32_t(AXIS_COLOR), AXIS_ALPHA);
    graphics->moveTo(0, 0);
    graphics->lineTo(0, _height);
    graphics->moveTo(0, _height);
    graphics->lineTo(_width, _height);
    graphics->moveTo(0, _height * 0.5);
    graphics->lineTo(_width, _height * 0.5);
}

double HitGraph::range() const {
    double span = maxValue - minValue;
    return span <= maxValue * 0.1 ? maxValue * 0.1 : span;
}

double HitGraph::yOf(double ms) const { return _height * (1 - (ms - minValue) / range()) - 1; }

void HitGraph::drawJudgementLine(double ms) {
    auto graphics = get_graphics();
    graphics->lineStyle(1, uint32_t(graphColor), 0.3);
    double ts = hitWindow() / 166.0;
    double lineY = yOf(ts * ms) + _axis->y;
    graphics->drawRect(_axis->x + 1, lineY, _width, 1);
    graphics->lineStyle(1, uint32_t(graphColor), 1);
}

void HitGraph::drawGraph() {
    auto graphics = get_graphics();
    graphics->clear();
    graphics->lineStyle(1, uint32_t(graphColor), 1);
    for (const Band& band : BANDS) {
        graphics->beginFill(uint32_t(band.color), 1);
        drawJudgementLine(band.ms);
        graphics->endFill();
    }

    double graphX = _axis->x + 1;
    drawingLength_ = songLength();
    if (showInput) {
        rt::Ref<rt::Array> presses = pressesOfCurrentReplay().arr();
        size_t count = presses ? presses->size() : 0;
        for (size_t i = 0; i < count; ++i) {
            const rt::Dynamic& press = (*presses)[i];
            graphics->beginFill(member(press, "hit").asBool() ? 0xFFFF00 : 0xC2B280, 1);
            double hitTime = member(press, "hitTime").asFloat();
            if (hitTime < 0) continue;
            double value = (member(press, "key").asInt() * 25 - minValue) / range();
            graphics->drawRect(fitX(hitTime) + graphX, _height * (1 - value) - 1, 2, 2);
            graphics->endFill();
        }
    }

    rt::Ref<rt::Array> points = history.arr();
    size_t count = points ? points->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const rt::Dynamic& point = (*points)[i];
        double value = (point.at(0).asFloat() - minValue) / range();
        graphics->beginFill(uint32_t(judgementColor(point.at(1))), 1);
        graphics->drawRect(fitX(point.at(2).asFloat()), _height * (1 - value) - 1, 4, 4);
        graphics->endFill();
    }
    drawingLength_ = 0;
}

double HitGraph::songLength() const {
    auto& sound = zazovu::FlxG::sound;
    if (sound && sound->music && sound->music->get_length() > 0) return sound->music->get_length();
    double last = 0;
    if (auto points = history.arr())
        for (auto& point : *points) last = std::max(last, point.at(2).asFloat());
    if (auto presses = pressesOfCurrentReplay().arr())
        for (auto& press : *presses) last = std::max(last, member(press, "hitTime").asFloat());
    return last > 0 ? last : 1;
}

double HitGraph::fitX(double time) { return get_width() * (time / (drawingLength_ > 0 ? drawingLength_ : songLength())); }

void HitGraph::destroy() {
    if (_axis && contains(_axis)) removeChild(_axis);
    _axis = nullptr;
    history = nullptr;
}

rt::Ref<platform::text::TextField> HitGraph::createTextField(double X, double Y, rt::Int Color, rt::Int Size) {
    return initTextField(rt::make<platform::text::TextField>(), X, Y, Color, Size);
}

rt::Ref<platform::text::TextField> HitGraph::initTextField(const rt::Ref<platform::text::TextField>& field, double X, double Y,
                                                           rt::Int Color, rt::Int Size) {
    field->x = X;
    field->y = Y;
    field->multiline = false;
    field->set_wordWrap(false);
    field->embedFonts = true;
    field->selectable = false;
    // The format names the font by its asset; the text field knows fonts by family name.
    std::string font = "assets/fonts/vcr.ttf";
    if (platform::assets::Assets::exists(font, "FONT"))
        if (auto asset = platform::assets::Assets::getFont(font)) font = asset->fontName;
    field->set_defaultTextFormat(rt::make<platform::text::TextFormat>(font, double(Size), rt::Int(uint32_t(Color) & 0xFFFFFF)));
    field->alpha = double((uint32_t(Color) >> 24) & 0xFF) / 255.0;
    field->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
    return field;
}

RT_REGISTER(HitGraph, "HitGraph", platform::display::Sprite) {
    RT_STATIC(c, AXIS_COLOR);
    RT_STATIC(c, AXIS_ALPHA);
    RT_FIELD(c, history);
    RT_FIELD(c, minValue);
    RT_FIELD(c, maxValue);
    RT_FIELD(c, showInput);
    RT_FIELD(c, graphColor);
    RT_FIELD(c, _axis);
    RT_FIELD(c, _width);
    RT_FIELD(c, _height);
    RT_METHOD(c, addToHistory);
    RT_METHOD(c, update);
    RT_METHOD(c, drawAxes);
    RT_METHOD(c, drawGraph);
    RT_METHOD(c, drawJudgementLine);
    RT_METHOD(c, fitX);
    RT_METHOD(c, destroy);
    RT_STATIC_METHOD(c, createTextField);
    RT_STATIC_METHOD(c, initTextField);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < a.size() ? a[i].asInt() : 0; };
        return rt::make<HitGraph>(arg(0), arg(1), arg(2), arg(3));
    });
}
