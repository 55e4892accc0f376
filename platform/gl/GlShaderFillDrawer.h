#pragma once
// Draws quads and triangles of a shader fill with the fill's own program: fills the
// framework's "openfl_" attributes and uniforms, hands each other parameter its recorded
// values (attributes per vertex, uniforms from their first elements) and binds the inputs.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Affine.h"
#include "platform/display/GraphicsCommand.h"
#include "platform/display/ShaderFillState.h"
#include "platform/gl/GlShaderProgramCache.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/render/RenderContext.h"

namespace platform::display {
class ShaderFillState;
}

namespace platform::gl {

class GlShaderFillDrawer {
public:
    GlShaderFillDrawer(GlRenderStats& stats, GlTextureCache& textures) : stats_(stats), textures_(textures), programs_(stats) {}
    ~GlShaderFillDrawer();

    struct Target {
        display::Affine toDrawable;
        double alpha = 1;
        int drawableWidth = 1, drawableHeight = 1;
        std::uint64_t frame = 0;
        render::ColorAdjust color;
    };
    // False when there is nothing to draw or the shader does not build (reported once).
    bool drawQuads(const display::ShaderFillState& shader, const display::BitmapData* bitmap,
                   const display::GraphicsCommand::DrawQuads& quads, const Target& target);
    bool drawTriangles(const display::ShaderFillState& shader, const display::BitmapData* bitmap,
                       const display::GraphicsCommand::DrawTriangles& triangles, const Target& target);

    // A picture held in a GL texture, drawn as one quad covering (0, 0)–(width, height) of the
    // space `target.toDrawable` maps, through the shader with the picture as its `bitmap` input:
    // texture coordinates (0, 0) at the top-left corner, (1, 1) at the bottom-right.
    bool drawTexture(const display::ShaderFillState& shader, unsigned texture, int width, int height, const Target& target);

    GlShaderProgramCache& programs() { return programs_; }

private:
    // A vertex in the object's space, its texture coordinate, and which entry of the
    // per-vertex parameter arrays it reads.
    struct Corner {
        Corner(double x, double y, double u, double v, size_t source)
            : x(static_cast<float>(x)), y(static_cast<float>(y)), u(static_cast<float>(u)), v(static_cast<float>(v)), source(source) {}
        // As GL takes them: narrowed once, here.
        float x, y, u, v;
        size_t source;
    };
    bool draw(const display::ShaderFillState& shader, const display::BitmapData* bitmap, const Target& target);

    GlRenderStats& stats_;
    GlTextureCache& textures_;
    GlShaderProgramCache programs_;
    std::vector<Corner> corners_;
    // Set while drawQuads draws: the quads whose corners are written straight into the vertex
    // data, in this corner order, with texture coordinates over a bitmap of this size.
    const display::GraphicsCommand::DrawQuads* quads_ = nullptr;
    std::span<const int> quadOrder_;
    double quadsWidth_ = 1, quadsHeight_ = 1;
    std::vector<float> data_;
    std::vector<std::pair<int, unsigned>> units_;  // texture unit and texture of each input bound
    unsigned buffer_ = 0;
    // Bytes of storage buffer_ holds: grown when a draw needs more, otherwise rewritten in place.
    size_t bufferCapacity_ = 0;
    // Set while drawTexture draws: the texture and size the `bitmap` input takes.
    unsigned pictureTexture_ = 0;
    int pictureWidth_ = 0, pictureHeight_ = 0;

    // Where one attribute of the program takes its values from; `width` floats of each vertex
    // (0: the constant).
    struct Feed {
        enum Kind { POSITION, TEXTURE_COORD, PARAMETER, ZERO } kind;
        const GlShaderProgram::Variable* attribute;
        const display::ShaderFillState::Parameter* parameter;
        float constant[4];
        int offset, width;
    };
    // Whether 32-bit element indices can be drawn (asked of the driver once).
    bool wideIndices();
    // Whether quads are drawn as GL quads (a desktop context), asked with the above.
    bool drawsQuads() {
        wideIndices();
        return drawsQuads_;
    }
    // Whether buffer ranges can be mapped for writing (OpenGL 3 or ES 3 and later).
    bool mapsBuffers() {
        wideIndices();
        return mapsBuffers_;
    }
    // The shared index buffer of the quad pattern, bound, long enough for this many quads.
    unsigned quadIndicesFor(size_t quads);
    std::vector<Feed> feeds_;
    // The boolean uniforms of a pair of sources, and the sources with them made constants, by
    // their values (bit i: names[i]).
    struct Variant {
        std::string vertexSource, fragmentSource;
        std::uint64_t sourceId;
    };
    struct Switches {
        std::vector<std::string> names;
        // The vertex source's scalar attributes, each built in as 1 where the draw gives 1 everywhere.
        std::vector<std::string> scalars;
        std::map<unsigned, Variant> variants;
    };
    static Switches switchesOf(const std::string& vertexSource, const std::string& fragmentSource);
    // The program to draw this fill with, given the colour transform the framework's inputs
    // carry and whether the renderer tints the shader's output.
    // `premultipliedInputs`: every input is a bitmap uploaded premultiplied (no filter picture).
    // `alpha` is the framework's alpha of the draw; per-vertex parameters are read up to entry
    // `vertexEntries`.
    const GlShaderProgram& programFor(const display::ShaderFillState& shader, const render::ColorAdjust& frameworkColor, bool tinting,
                                      bool premultipliedInputs, double alpha, size_t vertexEntries);
    std::vector<std::string> offSwitches_;

public:
    // `source` without each test that a texel sampled straight from a texture has alpha 0 (then
    // transparent black) which is followed by returning that texel scaled behind a switch in
    // `offSwitches`: for premultiplied texels both give transparent black.
    static std::string withoutTransparentTexelTests(const std::string& source, const std::vector<std::string>& offSwitches);

private:
    std::map<std::uint64_t, Switches> switches_;  // by the id of the pair of sources
    // The corners are four a quad, to be drawn through the quad index buffer.
    bool quadCorners_ = false;
    bool wideIndicesKnown_ = false, wideIndices_ = false, drawsQuads_ = false, mapsBuffers_ = false;
    unsigned quadIndexBuffer_ = 0;
    size_t quadIndexCapacity_ = 0;
};

}  // namespace platform::gl
