/*
 * Supplies the default GLSL for bitmap-filled shapes and hands each recorded fill a copy of the
 * shader's current values. A snapshot first looks for a kept copy with equal values, then
 * overwrites one that no fill holds, and makes a new one last. The kept list and the index share
 * one numbering: a copy's position in the list is its number in the index, so both change
 * together. Reserving fills ahead feeds the same list, and letting go of pictures clears bitmaps
 * without removing copies.
 */
#include "platform/display/GraphicsShader.h"

#include <algorithm>

#include "platform/display/ShaderFillState.h"

namespace platform::display {

void GraphicsShader::construct() {
    // Each source is checked separately, so a shader that sets just its fragment source still gets
    // the default vertex source. Both are settled before the base construct runs.
    if (glVertexSource.empty()) glVertexSource = defaultVertexSource();
    if (glFragmentSource.empty()) glFragmentSource = defaultFragmentSource();
    Shader::construct();
}

const std::string& GraphicsShader::vertexHeader() {
    static const std::string source = R"(attribute float openfl_Alpha;
attribute vec4 openfl_ColorMultiplier;
attribute vec4 openfl_ColorOffset;
attribute vec4 openfl_Position;
attribute vec2 openfl_TextureCoord;
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform mat4 openfl_Matrix;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
)";
    return source;
}

const std::string& GraphicsShader::vertexBody() {
    // Offsets arrive on a 0 to 255 scale and are divided down to the 0 to 1 range of colours, so
    // 255 becomes 1.0. Without a colour transform the two colour varyings stay unwritten; the
    // default fragment source reads them under the same uniform.
    static const std::string source = R"(    openfl_Alphav = openfl_Alpha;
    openfl_TextureCoordv = openfl_TextureCoord;
    if (openfl_HasColorTransform) {
        openfl_ColorMultiplierv = openfl_ColorMultiplier;
        openfl_ColorOffsetv = openfl_ColorOffset / 255.0;
    }
    gl_Position = openfl_Matrix * openfl_Position;
)";
    return source;
}

const std::string& GraphicsShader::fragmentHeader() {
    static const std::string source = R"(varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;
)";
    return source;
}

const std::string& GraphicsShader::defaultVertexSource() {
    static const std::string source = vertexHeader() + "void main(void) {\n" + vertexBody() + "}\n";
    return source;
}

const std::string& GraphicsShader::defaultFragmentSource() {
    // Texels are premultiplied, so the transform needs them divided by alpha first and multiplied
    // again after; the zero-alpha branch keeps that division defined. With alpha 0.5 and red 0.25,
    // red becomes 0.5, a multiplier of 1 and offset of 0 leave it, and the output is 0.25 times
    // the vertex alpha.
    static const std::string source = fragmentHeader() + R"(void main(void) {
    vec4 color = texture2D(bitmap, openfl_TextureCoordv);
    if (color.a == 0.0) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
    } else if (openfl_HasColorTransform) {
        color = vec4(color.rgb / color.a, color.a);
        color = clamp(openfl_ColorOffsetv + color * openfl_ColorMultiplierv, 0.0, 1.0);
        gl_FragColor = vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
    } else {
        gl_FragColor = color * openfl_Alphav;
    }
}
)";
    return source;
}

rt::Ref<rt::Object> GraphicsShader::snapshotForFill() {
    const std::uint64_t key = ShaderFillIndex::keyOf(*this);
    if (index_) {
        const std::uint64_t sources = currentSourceId();
        // The key narrows the search and matches() decides, so different values sharing a key are
        // not mixed up. The source id is worked out once, ahead of the candidates.
        const std::int64_t found = index_->find(key, [&](std::uint32_t fill) { return fills_[fill].state->matches(*this, sources); });
        if (found >= 0) return fills_[static_cast<size_t>(found)].state;
    }
    // Of the copies no recorded fill holds any more, the smallest that takes these values
    // without growing; else the largest, which grows. Which fill a frame's batch gets changes
    // as batches come and go, so taking the first free copy would keep growing them.
    KeptFill* fitting = nullptr;
    KeptFill* largest = nullptr;
    size_t fittingRoom = 0, largestRoom = 0;
    for (auto& fill : fills_) {
        // A count of 1 means the list is the sole holder; overwriting a copy with more holders
        // would change a fill already recorded.
        if (fill.state.use_count() != 1) continue;
        const size_t room = fill.state->room();
        if (fill.state->hasRoomFor(*this)) {
            if (!fitting || room < fittingRoom) fitting = &fill, fittingRoom = room;
        } else if (!largest || room > largestRoom) {
            largest = &fill, largestRoom = room;
        }
    }
    if (KeptFill* unused = fitting ? fitting : largest) {
        const auto number = static_cast<std::uint32_t>(unused - fills_.data());
        // The index entry must go while the old key is still stored, since it is filed under that
        // key. A kept copy implies that the index exists, because both places that add copies
        // create it first.
        index_->erase(number, unused->key);
        unused->state->assign(*this);
        unused->key = key;
        index_->insert(number, key);
        return unused->state;
    }
    auto made = rt::make<ShaderFillState>(*this);
    // With the list full and every copy held, the new copy belongs to the caller alone and later
    // snapshots cannot find it.
    if (fills_.size() >= keptFills) return made;
    if (!index_) index_.emplace(static_cast<std::uint32_t>(keptFills));
    // Every copy is held: more fills of this shader are recorded at once than ever before.
    // Spares (as many again, up to the limit) are made with it, so that a few more later are
    // copied into room already made.
    const size_t spares = std::min(fills_.size(), keptFills - fills_.size() - 1);
    auto keep = [&](rt::Ref<ShaderFillState> state) {
        // Inserted before the push, while the list's size is still the new copy's number. Spares
        // hold the same values, so they share the key.
        index_->insert(static_cast<std::uint32_t>(fills_.size()), key);
        fills_.push_back(KeptFill{std::move(state), key});
    };
    keep(made);
    for (size_t i = 0; i < spares; ++i) keep(rt::make<ShaderFillState>(*this));
    return made;
}

