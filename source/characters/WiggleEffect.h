#pragma once
// A wave effect for any sprite: the shader samples the texture at coordinates displaced by a
// sine of position and time; the effect object holds the settings and advances the clock.
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "runtime/Reflect.h"

enum class WiggleEffectType { DREAMY, WAVY, HEAT_WAVE_HORIZONTAL, HEAT_WAVE_VERTICAL, FLAG };
RT_ENUM(WiggleEffectType, "WiggleEffectType", "DREAMY", "WAVY", "HEAT_WAVE_HORIZONTAL", "HEAT_WAVE_VERTICAL", "FLAG")

class WiggleShader : public zazovu::graphics::tile::FlxGraphicsShader {
    RT_CLASS(WiggleShader)
public:
    rt::Ref<ShaderParameter> uTime;
    rt::Ref<ShaderParameter> effectType;
    rt::Ref<ShaderParameter> uSpeed;
    rt::Ref<ShaderParameter> uFrequency;
    rt::Ref<ShaderParameter> uWaveAmplitude;

    void construct();
    static const std::string& fragmentSource();
};

class WiggleEffect : public rt::Object {
    RT_CLASS(WiggleEffect)
public:
    rt::Ref<WiggleShader> shader;
    WiggleEffectType effectType = WiggleEffectType::DREAMY;
    rt::Float waveSpeed = 0;
    rt::Float waveFrequency = 0;
    rt::Float waveAmplitude = 0;

    void construct();
    // Advances the shader's clock by `elapsed`.
    void update(rt::Float elapsed);
    WiggleEffectType set_effectType(WiggleEffectType value);
    rt::Float set_waveSpeed(rt::Float value);
    rt::Float set_waveFrequency(rt::Float value);
    rt::Float set_waveAmplitude(rt::Float value);
};
