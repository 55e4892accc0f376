#pragma once
// The options of the options screen: the switches that flip one saved setting, the stepped
// values (scroll speed, frame-rate cap, safe frames), the accuracy mode, and the lines that
// open another screen.
#include <string>

#include "source/options/Option.h"

class Controls;

// A switch kept in one boolean setting: pressing flips it, the line names its state.
class ToggleOption : public Option {
public:
    bool press() override;
    std::string updateDisplay() override { return lineFor(isOn()); }

protected:
    virtual const char* key() const = 0;
    virtual std::string lineFor(bool on) const = 0;
    virtual bool isOn() const;
    virtual void store(bool on);
    // What a press does besides storing the new state.
    virtual void toggled(bool) {}
};

#define TUNEVALE_TOGGLE_OPTION(Name)                  \
    class Name : public ToggleOption {                \
        RT_CLASS(Name)                                \
    public:                                           \
        void construct(const std::string& desc = ""); \
                                                      \
    protected:                                        \
        const char* key() const override;             \
        std::string lineFor(bool on) const override;  \
    };

TUNEVALE_TOGGLE_OPTION(AccuracyOption)
TUNEVALE_TOGGLE_OPTION(GhostTapOption)
TUNEVALE_TOGGLE_OPTION(CamZoomOption)
TUNEVALE_TOGGLE_OPTION(CpuStrums)
TUNEVALE_TOGGLE_OPTION(ShowInput)
TUNEVALE_TOGGLE_OPTION(DistractionsAndEffectsOption)
TUNEVALE_TOGGLE_OPTION(DownscrollOption)
TUNEVALE_TOGGLE_OPTION(FlashingLightsOption)
TUNEVALE_TOGGLE_OPTION(ScoreScreen)
TUNEVALE_TOGGLE_OPTION(SongPositionOption)
TUNEVALE_TOGGLE_OPTION(NPSDisplayOption)
TUNEVALE_TOGGLE_OPTION(Optimization)
TUNEVALE_TOGGLE_OPTION(ResetButtonOption)
#undef TUNEVALE_TOGGLE_OPTION

// Shows or hides the frame-rate counter at once.
class FPSOption : public ToggleOption {
    RT_CLASS(FPSOption)
public:
    void construct(const std::string& desc = "");

protected:
    const char* key() const override { return "fps"; }
    std::string lineFor(bool on) const override;
    void toggled(bool on) override;
};

class BotPlay : public ToggleOption {
    RT_CLASS(BotPlay)
public:
    void construct(const std::string& desc = "");

protected:
    const char* key() const override { return "botplay"; }
    std::string lineFor(bool on) const override;
    void toggled(bool on) override;
};

// Either way the counter turns white: the screens cycle its colour while the switch is on.
class RainbowFPSOption : public ToggleOption {
    RT_CLASS(RainbowFPSOption)
public:
    void construct(const std::string& desc = "");

protected:
    const char* key() const override { return "fpsRain"; }
    std::string lineFor(bool on) const override;
    void toggled(bool on) override;
};

// The watermark switch is the live Main.watermarks, written back to the setting.
class WatermarkOption : public ToggleOption {
    RT_CLASS(WatermarkOption)
public:
    void construct(const std::string& desc = "");

protected:
    const char* key() const override { return "watermark"; }
    std::string lineFor(bool on) const override;
    bool isOn() const override;
    void store(bool on) override;
};

// The accuracy formula: 1 (milliseconds, "Complex", also when unset) or 0 (judgements).
class AccuracyDOption : public Option {
    RT_CLASS(AccuracyDOption)
public:
    void construct(const std::string& desc = "");
    bool press() override;
    std::string updateDisplay() override;
};

// The note speed, 1 to 4 by tenths; 1 keeps the chart's own.
class ScrollSpeedOption : public Option {
    RT_CLASS(ScrollSpeedOption)
public:
    void construct(const std::string& desc = "");
    bool press() override { return false; }
    std::string updateDisplay() override { return "Scroll Speed"; }
    std::string getValue() override;
    bool left() override;
    bool right() override;
};

// The frame-rate cap in steps of 10 inside the range the start-up repair keeps; below the
// range it jumps to the display's refresh rate. Each step applies the cap at once.
class FPSCapOption : public Option {
    RT_CLASS(FPSCapOption)
public:
    void construct(const std::string& desc = "");
    bool press() override { return false; }
    std::string updateDisplay() override { return "FPS Cap"; }
    std::string getValue() override;
    bool left() override;
    bool right() override;

    // The display's refresh rate, 60 when the platform does not know it.
    static rt::Int refreshRate();
};

// The safe frames, 1 to 20, which size the hit window.
class Judgement : public Option {
    RT_CLASS(Judgement)
public:
    void construct(const std::string& desc = "");
    bool press() override { return true; }
    std::string updateDisplay() override { return "Safe Frames"; }
    std::string getValue() override;
    bool left() override;
    bool right() override;
};

// Opens the key-bind screen over the options screen.
class DFJKOption : public Option {
    RT_CLASS(DFJKOption)
public:
    rt::Ref<Controls> controls;

    void construct(rt::Ref<Controls> controls = nullptr);
    bool press() override;
    std::string updateDisplay() override { return "Key Bindings"; }
};

// Switches to the HUD placement editor.
class CustomizeGameplay : public Option {
    RT_CLASS(CustomizeGameplay)
public:
    void construct(const std::string& desc = "");
    bool press() override;
    std::string updateDisplay() override { return "Customize Gameplay"; }
};

// Switches to the replay browser.
class ReplayOption : public Option {
    RT_CLASS(ReplayOption)
public:
    void construct(const std::string& desc = "");
    bool press() override;
    std::string updateDisplay() override { return "Load replays"; }
};

// Starts the offset test on the plain tutorial chart; no category offers it.
class OffsetMenu : public Option {
    RT_CLASS(OffsetMenu)
public:
    void construct(const std::string& desc = "");
    bool press() override;
    std::string updateDisplay() override { return "Time your offset"; }
};