// Copies that a recorded fill still holds keep their bitmaps, as that fill has yet to be drawn
// with them.
void GraphicsShader::letGoOfPictures() {
    for (const auto& input : inputs())
        if (input) input->input = nullptr;
    // A copy keeps its place in the index: without its picture it matches no fill that has one.
    for (auto& fill : fills_)
        if (fill.state.use_count() == 1)
            for (auto& input : fill.state->inputs) input.bitmap = nullptr;
}

std::uint64_t GraphicsShader::currentSourceId() {
    // An id of 0 means no lookup has been made yet. Otherwise the strings are compared whole, and
    // copied just when one differs.
    if (checkedSourceId_ == 0 || glVertexSource != checkedVertex_ || glFragmentSource != checkedFragment_) {
        checkedVertex_ = glVertexSource;
        checkedFragment_ = glFragmentSource;
        checkedSourceId_ = ShaderFillState::sourceIdOf(checkedVertex_, checkedFragment_);
    }
    return checkedSourceId_;
}

void GraphicsShader::reserveFills(size_t count) {
    count = std::min(count, keptFills);
    if (fills_.size() >= count) return;
    if (!index_) index_.emplace(static_cast<std::uint32_t>(keptFills));
    fills_.reserve(keptFills);
    // Largest capacity seen at each parameter position: copies with room for 24 and 96 values at
    // position 0 give 96. With nothing kept yet it stays empty, and new copies get no extra room.
    std::vector<size_t> room;
    for (const auto& fill : fills_) {
        const auto& parameters = fill.state->parameters;
        if (room.size() < parameters.size()) room.resize(parameters.size());
        for (size_t i = 0; i < parameters.size(); ++i) room[i] = std::max(room[i], parameters[i].value.capacity());
    }
    const std::uint64_t key = ShaderFillIndex::keyOf(*this);
    while (fills_.size() < count) {
        auto state = rt::make<ShaderFillState>(*this);
        // Bounded by both sizes, since kept copies may have a different number of parameters from
        // the new one.
        for (size_t i = 0; i < room.size() && i < state->parameters.size(); ++i) state->parameters[i].value.reserve(room[i]);
        index_->insert(static_cast<std::uint32_t>(fills_.size()), key);
        fills_.push_back(KeptFill{std::move(state), key});
    }
}

void GraphicsShader::reserveFills(size_t count, const std::string& parameter, size_t values) {
    reserveFills(count);
    // Covers copies that were kept before the call too, as the other overload returns early when
    // enough exist. The list's size also bounds the loop because count is not capped here.
    // Reserving leaves the values alone and does not shrink larger room.
    for (size_t i = 0; i < fills_.size() && i < count; ++i)
        for (auto& kept : fills_[i].state->parameters)
            if (kept.name == parameter) kept.value.reserve(values);
}

// Reads the live shader's input, not a kept copy; null when there is no input or the input has no
// bitmap.
rt::Ref<BitmapData> GraphicsShader::fillBitmap() { return bitmap ? bitmap->input : nullptr; }

}  // namespace platform::display

using platform::display::GraphicsShader;
RT_REGISTER(platform::display::GraphicsShader, "platform.display.GraphicsShader", platform::display::Shader) { RT_FIELD(c, bitmap); }
