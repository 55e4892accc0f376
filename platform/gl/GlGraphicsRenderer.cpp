/*
 * Plays recorded drawing commands, or a single bitmap, through GL in as few draw calls as it can.
 * Both entry points store the target's size, alpha and colour change, then bindDefault prepares
 * the programs. prepareFill turns a fill into a batch state and a colour, use sends out the
 * pending batch when the state differs, and addQuad or addTriangles append corners that flush
 * uploads and draws. Shader fills leave this path through drawWithShader. initialize must have
 * succeeded first, with the GL context current.
 */
#include "platform/gl/GlGraphicsRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/GraphicsGeometry.h"
#include "platform/display/ShaderFillState.h"
#include "platform/gl/GlDriver.h"
#include "platform/gl/GlProgram.h"

namespace platform::gl {

namespace {

// view holds 2 / size, so on a drawable 800 wide x = 400 becomes 400 × 0.0025 − 1 = 0, the middle.
// y is flipped because drawable rows count downwards and clip space upwards.
const char* graphicsVertexSource = R"(#version 100
precision highp float;
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
attribute vec4 offset;
uniform vec2 view;  // drawable pixels to clip space
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_offset;
void main() {
    v_uv = uv;
    v_color = color;
    v_offset = offset;
    gl_Position = vec4(position.x * view.x - 1.0, 1.0 - position.y * view.y, 0.0, 1.0);
}
)";

// Multipliers and offsets apply to straight colour, so the premultiplied texel is divided by its
// alpha, adjusted, clamped and multiplied again. A texel with alpha 0 skips the division and
// counts as transparent black, which an alpha offset can still make visible.
const char* graphicsFragmentSource = R"(#version 100
precision highp float;
uniform sampler2D image;
varying vec2 v_uv;
varying vec4 v_color;   // straight multipliers
varying vec4 v_offset;  // straight offsets, 0 … 1
void main() {
    vec4 texel = texture2D(image, v_uv);
    vec4 straight = texel.a > 0.0 ? vec4(texel.rgb / texel.a, texel.a) : vec4(0.0);
    vec4 color = clamp(straight * v_color + v_offset, 0.0, 1.0);
    gl_FragColor = vec4(color.rgb * color.a, color.a);
}
)";

// Texels times a premultiplied colour: the same picture as the program above whenever no
// colour needs clamping (offsets 0, multipliers within 0 … 1), with far less work per pixel.
const char* modulateVertexSource = R"(#version 100
precision highp float;
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 view;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = uv;
    v_color = vec4(color.rgb * color.a, color.a);
    gl_Position = vec4(position.x * view.x - 1.0, 1.0 - position.y * view.y, 0.0, 1.0);
}
)";

// The product of two premultiplied colours is itself premultiplied. Half-transparent red (0.5, 0,
// 0, 0.5) under a tint of alpha 0.5 gives (0.25, 0, 0, 0.25), as the longer program would.
const char* modulateFragmentSource = R"(#version 100
precision mediump float;
uniform sampler2D image;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(image, v_uv) * v_color;
}
)";

// The order gives the attribute numbers 0 to 3 that initialize stores. Both programs get the same
// list, so one set of vertex pointers serves either.
const std::vector<const char*> vertexLayout = {"position", "uv", "color", "offset"};

// A colour the modulating program draws exactly.
bool modulates(const float color[8]) {
    // A multiplier of 1.2 or an offset other than 0 could push a channel out of range, which needs
    // the clamping program.
    for (int i = 0; i < 4; ++i)
        if (color[4 + i] != 0 || color[i] < 0 || color[i] > 1) return false;
    return true;
}

}  // namespace

GlGraphicsRenderer::GlGraphicsRenderer() = default;

// The names belong to the GL context they were made in, so that context must be current here.
GlGraphicsRenderer::~GlGraphicsRenderer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (quadIndexBuffer_) glDeleteBuffers(1, &quadIndexBuffer_);
    if (program_) glDeleteProgram(program_);
    if (modulateProgram_) glDeleteProgram(modulateProgram_);
}

