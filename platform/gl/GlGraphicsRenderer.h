#pragma once
// Replays a recorded Graphics command list with OpenGL ES 2 calls: solid and bitmap fills of
// rectangles, quads and triangles, collected into one vertex batch per texture, filter, wrap
// and blend mode, so that many quads from one bitmap cost one draw call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Affine.h"
#include "platform/display/BlendMode.h"
#include "platform/display/GraphicsCommand.h"
#include "platform/gl/GlRenderStats.h"
#include "platform/gl/GlShaderFillDrawer.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/render/RenderContext.h"

namespace platform::display {
class Graphics;
}

namespace platform::gl {

class GlGraphicsRenderer {
public:
    GlGraphicsRenderer();
    GlGraphicsRenderer(const GlGraphicsRenderer&) = delete;
    GlGraphicsRenderer& operator=(const GlGraphicsRenderer&) = delete;
    ~GlGraphicsRenderer();

    // Compiles the program in the current context; false and a reason when that fails.
    bool initialize(std::string* error);
    // `toDrawable` maps the graphics' space to drawable pixels; `alpha` is the world alpha.
    void draw(const display::Graphics& graphics, const display::Affine& toDrawable, double alpha, int drawableWidth, int drawableHeight,
              std::uint64_t frame, const render::ColorAdjust& color = {});

    // A bitmap drawn whole with its top-left corner at (x, y) of the space `toDrawable` maps.
    void drawBitmap(const display::BitmapData& bitmap, double x, double y, const display::Affine& toDrawable, double alpha,
                    int drawableWidth, int drawableHeight, std::uint64_t frame, const render::ColorAdjust& color = {});

    const GlRenderStats& stats() const { return stats_; }
    GlTextureCache& textures() { return textures_; }
    GlShaderProgramCache& programs() { return shaders_.programs(); }
    GlShaderFillDrawer& shaderDrawer() { return shaders_; }

    // A turned clip drawn without a stencil: every pixel of its box (GL's, rows from the bottom)
    // outside its quad (drawable pixels, rows from the top, corners in order around it) is put
    // back when the clip ends, so what is drawn there meanwhile never shows.
    struct KeptQuad {
        float x[4] = {}, y[4] = {};
        int box[4] = {};
    };
    // The innermost such clip open on the frame for the draws that follow, or null.
    void setKeptQuad(const KeptQuad* kept) { kept_ = kept ? *kept : KeptQuad{}, haveKept_ = kept != nullptr; }

private:
    struct Corner {
        float x, y, u, v;
    };
    struct Tint {
        float r, g, b, a;                          // straight colour multipliers, alpha included
        float offsetR, offsetG, offsetB, offsetA;  // straight offsets, 0 … 1
        bool operator==(const Tint&) const = default;
    };
    struct BatchState {
        unsigned texture = 0;
        bool smooth = false;
        bool repeat = false;
        display::BlendMode blend = display::BlendMode::NORMAL;
        bool operator==(const BatchState&) const = default;
    };
    using C = display::GraphicsCommand;

    // Picks the texture and colour of the current fill; false when the fill draws nothing.
    bool prepareFill(const C::Kind& fill, BatchState& state, float color[8], const display::BitmapData*& bitmap);
    void use(const BatchState& state);
    void bindDefault();
    // Draws quads or triangles of a recorded shader fill with the shader's own program;
    // false when the fill is not one.
    bool drawWithShader(const C::Kind& fill, const C::Kind& geometry, display::BlendMode blend);
    void addQuad(const display::Affine& toDrawable, const display::Affine& toTexture, double x, double y, double width, double height,
                 const float color[8]);
    void addTriangles(const C::DrawTriangles& triangles, const display::Affine& toDrawable, const display::Affine& toTexture,
                      const display::BitmapData* bitmap, const float color[8]);
    void flush();
    // An opaque solid rectangle over every pixel the scissor lets through, in normal blending,
    // is a clear of them (the batch so far drawn first), which reads nothing under it: true
    // when the rectangle was drawn so. So is one that covers the kept quad of a turned clip
    // whose box holds the scissor's: the pixels it would not have covered are put back.
    bool clearsInstead(const BatchState& state, const display::Affine& toDrawable, double x, double y, double width, double height,
                       const float color[8]);
    void resetBatch();
    void uploadCorners(const std::vector<Corner>& corners, const std::vector<Tint>& tints);
    // A triangle joins a batch of quads: the quads' indices are written out from here on.
    void endQuadsOnly();
    void applyBlend(display::BlendMode blend);

    GlRenderStats stats_;
    GlTextureCache textures_{stats_};
    GlShaderFillDrawer shaders_{stats_, textures_};
    unsigned program_ = 0;
    unsigned modulateProgram_ = 0;  // for batches whose colours need no clamping
    bool usingModulate_ = false;
    unsigned buffer_ = 0;
    unsigned quadIndexBuffer_ = 0;
    size_t quadIndexCapacity_ = 0;  // quads the shared index buffer covers
    int positionAttribute_ = -1, uvAttribute_ = -1, colorAttribute_ = -1, offsetAttribute_ = -1;
    int viewLocation_ = -1, samplerLocation_ = -1;
    int modulateViewLocation_ = -1, modulateSamplerLocation_ = -1;
    double alpha_ = 1;
    render::ColorAdjust color_;
    display::Affine toDrawable_;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    std::uint64_t frame_ = 0;
    BatchState current_;
    bool haveState_ = false;
    KeptQuad kept_;
    bool haveKept_ = false;
    // Sets the tint of the corners added next: kept once for the whole batch while every corner
    // has the same one, per corner from the first that differs.
    void tintNext(const float color[8]);
    std::vector<Corner> corners_;
    std::vector<Tint> tints_;  // empty while every corner has `batchTint_`
    Tint batchTint_{};
    bool haveBatchTint_ = false;
    // Used only once a batch holds triangles; a batch of quads alone draws with the shared ones.
    std::vector<std::uint32_t> indices_;
    bool quadsOnly_ = true;
    bool wideIndices_ = true;
    // A desktop context draws a batch of quads as GL quads, without indices.
    bool drawsQuads_ = false;
    std::vector<Corner> expandedCorners_;
    std::vector<Tint> expandedTints_;
    bool batchModulates_ = true;
};

}  // namespace platform::gl
