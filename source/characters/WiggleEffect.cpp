/*
 * Displaces texture coordinates by a sine wave in a fragment shader and drives that shader from a
 * settings object. Each setter stores its value twice, in the effect's own field and in the shader
 * parameter, so assigning the field directly changes nothing on screen. update moves the one
 * clock, which lives in the shader's uTime.
 */
#include "source/characters/WiggleEffect.h"

// The header goes first because main uses bitmap and openfl_TextureCoordv, which the text below
// does not declare. The effect numbers must match the order of WiggleEffectType, since
// set_effectType passes the enum's integer value.
const std::string& WiggleShader::fragmentSource() {
    // The sprite's alpha and colour transform are not applied: the texel is written as sampled.
    static const std::string source = FlxGraphicsShader::fragmentHeader() + R"(
uniform float uTime;

const int EFFECT_TYPE_DREAMY = 0;
const int EFFECT_TYPE_WAVY = 1;
const int EFFECT_TYPE_HEAT_WAVE_HORIZONTAL = 2;
const int EFFECT_TYPE_HEAT_WAVE_VERTICAL = 3;
const int EFFECT_TYPE_FLAG = 4;

uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt)
{
    float x = 0.0;
    float y = 0.0;
    float phase = uTime * uSpeed;
    if (effectType == EFFECT_TYPE_DREAMY)
    {
        pt.x = pt.x + sin(pt.y * uFrequency + phase) * uWaveAmplitude;
    }
    else if (effectType == EFFECT_TYPE_WAVY)
    {
        pt.y = pt.y + sin(pt.x * uFrequency + phase) * uWaveAmplitude;
    }
    else if (effectType == EFFECT_TYPE_HEAT_WAVE_HORIZONTAL)
    {
        pt.x = pt.x + sin(pt.x * uFrequency + phase) * uWaveAmplitude;
    }
    else if (effectType == EFFECT_TYPE_HEAT_WAVE_VERTICAL)
    {
        pt.y = pt.y + sin(pt.y * uFrequency + phase) * uWaveAmplitude;
    }
    else if (effectType == EFFECT_TYPE_FLAG)
    {
        // Both shifts from the undisplaced point.
        x = sin(pt.x * uFrequency + 5.0 * pt.y + phase) * uWaveAmplitude;
        y = sin(pt.y * uFrequency + 10.0 * pt.x + phase) * uWaveAmplitude;
        pt = vec2(pt.x + x, pt.y + y);
    }
    return pt;
}

void main(void)
{
    gl_FragColor = texture2D(bitmap, sineWave(openfl_TextureCoordv));
}
)";
    return source;
}

// Both sources are in place before the base construct runs.
void WiggleShader::construct() {
    glFragmentSource = fragmentSource();
    glVertexSource = builtInVertexSource();
    FlxGraphicsShader::construct();
}

void WiggleEffect::construct() {
    // The settings start without reaching the shader: until a setter runs the program sees 0.
    effectType = WiggleEffectType::DREAMY;
    waveSpeed = 0;
    waveFrequency = 0;
    waveAmplitude = 0;
    shader = rt::make<WiggleShader>();
    shader->uTime->value = {0};
}

// The wave's phase is time multiplied by speed, so a new speed makes the wave jump: at time 10,
// going from 1 to 2 moves the phase from 10 to 20.
void WiggleEffect::update(rt::Float elapsed) {
    auto& time = shader->uTime->value;
    if (time.empty()) time.push_back(0);
    time[0] += elapsed;
}

// Shader parameters hold lists of numbers, so FLAG is sent as 4.
WiggleEffectType WiggleEffect::set_effectType(WiggleEffectType value) {
    effectType = value;
    shader->effectType->value = {static_cast<double>(static_cast<int>(value))};
    return value;
}

// One full cycle takes 2 pi / speed seconds.
rt::Float WiggleEffect::set_waveSpeed(rt::Float value) {
    waveSpeed = value;
    shader->uSpeed->value = {value};
    return value;
}

// Radians per unit of texture coordinate: 2 pi fits one wave across the texture.
rt::Float WiggleEffect::set_waveFrequency(rt::Float value) {
    waveFrequency = value;
    shader->uFrequency->value = {value};
    return value;
}

// Measured in texture coordinates: 0.1 shifts a sample by up to a tenth of the texture.
rt::Float WiggleEffect::set_waveAmplitude(rt::Float value) {
    waveAmplitude = value;
    shader->uWaveAmplitude->value = {value};
    return value;
}

RT_REGISTER(WiggleShader, "WiggleShader", zazovu::graphics::tile::FlxGraphicsShader) {
    RT_FIELD(c, uTime);
    RT_FIELD(c, effectType);
    RT_FIELD(c, uSpeed);
    RT_FIELD(c, uFrequency);
    RT_FIELD(c, uWaveAmplitude);
}

RT_REGISTER(WiggleEffect, "WiggleEffect", rt::Object) {
    RT_FIELD(c, shader);
    RT_PROPERTY_SET(c, effectType);
    RT_PROPERTY_SET(c, waveSpeed);
    RT_PROPERTY_SET(c, waveFrequency);
    RT_PROPERTY_SET(c, waveAmplitude);
    RT_METHOD(c, update);
    RT_METHOD(c, set_effectType);
    RT_METHOD(c, set_waveSpeed);
    RT_METHOD(c, set_waveFrequency);
    RT_METHOD(c, set_waveAmplitude);
}