bool GlGraphicsRenderer::initialize(std::string* error) {
    program_ = buildProgram(graphicsVertexSource, graphicsFragmentSource, "graphics shader", error, vertexLayout);
    if (!program_) return false;
    modulateProgram_ = buildProgram(modulateVertexSource, modulateFragmentSource, "graphics modulate shader", error, vertexLayout);
    if (!modulateProgram_) return false;
    // These must match the order of vertexLayout; they are not asked from the program.
    positionAttribute_ = 0;
    uvAttribute_ = 1;
    colorAttribute_ = 2;
    offsetAttribute_ = 3;
    viewLocation_ = glGetUniformLocation(program_, "view");
    samplerLocation_ = glGetUniformLocation(program_, "image");
    modulateViewLocation_ = glGetUniformLocation(modulateProgram_, "view");
    modulateSamplerLocation_ = glGetUniformLocation(modulateProgram_, "image");
    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &quadIndexBuffer_);
    // 32-bit indices: core in ES 3, an extension in ES 2.
    auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // May be null, for instance in a desktop core profile, hence the check before it is searched.
    auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Quads as a primitive exist in desktop GL and not in ES.
    drawsQuads_ = GlDriver::desktop();
    // A version text without "OpenGL ES 2" is taken to have wide indices; on ES 2 the extension
    // decides.
    wideIndices_ = (version && std::string(version).find("OpenGL ES 2") == std::string::npos) ||
                   (extensions && std::string(extensions).find("GL_OES_element_index_uint") != std::string::npos);
    return true;
}

// Walks the commands in order, remembering the current fill and blend mode. Shapes are only
// collected here and reach the screen when the batch state changes, a shader or a clear steps in,
// or the list ends.
void GlGraphicsRenderer::draw(const display::Graphics& graphics, const display::Affine& toDrawable, double alpha, int drawableWidth,
                              int drawableHeight, std::uint64_t frame, const render::ColorAdjust& color) {
    if (!program_ || graphics.commands().empty()) return;
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    if (alpha_ <= 0) return;
    frame_ = frame;
    color_ = color;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    toDrawable_ = toDrawable;
    bindDefault();
    haveState_ = false;
    resetBatch();

    // Points into the command list itself, so the list must not change during the walk.
    const C::Kind* fill = nullptr;
    display::BlendMode blend = display::BlendMode::NORMAL;
    for (const auto& command : graphics.commands()) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, C::BeginFill> || std::is_same_v<T, C::BeginBitmapFill> ||
                              std::is_same_v<T, C::BeginShaderFill> || std::is_same_v<T, C::BeginGradientFill>) {
                    // Starting a fill costs no GL work; it is prepared when a shape uses it.
                    fill = &command.kind;
                } else if constexpr (std::is_same_v<T, C::EndFill>) {
                    fill = nullptr;
                } else if constexpr (std::is_same_v<T, C::OverrideBlendMode>) {
                    // A command without a blend mode returns to normal blending.
                    blend = c.blend.value_or(display::BlendMode::NORMAL);
                } else if constexpr (std::is_same_v<T, C::DrawRect> || std::is_same_v<T, C::DrawQuads> ||
                                     std::is_same_v<T, C::DrawTriangles>) {
                    // A shape outside any fill draws nothing. The return leaves the visitor alone,
                    // and the walk goes on with the next command.
                    if (!fill) return;
                    // Rectangles do not take the shader path: under a shader fill they are drawn
                    // with the fill's bitmap instead.
                    if constexpr (!std::is_same_v<T, C::DrawRect>)
                        if (drawWithShader(*fill, command.kind, blend)) return;
                    BatchState state;
                    state.blend = blend;
                    float color[8];
                    const display::BitmapData* bitmap = nullptr;
                    if (!prepareFill(*fill, state, color, bitmap)) return;
                    // Must come before corners are added, because they join whatever batch is
                    // current.
                    use(state);
                    // A plain colour samples the white texture, for which a size of 1 keeps the
                    // divisions below valid.
                    double bw = bitmap ? bitmap->get_width() : 1, bh = bitmap ? bitmap->get_height() : 1;
                    if constexpr (std::is_same_v<T, C::DrawRect>) {
                        if (!display::allFinite({c.x, c.y, c.width, c.height})) return;
                        // Just a plain colour can be replaced by a clear, since a bitmap may
                        // differ from pixel to pixel.
                        if (std::holds_alternative<C::BeginFill>(*fill) &&
                            clearsInstead(state, toDrawable, c.x, c.y, c.width, c.height, color))
                            return;
                        // The inverted fill matrix leads from shape coordinates to bitmap pixels,
                        // and 1 / size leads on to 0 … 1. With a bitmap 100 wide and a fill scale
                        // of 2, x = 100 is pixel 50 and texture coordinate 0.5.
                        display::Affine toTexture;
                        if (auto* f = std::get_if<C::BeginBitmapFill>(fill))
                            toTexture = display::Affine{1 / bw, 0, 0, 1 / bh, 0, 0} * f->matrix.inverted();
                        addQuad(toDrawable, toTexture, c.x, c.y, c.width, c.height, color);
                    } else if constexpr (std::is_same_v<T, C::DrawQuads>) {
                        display::forEachQuad(c, [&](const display::QuadEntry& quad) {
                            // Corner (u, v) of the quad shows texture pixel (x + u, y + v).
                            display::Affine toTexture{1 / bw, 0, 0, 1 / bh, quad.x / bw, quad.y / bh};
                            // The quad's own transform applies first, then the one to the
                            // drawable; its corner starts at (0, 0) because the transform places
                            // it.
                            addQuad(toDrawable * quad.transform, toTexture, 0, 0, quad.width, quad.height, color);
                        });
                    } else {
                        // Used for triangles that bring no texture coordinates of their own.
                        display::Affine toTexture;
                        if (auto* f = std::get_if<C::BeginBitmapFill>(fill))
                            toTexture = display::Affine{1 / bw, 0, 0, 1 / bh, 0, 0} * f->matrix.inverted();
                        addTriangles(c, toDrawable, toTexture, bitmap, color);
                    }
                }
            },
            command.kind);
    }
    // The last batch is still waiting; without this the final shapes would be missing.
    flush();
    applyBlend(display::BlendMode::NORMAL);
    // Arrays left enabled would make later draws with other programs read from this renderer's
    // buffer.
    for (int attribute : {positionAttribute_, uvAttribute_, colorAttribute_, offsetAttribute_})
        glDisableVertexAttribArray(static_cast<GLuint>(attribute));
}

