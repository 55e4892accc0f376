#pragma once
#include <string>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "runtime/Dynamic.h"

// The timing graph of a play, drawn with vector commands: one square per recorded note, left
// to right by its time in the song, up for late and down for early hits, coloured by its
// judgement, over bands at the judgement windows, with optional marks for the key presses.
// The results screen shows it through an OFLSprite.
class HitGraph : public platform::display::Sprite {
    RT_CLASS(HitGraph)
public:
    static inline rt::Int AXIS_COLOR = 0xFFFFFF;
    static inline double AXIS_ALPHA = 0.5;

    // Points [offset in ms, judgement, time in the song in ms], in the order added.
    rt::Dynamic history = rt::Dynamic::array();
    double minValue = 0;
    double maxValue = 0;
    bool showInput = false;
    rt::Int graphColor = 0;
    rt::Ref<platform::display::Shape> _axis;
    rt::Int _width = 0;
    rt::Int _height = 0;
    // The labels at the top and the bottom of the graph.
    rt::Ref<platform::text::TextField> _upperLabel;
    rt::Ref<platform::text::TextField> _lowerLabel;

    void construct(rt::Int X, rt::Int Y, rt::Int Width, rt::Int Height);

    void addToHistory(double offset, const std::string& judgement, double time);
    void update();
    void drawAxes();
    void drawGraph();
    void drawJudgementLine(double ms);
    // The x of a moment of the song across the graph's current width.
    double fitX(double time);
    void destroy();

    static rt::Ref<platform::text::TextField> createTextField(double X = 0, double Y = 0, rt::Int Color = rt::Int(0xFFFFFFFFu),
                                                              rt::Int Size = 12);
    static rt::Ref<platform::text::TextField> initTextField(const rt::Ref<platform::text::TextField>& field, double X = 0, double Y = 0,
                                                            rt::Int Color = rt::Int(0xFFFFFFFFu), rt::Int Size = 12);

    // The hit window of the current replay in whole ms.
    static rt::Int hitWindow();

private:
    // The span of offsets the height shows: maxValue − minValue, at least a tenth of maxValue.
    double range() const;
    // The graph's y of an offset in ms.
    double yOf(double ms) const;
    // The song length the x axis spans: the music's, or the last moment drawn when no music
    // is loaded.
    double songLength() const;
    // The song length read once for the whole of a drawGraph; 0 outside one.
    double drawingLength_ = 0;
};