// Draws the whole bitmap at its own size with its corner at (x, y), as a batch of one quad. When
// no texture can be had nothing is drawn, but the GL state is still put back.
void GlGraphicsRenderer::drawBitmap(const display::BitmapData& bitmap, double x, double y, const display::Affine& toDrawable, double alpha,
                                    int drawableWidth, int drawableHeight, std::uint64_t frame, const render::ColorAdjust& color) {
    if (!program_) return;
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    if (alpha_ <= 0) return;
    frame_ = frame;
    color_ = color;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    toDrawable_ = toDrawable;
    bindDefault();
    resetBatch();
    BatchState state;
    state.texture = textures_.textureFor(bitmap, frame_);
    state.smooth = true;  // painted pictures: their edges are antialiased already
    if (state.texture) {
        float colors[8];
        for (int i = 0; i < 4; ++i) {
            // The alpha scales just the fourth channel, both its multiplier and its offset,
            // because the colours are straight. An alpha offset of 51 is 0.2 on the shader's
            // scale, and 0.1 at alpha 0.5.
            double scale = i == 3 ? alpha_ : 1;
            colors[i] = static_cast<float>(color_.multiplier[i] * scale);
            colors[4 + i] = static_cast<float>(color_.offset[i] / 255.0 * scale);
        }
        use(state);
        double w = bitmap.get_width(), h = bitmap.get_height();
        // The translation takes the position out again: with x = 10 and width 100, the left edge
        // gives 0.1 − 0.1 = 0 and the right edge 1.1 − 0.1 = 1.
        addQuad(toDrawable, display::Affine{1 / w, 0, 0, 1 / h, -x / w, -y / h}, x, y, w, h, colors);
        flush();
    }
    applyBlend(display::BlendMode::NORMAL);
    for (int attribute : {positionAttribute_, uvAttribute_, colorAttribute_, offsetAttribute_})
        glDisableVertexAttribArray(static_cast<GLuint>(attribute));
}

// Gives both programs the drawable's scale, so flush can switch between them without setting
// uniforms. The size is at least 1, which avoids a division by zero.
void GlGraphicsRenderer::bindDefault() {
    float viewX = static_cast<float>(2.0 / std::max(drawableWidth_, 1)), viewY = static_cast<float>(2.0 / std::max(drawableHeight_, 1));
    glUseProgram(modulateProgram_);
    glUniform2f(modulateViewLocation_, viewX, viewY);
    glUniform1i(modulateSamplerLocation_, 0);
    glUseProgram(program_);
    glUniform2f(viewLocation_, viewX, viewY);
    glUniform1i(samplerLocation_, 0);
    usingModulate_ = false;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Pointers are set at each flush: where the tints start depends on the batch.
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(uvAttribute_));
    // Forces the next use to set texture, filters and blending again, since other drawing may have
    // changed them.
    haveState_ = false;
}

// Returns true when the shape was handled here. For any other fill, or a shader that is not a
// ShaderFillState, it returns false and the caller goes on with the ordinary path.
bool GlGraphicsRenderer::drawWithShader(const C::Kind& fill, const C::Kind& geometry, display::BlendMode blend) {
    auto* f = std::get_if<C::BeginShaderFill>(&fill);
    auto* state = f ? dynamic_cast<const display::ShaderFillState*>(f->shader.get()) : nullptr;
    if (!state) return false;
    // Shapes collected earlier must be painted first, or they would land on top of this one.
    flush();
    applyBlend(blend);
    GlShaderFillDrawer::Target target{toDrawable_ * f->matrix, alpha_, drawableWidth_, drawableHeight_, frame_, color_};
    if (auto* quads = std::get_if<C::DrawQuads>(&geometry))
        shaders_.drawQuads(*state, f->bitmap.get(), *quads, target);
    else if (auto* triangles = std::get_if<C::DrawTriangles>(&geometry))
        shaders_.drawTriangles(*state, f->bitmap.get(), *triangles, target);
    // The shader drawing uses GL state of its own, so the programs, buffer and attributes are set
    // up again for the shapes that follow.
    bindDefault();
    return true;
}

// Fills in the batch state and eight floats, four multipliers and then four offsets. False means
// there is nothing to draw: no usable bitmap or texture, an unsupported fill, or no visible alpha.
// bitmap stays null for a plain colour.
bool GlGraphicsRenderer::prepareFill(const C::Kind& fill, BatchState& state, float color[8], const display::BitmapData*& bitmap) {
    // The fill's straight colour, then the world colour transform, then the world alpha.
    double base[4] = {1, 1, 1, 1};
    if (auto* f = std::get_if<C::BeginFill>(&fill)) {
        // Splits the packed colour into 0 … 1 channels: 0xFF8000 gives 1, about 0.502, and 0.
        base[0] = ((f->rgb >> 16) & 0xFF) / 255.0;
        base[1] = ((f->rgb >> 8) & 0xFF) / 255.0;
        base[2] = (f->rgb & 0xFF) / 255.0;
        base[3] = std::clamp(f->alpha, 0.0, 1.0);
        state.texture = textures_.white();
    } else {
        if (auto* f = std::get_if<C::BeginBitmapFill>(&fill)) {
            bitmap = f->bitmap.get();
            state.smooth = f->smooth;
            state.repeat = f->repeat;
        } else if (auto* f = std::get_if<C::BeginShaderFill>(&fill)) {
            bitmap = f->bitmap.get();
        } else {
            return false;  // gradients are drawn in software only
        }
        if (!bitmap) return false;
        state.texture = textures_.textureFor(*bitmap, frame_);
        if (!state.texture) return false;
    }
    for (int i = 0; i < 4; ++i) {
        double scale = i == 3 ? alpha_ : 1;
        color[i] = static_cast<float>(base[i] * color_.multiplier[i] * scale);
        color[4 + i] = static_cast<float>(color_.offset[i] / 255.0 * scale);
    }
    // With a multiplier of 0 the alpha offset alone can still make the fill visible.
    return color[3] > 0 || color[7] > 0;
}

// Shapes that share a state stay in one batch. On a change the pending batch goes out before
// current_ is replaced, because flush binds the texture named there.
void GlGraphicsRenderer::use(const BatchState& state) {
    if (haveState_ && state == current_) return;
    flush();
    current_ = state;
    haveState_ = true;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    GLint filter = state.smooth ? GL_LINEAR : GL_NEAREST;
    GLint wrap = state.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Filter and wrap are stored in the texture object, so a texture last used with other settings
    // needs them set again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    applyBlend(state.blend);
}

namespace {

// Whether every point of the quad `inner` lies inside the parallelogram `outer` (corners in
// order around it), at least `margin` pixels from each of its edges: each pixel centre the
// rasteriser gives `inner` is then well inside `outer`, whose draw would cover it too.
bool holdsQuad(const double outerX[4], const double outerY[4], const float innerX[4], const float innerY[4], double margin) {
    // Twice the signed area by the shoelace sum; its sign tells which way round the corners run.
    // The square (0,0), (10,0), (10,10), (0,10) gives 200.
    double area = 0;
    for (int i = 0; i < 4; ++i) area += outerX[i] * outerY[(i + 1) % 4] - outerX[(i + 1) % 4] * outerY[i];
    // Refuses a shape collapsed to a line or point, and NaN corners too, as the negated test is
    // true for them.
    if (!(std::abs(area) > 1e-9)) return false;
    const double turn = area > 0 ? 1 : -1;
    for (int i = 0; i < 4; ++i) {
        const double ax = outerX[i], ay = outerY[i], ex = outerX[(i + 1) % 4] - ax, ey = outerY[(i + 1) % 4] - ay;
        const double length = std::hypot(ex, ey);
        // The cross product is the distance from the edge times the edge's length, so the margin
        // is scaled by the length instead of dividing. A point 0.05 inside an edge 10 long gives
        // 0.5, below 10 / 16 = 0.625, and fails.
        for (int k = 0; k < 4; ++k)
            if (!(turn * (ex * (innerY[k] - ay) - ey * (innerX[k] - ax)) >= margin * length)) return false;
    }
    return true;
}

}  // namespace

// Replaces an opaque rectangle that covers all it could paint on with a glClear, which spares the
// per-pixel drawing. Returns true when it did so; otherwise nothing was changed and the caller
// adds the quad as usual.
bool GlGraphicsRenderer::clearsInstead(const BatchState& state, const display::Affine& toDrawable, double x, double y, double width,
                                       double height, const float color[8]) {
    // What the fill program draws from the white texel: the colour plus its offset, clamped.
    float drawn[4];
    for (int i = 0; i < 4; ++i) drawn[i] = std::clamp(color[i] + color[4 + i], 0.f, 1.f);
    // A clear overwrites, which equals drawing only for full alpha under normal blending.
    if (drawn[3] < 1 || state.blend != display::BlendMode::NORMAL) return false;
    // A turned or skewed rectangle has no simple edges to compare with the box, so it can qualify
    // only through the kept quad.
    const bool turned = toDrawable.b != 0 || toDrawable.c != 0;
    if (turned && !haveKept_) return false;
    // glClear takes no notice of the stencil test and would paint the pixels the stencil hides.
    if (glIsEnabled(GL_STENCIL_TEST)) return false;
    // The pixels it would cover: the scissor box (rows counted from the bottom) or the drawable.
    GLint box[4] = {0, 0, drawableWidth_, drawableHeight_};
    // glClear does obey the scissor box, so covering that box is enough.
    if (glIsEnabled(GL_SCISSOR_TEST)) glGetIntegerv(GL_SCISSOR_BOX, box);
    bool covers = false;
    if (!turned) {
        // The minimum and maximum are needed because a negative scale swaps the edges.
        double left = std::min(toDrawable.mapX(x, y), toDrawable.mapX(x + width, y + height));
        double right = std::max(toDrawable.mapX(x, y), toDrawable.mapX(x + width, y + height));
        double top = std::min(toDrawable.mapY(x, y), toDrawable.mapY(x + width, y + height));
        double bottom = std::max(toDrawable.mapY(x, y), toDrawable.mapY(x + width, y + height));
        // Turns the box into rows counted from the top: on a drawable 600 high, a box at 100 with
        // height 200 spans rows 300 to 500.
        double boxTop = drawableHeight_ - (box[1] + box[3]), boxBottom = drawableHeight_ - box[1];
        covers = left <= box[0] && right >= box[0] + box[2] && top <= boxTop && bottom >= boxBottom;
    }
    // The second way to qualify: the box to be cleared lies within the kept box, and the kept quad
    // lies within the rectangle.
    if (!covers && haveKept_) {
        const int* kept = kept_.box;
        const bool inBox =
            box[0] >= kept[0] && box[1] >= kept[1] && box[0] + box[2] <= kept[0] + kept[2] && box[1] + box[3] <= kept[1] + kept[3];
        const double xs[4] = {x, x + width, x + width, x}, ys[4] = {y, y, y + height, y + height};
        double cornersX[4], cornersY[4];
        for (int i = 0; i < 4; ++i) cornersX[i] = toDrawable.mapX(xs[i], ys[i]), cornersY[i] = toDrawable.mapY(xs[i], ys[i]);
        // A sixteenth of a pixel: far more than the corners' rounding to floats and the
        // rasteriser's snapping to its grid move them.
        covers = inBox && holdsQuad(cornersX, cornersY, kept_.x, kept_.y, 1.0 / 16);
    }
    if (!covers) return false;
    // Pending shapes go out before the clear; left in the batch they would later be painted over
    // it.
    flush();
    glClearColor(drawn[0], drawn[1], drawn[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void GlGraphicsRenderer::applyBlend(display::BlendMode blend) {
    // Sources are premultiplied.
    switch (blend) {
        case display::BlendMode::ADD:
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case display::BlendMode::MULTIPLY:
            // Source × destination plus the destination's share under the transparent part, so a
            // fully transparent source leaves the destination as it was.
            glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case display::BlendMode::SCREEN:
            // s + d × (1 − s): two halves give 0.75, and the result never passes 1.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
            break;
        // Modes without a case of their own are drawn with normal blending.
        default:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

// Appends four corners to the batch, already mapped to drawable pixels and texture coordinates.
// Negative sizes are drawn mirrored, while a zero width or height adds nothing.
void GlGraphicsRenderer::addQuad(const display::Affine& toDrawable, const display::Affine& toTexture, double x, double y, double width,
                                 double height, const float color[8]) {
    if (width == 0 || height == 0) return;
    // Must run before the corners are pushed: it may fill in tints for the corners present so far,
    // and that count must not include the new ones.
    tintNext(color);
    // Corners top-left, top-right, bottom-right, bottom-left: one GL quad, or through the
    // batch's indices the two triangles (0 1 2) and (0 2 3).
    const double xs[4] = {x, x + width, x + width, x};
    const double ys[4] = {y, y, y + height, y + height};
    uint32_t first = static_cast<uint32_t>(corners_.size());
    for (int i = 0; i < 4; ++i)
        corners_.push_back({static_cast<float>(toDrawable.mapX(xs[i], ys[i])), static_cast<float>(toDrawable.mapY(xs[i], ys[i])),
                            static_cast<float>(toTexture.mapX(xs[i], ys[i])), static_cast<float>(toTexture.mapY(xs[i], ys[i]))});
    // Once tints are kept per corner, there must be exactly one for each corner.
    if (!tints_.empty()) tints_.insert(tints_.end(), 4, batchTint_);
    if (!quadsOnly_) indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Keeps a single tint for the batch as long as the shapes agree, and switches to one tint per
// corner at the first difference.
void GlGraphicsRenderer::tintNext(const float color[8]) {
    // One colour that needs clamping moves the whole batch to the full program, and nothing moves
    // it back until the batch is reset.
    if (batchModulates_ && !modulates(color)) batchModulates_ = false;
    Tint tint{color[0], color[1], color[2], color[3], color[4], color[5], color[6], color[7]};
    if (!haveBatchTint_) {
        batchTint_ = tint;
        haveBatchTint_ = true;
        return;
    }
    if (tint == batchTint_) return;
    // Gives the earlier corners the tint they shared. After two quads in one colour, a third in
    // another first writes 8 old tints, and addQuad then adds 4 new ones.
    if (tints_.empty()) tints_.assign(corners_.size(), batchTint_);
    batchTint_ = tint;  // from here on, the tint of the corners being added
}

// Writes out the indices that quads leave implicit, so that triangles can join the batch. It has
// to run before the first loose triangle corner is added, while the corner count is still a
// multiple of 4. The quad starting at corner 4 gets 4 5 6 and 4 6 7.
void GlGraphicsRenderer::endQuadsOnly() {
    if (!quadsOnly_) return;
    quadsOnly_ = false;
    indices_.clear();
    for (uint32_t first = 0; first < corners_.size(); first += 4)
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void GlGraphicsRenderer::addTriangles(const C::DrawTriangles& t, const display::Affine& toDrawable, const display::Affine& toTexture,
                                      const display::BitmapData* bitmap, const float color[8]) {
    display::TriangleUv uv(t);
    // Texture coordinates mean something only with a bitmap; a plain colour uses the mapped
    // position, and the white texture looks the same everywhere.
    bool haveUv = bitmap && uv.present;
    display::forEachTriangle(t, [&](const size_t(&idx)[3]) {
        double px[3], py[3], u[3], v[3];
        for (int j = 0; j < 3; ++j) {
            double lx = t.vertices[idx[j] * 2], ly = t.vertices[idx[j] * 2 + 1];
            px[j] = toDrawable.mapX(lx, ly);
            py[j] = toDrawable.mapY(lx, ly);
            u[j] = haveUv ? uv.u(t, idx[j]) : toTexture.mapX(lx, ly);
            v[j] = haveUv ? uv.v(t, idx[j]) : toTexture.mapY(lx, ly);
            // Drops this triangle alone, as the return leaves the callback for one triangle.
            if (!display::allFinite({px[j], py[j], u[j], v[j]})) return;
        }
        if (t.culling != display::TriangleCulling::NONE) {
            // Measured after the transform, so a mirroring transform flips which triangles are
            // dropped. (0,0), (1,0), (0,1) gives 1 and is dropped by POSITIVE; a result of 0 is
            // never culled.
            double cross = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
            if ((t.culling == display::TriangleCulling::POSITIVE && cross > 0) ||
                (t.culling == display::TriangleCulling::NEGATIVE && cross < 0))
                return;
        }
        // Placed after the culling checks, so triangles that are all dropped leave a quads-only
        // batch as it was.
        endQuadsOnly();
        tintNext(color);
        for (int j = 0; j < 3; ++j) {
            // The index is taken before the push, when the corner count equals the new corner's
            // position.
            indices_.push_back(static_cast<uint32_t>(corners_.size()));
            corners_.push_back({static_cast<float>(px[j]), static_cast<float>(py[j]), static_cast<float>(u[j]), static_cast<float>(v[j])});
            if (!tints_.empty()) tints_.push_back(batchTint_);
        }
    });
}

// Expects buffer_ to be bound as the array buffer, because the pointers set here are offsets into
// it. The tints must be empty or as many as the corners.
void GlGraphicsRenderer::uploadCorners(const std::vector<Corner>& corners, const std::vector<Tint>& tints) {
    // Corners first, then the tints when they vary; one tint for all is a constant attribute.
    size_t cornerBytes = corners.size() * sizeof(Corner), tintBytes = tints.size() * sizeof(Tint);
    if (tints.empty()) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cornerBytes), corners.data(), GL_STREAM_DRAW);
    } else {
        // Reserves room for both blocks at once; the two calls below fill it, the tints right
        // behind the corners.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cornerBytes + tintBytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(cornerBytes), corners.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(cornerBytes), static_cast<GLsizeiptr>(tintBytes), tints.data());
    }
    glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                          reinterpret_cast<const void*>(offsetof(Corner, x)));
    glVertexAttribPointer(static_cast<GLuint>(uvAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                          reinterpret_cast<const void*>(offsetof(Corner, u)));
    if (tints.empty()) {
        glDisableVertexAttribArray(static_cast<GLuint>(colorAttribute_));
        glDisableVertexAttribArray(static_cast<GLuint>(offsetAttribute_));
        // Reads four floats starting at the given field, so the multipliers and the offsets must
        // each lie side by side in Tint.
        glVertexAttrib4fv(static_cast<GLuint>(colorAttribute_), &batchTint_.r);
        glVertexAttrib4fv(static_cast<GLuint>(offsetAttribute_), &batchTint_.offsetR);
    } else {
        // An earlier batch with a single tint may have switched these arrays off.
        glEnableVertexAttribArray(static_cast<GLuint>(colorAttribute_));
        glEnableVertexAttribArray(static_cast<GLuint>(offsetAttribute_));
        glVertexAttribPointer(static_cast<GLuint>(colorAttribute_), 4, GL_FLOAT, GL_FALSE, sizeof(Tint),
                              reinterpret_cast<const void*>(cornerBytes + offsetof(Tint, r)));
        glVertexAttribPointer(static_cast<GLuint>(offsetAttribute_), 4, GL_FLOAT, GL_FALSE, sizeof(Tint),
                              reinterpret_cast<const void*>(cornerBytes + offsetof(Tint, offsetR)));
    }
}

// Sends the pending batch to GL and starts a new one. It takes one of four ways: corners written
// out in full, desktop quads, the shared quad indices, or the batch's own index list.
void GlGraphicsRenderer::flush() {
    if (corners_.empty()) {
        resetBatch();
        return;
    }
    // Switches programs only when the batch needs the other one; the uniforms of both are already
    // set.
    if (batchModulates_ != usingModulate_) {
        glUseProgram(batchModulates_ ? modulateProgram_ : program_);
        usingModulate_ = batchModulates_;
    }
    // The batch's own texture: preparing the next fill may have uploaded another picture since,
    // which binds that one (new, without its filter set yet, it would sample as black).
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, current_.texture);
    if (!wideIndices_) {
        // Without 32-bit indices every triangle's corners are written out in full.
        endQuadsOnly();
        expandedCorners_.clear();
        expandedTints_.clear();
        // A quad's 4 corners become 6 here, as the two corners its triangles share are repeated.
        for (uint32_t index : indices_) {
            expandedCorners_.push_back(corners_[index]);
            if (!tints_.empty()) expandedTints_.push_back(tints_[index]);
        }
        uploadCorners(expandedCorners_, expandedTints_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(expandedCorners_.size()));
        ++stats_.drawCalls;
        resetBatch();
        return;
    }
    uploadCorners(corners_, tints_);
    if (quadsOnly_ && drawsQuads_) {
        // Takes the corners four at a time, which is the order addQuad stores them in, so no
        // indices are needed.
        glDrawArrays(GlDriver::quadsPrimitive, 0, static_cast<GLsizei>(corners_.size()));
    } else if (quadsOnly_) {
        // Every batch of quads shares one index buffer of the quad pattern, grown as needed.
        size_t quads = corners_.size() / 4;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
        if (quadIndexCapacity_ < quads) {
            // At least doubles, so slowly growing batches do not rebuild the pattern each time:
            // with room for 100 quads, 101 make it 200. Smaller batches use just the front of it.
            size_t capacity = std::max<size_t>(quads, quadIndexCapacity_ * 2);
            std::vector<uint32_t> pattern;
            pattern.reserve(capacity * 6);
            for (uint32_t first = 0; first < capacity * 4; first += 4)
                pattern.insert(pattern.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint32_t)), pattern.data(),
                         GL_STATIC_DRAW);
            quadIndexCapacity_ = capacity;
        }
        // With an index buffer bound, the null pointer means offset 0 in that buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    } else {
        // With no index buffer bound, GL reads the indices from the given memory; otherwise the
        // pointer would be taken as an offset.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, indices_.data());
    }
    // Left bound, the buffer would change the meaning of index pointers in later draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ++stats_.drawCalls;
    resetBatch();
}

// Empties the lists and returns to the cheapest assumptions, quads only and no clamping, which the
// shapes added next may revoke. current_ and haveState_ stay, so further shapes with the same
// state need no new setup.
void GlGraphicsRenderer::resetBatch() {
    corners_.clear();
    tints_.clear();
    haveBatchTint_ = false;
    indices_.clear();
    quadsOnly_ = true;
    batchModulates_ = true;
}

}  // namespace platform::gl
