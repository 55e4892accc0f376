#include "platform/gl/GlStageRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "platform/gl/GlGraphicsRenderer.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlSoftwareGraphics.h"

namespace platform::gl {

namespace {

const char* stageVertexSource = R"(#version 100
attribute vec2 position;
attribute vec2 uv;
uniform vec4 view;  // pixels to clip space: scale x, scale y, offset x, offset y
varying vec2 v_uv;
void main() {
    v_uv = uv;
    gl_Position = vec4(position * view.xy + view.zw, 0.0, 1.0);
}
)";

const char* stageFragmentSource = R"(#version 100
precision mediump float;
uniform vec4 color;  // premultiplied
uniform bool textured;
uniform sampler2D image;
uniform bool adjusted;   // a colour transform applies to the texels
uniform vec4 multiplier;  // straight
uniform vec4 offset;      // straight, 0 … 1
varying vec2 v_uv;
void main() {
    if (!textured) {
        gl_FragColor = color;
        return;
    }
    vec4 texel = texture2D(image, v_uv);
    if (adjusted) {
        vec4 straight = texel.a > 0.0 ? vec4(texel.rgb / texel.a, texel.a) : vec4(0.0);
        vec4 changed = clamp(straight * multiplier + offset, 0.0, 1.0);
        texel = vec4(changed.rgb * changed.a, changed.a);
    }
    gl_FragColor = texel * color;
}
)";

// A picture's texels as they are, for a turned clip's content: a branch on a uniform costs the
// software rasteriser both sides at every pixel, so the copy has a program of its own.
const char* copyFragmentSource = R"(#version 100
precision mediump float;
uniform sampler2D image;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(image, v_uv);
}
)";

// Textures not drawn for this many frames are dropped: their source is probably gone.
constexpr std::uint64_t stageUnusedFrameLimit = 600;

}  // namespace

GlStageRenderer::GlStageRenderer() : software_(std::make_unique<GlSoftwareGraphics>()) {}

GlStageRenderer::~GlStageRenderer() {
    deleteTargets();
    deleteSavedPixels();
    graphics_.reset();
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
    if (copyProgram_) glDeleteProgram(copyProgram_);
}

bool GlStageRenderer::initialize(std::string* error) {
    // The position at location 0: a desktop context draws nothing while attribute 0 is no array.
    program_ = buildProgram(stageVertexSource, stageFragmentSource, "shader", error, {"position", "uv"});
    if (!program_) return false;
    positionAttribute_ = glGetAttribLocation(program_, "position");
    uvAttribute_ = glGetAttribLocation(program_, "uv");
    viewLocation_ = glGetUniformLocation(program_, "view");
    colorLocation_ = glGetUniformLocation(program_, "color");
    texturedLocation_ = glGetUniformLocation(program_, "textured");
    samplerLocation_ = glGetUniformLocation(program_, "image");
    adjustedLocation_ = glGetUniformLocation(program_, "adjusted");
    multiplierLocation_ = glGetUniformLocation(program_, "multiplier");
    offsetLocation_ = glGetUniformLocation(program_, "offset");
    // The same vertex stage and layout: a quad lands on the very pixels it does with program_.
    copyProgram_ = buildProgram(stageVertexSource, copyFragmentSource, "copy shader", error, {"position", "uv"});
    if (!copyProgram_) return false;
    copyViewLocation_ = glGetUniformLocation(copyProgram_, "view");
    copySamplerLocation_ = glGetUniformLocation(copyProgram_, "image");
    glGenBuffers(1, &buffer_);
    graphics_ = std::make_unique<GlGraphicsRenderer>();
    return graphics_->initialize(error);
}

void GlStageRenderer::beginFrame(int drawableWidth, int drawableHeight, double stageWidth, double stageHeight) {
    ++frame_;
    inFrame_ = true;
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
    scaleX_ = stageWidth > 0 ? drawableWidth_ / stageWidth : 1;
    scaleY_ = stageHeight > 0 ? drawableHeight_ / stageHeight : 1;
    // A frame that failed half-way may have left filter layers or turned clips open.
    for (auto& clip : clips_)
        if (clip.saved) clip.saved->inUse = false;
    if (!layers_.empty()) {
        for (auto& layer : layers_) releaseTarget(layer.target);
        layers_.clear();
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    }
    GLint bound = 0, stencilBits = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    screenFramebuffer_ = static_cast<unsigned>(bound);
    frameTargetHasStencil_ = stencilBits > 0;
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const float black[3] = {0, 0, 0};
    clearedTo(black);
    glDisable(GL_STENCIL_TEST);
    clips_.clear();
    stencilDepth_ = 0;
    bindState();
}

void GlStageRenderer::bindState() {
    glUseProgram(program_);
    // Window pixels (y down) to clip space (y up).
    glUniform4f(viewLocation_, static_cast<float>(2.0 / drawableWidth_), static_cast<float>(-2.0 / drawableHeight_), -1.f, 1.f);
    glUniform1i(samplerLocation_, 0);
    bindQuadLayout();
}

// The vertex layout only: it is shared by the copy program, which has uniforms of its own.
void GlStageRenderer::bindQuadLayout() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(uvAttribute_));
    glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(static_cast<GLuint>(uvAttribute_), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
}

void GlStageRenderer::endFrame() {
    inFrame_ = false;
    // Waits for the frame to be drawn, not only sent. A driver that draws on threads of its own
    // (the software one) may otherwise queue several frames, and each queued frame keeps what it
    // drew from (textures already deleted among them) until the driver reuses that frame's slot,
    // which may be never: which of them it kept depended on how far this thread ran ahead, and a
    // played song's peak moved by some 40 MiB from run to run. A window's swap on that driver
    // waits for the frame in any case; a headless run's frame time did not move.
    glFinish();
    if (frame_ % 60 == 0) {
        dropUnusedTextures();
        if (graphics_) graphics_->textures().dropUnused(frame_);
        software_->dropUnused(frame_);
    }
}

void GlStageRenderer::drawQuad(double x, double y, double width, double height, const float color[4], bool textured) {
    float vertices[16];
    quadVertices(x, y, width, height, vertices, false);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glUniform4fv(colorLocation_, 1, color);
    glUniform1i(texturedLocation_, textured ? 1 : 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlStageRenderer::quadVertices(double x, double y, double width, double height, float vertices[16], bool windowTexels) const {
    const double xs[4] = {x, x + width, x, x + width};
    const double ys[4] = {y, y, y + height, y + height};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        vertices[i * 4 + 0] = static_cast<float>(transform.mapX(xs[i], ys[i]) * scaleX_);
        vertices[i * 4 + 1] = static_cast<float>(transform.mapY(xs[i], ys[i]) * scaleY_);
        vertices[i * 4 + 2] = windowTexels ? vertices[i * 4 + 0] / static_cast<float>(drawableWidth_) : us[i];
        vertices[i * 4 + 3] = windowTexels ? 1.f - vertices[i * 4 + 1] / static_cast<float>(drawableHeight_) : vs[i];
    }
}

void GlStageRenderer::fillRect(double x, double y, double width, double height, std::uint32_t argb) {
    // The world colour transform on the straight colour, then the world alpha.
    double channel[4] = {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0};
    for (int i = 0; i < 4; ++i) channel[i] = std::clamp(channel[i] * color.multiplier[i] + color.offset[i] / 255.0, 0.0, 1.0);
    float a = static_cast<float>(channel[3] * std::clamp(alpha, 0.0, 1.0));
    if (a <= 0 || width == 0 || height == 0) return;
    float premultiplied[4] = {static_cast<float>(channel[0]) * a, static_cast<float>(channel[1]) * a, static_cast<float>(channel[2]) * a,
                              a};
    if (a >= 1 && stencilDepth_ == 0 && transform.b == 0 && transform.c == 0) {
        // An opaque rectangle over the whole drawable (the stage's background) is a clear,
        // which the scissor limits as it would the quad, without reading what is under it.
        double left = std::min(transform.mapX(x, y), transform.mapX(x + width, y + height)) * scaleX_;
        double right = std::max(transform.mapX(x, y), transform.mapX(x + width, y + height)) * scaleX_;
        double top = std::min(transform.mapY(x, y), transform.mapY(x + width, y + height)) * scaleY_;
        double bottom = std::max(transform.mapY(x, y), transform.mapY(x + width, y + height)) * scaleY_;
        if (left <= 0 && top <= 0 && right >= drawableWidth_ && bottom >= drawableHeight_) {
            glClearColor(premultiplied[0], premultiplied[1], premultiplied[2], 1);
            glClear(GL_COLOR_BUFFER_BIT);
            if (layers_.empty() && !glIsEnabled(GL_SCISSOR_TEST))
                clearedTo(premultiplied);
            else
                frameUniform_ = false;  // a clear of part of the frame
            return;
        }
    }
    frameUniform_ = false;
    drawQuad(x, y, width, height, premultiplied, false);
}

void GlStageRenderer::clearedTo(const float channels[3]) {
    // Only channels that are whole bytes: any driver writes those, and reads them back, exactly.
    frameUniform_ = true;
    for (int i = 0; i < 3; ++i) {
        const float byte = channels[i] * 255.f;
        if (!(std::abs(byte - std::round(byte)) < 1e-3f)) frameUniform_ = false;
        uniformColor_[i] = static_cast<std::uint8_t>(std::clamp(std::lround(byte), 0L, 255L));
    }
    uniformColor_[3] = 255;
}

void GlStageRenderer::drawImage(const render::ImageView& image, bool smoothing) {
    frameUniform_ = false;
    if (!image.pixels || image.width <= 0 || image.height <= 0) return;
    float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    if (a <= 0) return;
    Texture& texture = textures_[image.key ? image.key : image.pixels];
    bool fresh = texture.id == 0;
    if (fresh) glGenTextures(1, &texture.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    if (fresh || texture.version != image.version || texture.width != image.width || texture.height != image.height) {
        // Straight or premultiplied 0xAARRGGBB words to premultiplied RGBA bytes.
        upload_.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
        int stride = image.strideBytes > 0 ? image.strideBytes : image.width * 4;
        for (int row = 0; row < image.height; ++row) {
            auto* source = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(image.pixels) +
                                                                  static_cast<size_t>(row) * static_cast<size_t>(stride));
            std::uint8_t* out = upload_.data() + static_cast<size_t>(row) * static_cast<size_t>(image.width) * 4;
            for (int column = 0; column < image.width; ++column) {
                std::uint32_t p = source[column];
                unsigned pa = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (!image.premultiplied) {
                    r = (r * pa + 127) / 255;
                    g = (g * pa + 127) / 255;
                    b = (b * pa + 127) / 255;
                }
                out[column * 4 + 0] = static_cast<std::uint8_t>(r);
                out[column * 4 + 1] = static_cast<std::uint8_t>(g);
                out[column * 4 + 2] = static_cast<std::uint8_t>(b);
                out[column * 4 + 3] = static_cast<std::uint8_t>(pa);
            }
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, upload_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture.version = image.version;
        texture.width = image.width;
        texture.height = image.height;
    }
    GLint filter = smoothing ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    texture.lastUsedFrame = frame_;
    bool adjusted = !color.isIdentity();
    glUniform1i(adjustedLocation_, adjusted ? 1 : 0);
    if (adjusted) {
        float multiplier[4], offset[4];
        for (int i = 0; i < 4; ++i) {
            multiplier[i] = static_cast<float>(color.multiplier[i]);
            offset[i] = static_cast<float>(color.offset[i] / 255.0);
        }
        glUniform4fv(multiplierLocation_, 1, multiplier);
        glUniform4fv(offsetLocation_, 1, offset);
    }
    float modulate[4] = {a, a, a, a};
    drawQuad(0, 0, image.width, image.height, modulate, true);
}

bool GlStageRenderer::drawGraphics(display::Graphics& graphics) {
    frameUniform_ = false;
    if (!graphics_) return false;
    display::Affine toDrawable = display::Affine{scaleX_, 0, 0, scaleY_, 0, 0} * transform;
    if (GlSoftwareGraphics::needsSoftware(graphics)) {
        double x = 0, y = 0;
        if (auto* image = software_->imageFor(graphics, x, y, frame_))
            graphics_->drawBitmap(*image, x, y, toDrawable, alpha, drawableWidth_, drawableHeight_, frame_, color);
    } else {
        graphics_->setKeptQuad(keptQuad());
        graphics_->draw(graphics, toDrawable, alpha, drawableWidth_, drawableHeight_, frame_, color);
    }
    bindState();
    return true;
}

const GlRenderStats& GlStageRenderer::graphicsStats() const {
    static const GlRenderStats none;
    return graphics_ ? graphics_->stats() : none;
}

void GlStageRenderer::forgetImage(const void* key) {
    if (graphics_) graphics_->textures().forget(key);
    auto found = textures_.find(key);
    if (found == textures_.end()) return;
    glDeleteTextures(1, &found->second.id);
    textures_.erase(found);
}

void GlStageRenderer::takePicture(const display::BitmapData& bitmap) {
    if (!graphics_ || inFrame_ || !makeCurrent || !makeCurrent()) return;
    graphics_->textures().takeAhead(bitmap, frame_);
}

void GlStageRenderer::dropGoneImages() {
    // The pictures drawn in software from vector graphics that are gone, then the textures of
    // bitmaps that are gone (which needs this renderer's context).
    software_->dropUnused(frame_);
    if (!graphics_ || inFrame_ || !makeCurrent || !makeCurrent()) return;
    graphics_->textures().dropOrphans();
    cycleDriverFrames();
}

void GlStageRenderer::cycleDriverFrames() {
    // A driver that draws on threads of its own (the software one) keeps its last few frames'
    // command lists, each holding every texture it drew from, deleted ones included, until it
    // takes that frame's slot for a new frame; and the textures of the last draw stay bound
    // inside it until the next draw binds others. Between screens no frame is drawn before the
    // next screen loads, so the textures just deleted (a stage's, over 100 MiB) stood under its
    // load. One draw from the white texture and a few clears into a one-pixel framebuffer,
    // waiting each time, make it let go of them (some 7–10 ms at a switch).
    constexpr int clears = 16;
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    {
        GlFramebuffer scratch;
        if (scratch.create(1, 1)) {
            glDisable(GL_SCISSOR_TEST);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, graphics_->textures().white());
            bindState();
            const float clear[4] = {0, 0, 0, 0};
            drawQuad(0, 0, 1, 1, clear, true);
            glBindTexture(GL_TEXTURE_2D, 0);
            for (int i = 0; i < clears; ++i) {
                glClear(GL_COLOR_BUFFER_BIT);
                glFinish();
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
    }
    if (scissored) glEnable(GL_SCISSOR_TEST);
}

void GlStageRenderer::dropUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame > stageUnusedFrameLimit) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlStageRenderer::setClip(const std::optional<render::ClipRect>& clip) {
    // Whole drawable pixels whose centres lie inside; GL counts rows from the bottom.
    int left = 0, right = drawableWidth_, top = 0, bottom = drawableHeight_;
    if (clip) {
        left = static_cast<int>(std::lround(clip->x * scaleX_));
        right = static_cast<int>(std::lround((clip->x + clip->width) * scaleX_));
        top = static_cast<int>(std::lround(clip->y * scaleY_));
        bottom = static_cast<int>(std::lround((clip->y + clip->height) * scaleY_));
    }
    // Inside a turned clip drawn straight onto the frame, never past the pixels it saved.
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
        if (it->saved) {
            left = std::max(left, it->box[0]), right = std::min(right, it->box[0] + it->box[2]);
            top = std::max(top, drawableHeight_ - it->box[1] - it->box[3]), bottom = std::min(bottom, drawableHeight_ - it->box[1]);
            break;
        }
    // A clip that holds the whole drawable cuts nothing: the test stays off, as the software
    // rasteriser sets up every primitive of a draw more cheaply without one (a full-screen
    // camera's clip is the usual case).
    if (left <= 0 && top <= 0 && right >= drawableWidth_ && bottom >= drawableHeight_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, drawableHeight_ - bottom, std::max(0, right - left), std::max(0, bottom - top));
}

void GlStageRenderer::drawStencilQuad(const StencilClip& clip) {
    display::Affine saved = transform;
    transform = clip.toWindow;
    const float color[4] = {0, 0, 0, 0};
    drawQuad(clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height, color, false);
    transform = saved;
}

GlStageRenderer::SavedPixels* GlStageRenderer::takeSavedPixels() {
    SavedPixels* saved = nullptr;
    // One not drawn from yet in this frame, made if need be up to four: writing a texture the
    // frame still draws from makes the software rasteriser finish the frame so far first.
    for (auto& candidate : savedPixels_)
        if (!candidate->inUse && candidate->width == drawableWidth_ && candidate->height == drawableHeight_ &&
            (!saved || saved->usedFrame == frame_))
            saved = candidate.get();
    if (saved && saved->usedFrame == frame_ && savedPixels_.size() < 4) saved = nullptr;
    glActiveTexture(GL_TEXTURE0);
    if (!saved) {
        std::erase_if(savedPixels_, [&](const auto& old) {
            if (old->inUse || (old->width == drawableWidth_ && old->height == drawableHeight_)) return false;
            glDeleteTextures(1, &old->texture);
            return true;
        });
        auto made = std::make_unique<SavedPixels>();
        glGenTextures(1, &made->texture);
        if (!made->texture) return nullptr;
        glBindTexture(GL_TEXTURE_2D, made->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, drawableWidth_, drawableHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        made->width = drawableWidth_, made->height = drawableHeight_;
        savedPixels_.push_back(std::move(made));
        saved = savedPixels_.back().get();
    }
    saved->inUse = true;
    saved->usedFrame = frame_;
    return saved;
}

// Triangles covering the rectangle `bounds` (left, top, right, bottom, holding the quad) less
// the quad `corners` (a parallelogram in drawing order around it), into `out`; answers how many
// points. Each of the quad's edges is a whole edge of one triangle, with the very same end
// points, and neighbouring triangles share whole edges too: the rasteriser's fill rule then
// gives each pixel to exactly one of them or to the quad, as it does between the quad's own
// two triangles. The ring is cut along the rays from the quad's centre through its corners:
// each piece is convex (the rectangle, the angle between two rays and the outer side of an
// edge, intersected) and is drawn as a fan from the edge's first corner. `pieces` takes how
// many pieces there are, and `pieceBounds` each one's box (left, top, right, bottom).
int GlStageRenderer::triangulateOutside(const WindowPoint corners[4], const double bounds[4], WindowPoint out[48], int& pieces,
                                        double pieceBounds[4][4]) {
    const double gx = (double(corners[0].x) + corners[1].x + corners[2].x + corners[3].x) / 4;
    const double gy = (double(corners[0].y) + corners[1].y + corners[2].y + corners[3].y) / 4;
    auto cross = [&](double ax, double ay, double bx, double by) { return (ax - gx) * (by - gy) - (ay - gy) * (bx - gx); };
    double area = 0;
    for (int i = 0; i < 4; ++i) area += cross(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
    int count = 0;
    auto add = [&](WindowPoint a, WindowPoint b, WindowPoint c) { out[count++] = a, out[count++] = b, out[count++] = c; };
    const WindowPoint box[4] = {{float(bounds[0]), float(bounds[1])},
                                {float(bounds[2]), float(bounds[1])},
                                {float(bounds[2]), float(bounds[3])},
                                {float(bounds[0]), float(bounds[3])}};
    if (!(std::abs(area) > 1e-6)) {
        // A quad without area lets nothing through.
        add(box[0], box[1], box[2]);
        add(box[0], box[2], box[3]);
        pieces = 1;
        std::copy_n(bounds, 4, pieceBounds[0]);
        return count;
    }
    const double turn = area > 0 ? 1 : -1;
    // Where the ray from the centre through each corner leaves the rectangle.
    WindowPoint exits[4];
    for (int i = 0; i < 4; ++i) {
        const double dx = corners[i].x - gx, dy = corners[i].y - gy;
        double t = INFINITY;
        if (dx > 0) t = std::min(t, (bounds[2] - gx) / dx);
        if (dx < 0) t = std::min(t, (bounds[0] - gx) / dx);
        if (dy > 0) t = std::min(t, (bounds[3] - gy) / dy);
        if (dy < 0) t = std::min(t, (bounds[1] - gy) / dy);
        exits[i] = {float(gx + dx * t), float(gy + dy * t)};
    }
    pieces = 4;
    for (int i = 0; i < 4; ++i) {
        const int first = count;
        const WindowPoint from = corners[i], to = corners[(i + 1) % 4];
        // The rectangle's corners between the two rays, in the quad's turning order.
        WindowPoint between[4];
        int inside = 0;
        for (const auto& c : box)
            if (turn * cross(from.x, from.y, c.x, c.y) > 0 && turn * cross(c.x, c.y, to.x, to.y) >= 0) between[inside++] = c;
        for (int k = 1; k < inside; ++k)
            for (int j = k; j > 0 && turn * cross(between[j].x, between[j].y, between[j - 1].x, between[j - 1].y) > 0; --j)
                std::swap(between[j], between[j - 1]);
        WindowPoint last = exits[i];
        for (int k = 0; k < inside; ++k) add(from, last, between[k]), last = between[k];
        add(from, last, exits[(i + 1) % 4]);
        add(from, exits[(i + 1) % 4], to);
        double* piece = pieceBounds[i];
        piece[0] = piece[1] = INFINITY, piece[2] = piece[3] = -INFINITY;
        for (int k = first; k < count; ++k) {
            piece[0] = std::min(piece[0], double(out[k].x)), piece[1] = std::min(piece[1], double(out[k].y));
            piece[2] = std::max(piece[2], double(out[k].x)), piece[3] = std::max(piece[3], double(out[k].y));
        }
    }
    return count;
}

int GlStageRenderer::outsideTriangles(const StencilClip& clip, WindowPoint points[48], int& pieces, int pieceBoxes[4][4],
                                      GlGraphicsRenderer::KeptQuad* kept) {
    // The quad's corners exactly as drawStencilQuad sends them, around the quad.
    display::Affine saved = transform;
    transform = clip.toWindow;
    float quad[16];
    quadVertices(clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height, quad, false);
    transform = saved;
    const WindowPoint corners[4] = {{quad[0], quad[1]}, {quad[4], quad[5]}, {quad[12], quad[13]}, {quad[8], quad[9]}};
    if (kept) {
        for (int i = 0; i < 4; ++i) kept->x[i] = corners[i].x, kept->y[i] = corners[i].y;
        std::copy_n(clip.box, 4, kept->box);
    }
    // A rectangle a pixel wider than the box and the quad on each side (rows from the top).
    const double top = drawableHeight_ - clip.box[1] - clip.box[3], bottom = drawableHeight_ - clip.box[1];
    double bounds[4] = {double(clip.box[0]), top, double(clip.box[0] + clip.box[2]), bottom};
    for (const auto& c : corners) {
        bounds[0] = std::min(bounds[0], double(c.x)), bounds[1] = std::min(bounds[1], double(c.y));
        bounds[2] = std::max(bounds[2], double(c.x)), bounds[3] = std::max(bounds[3], double(c.y));
    }
    bounds[0] = std::floor(bounds[0]) - 1, bounds[1] = std::floor(bounds[1]) - 1;
    bounds[2] = std::ceil(bounds[2]) + 1, bounds[3] = std::ceil(bounds[3]) + 1;
    double pieceBounds[4][4];
    const int count = triangulateOutside(corners, bounds, points, pieces, pieceBounds);
    // A triangle covers no pixel outside its own bounding box: the pixels of each piece, cut to
    // the clip's box, as GL's boxes (rows from the bottom).
    for (int i = 0; i < pieces; ++i) {
        const double* b = pieceBounds[i];
        const int left = std::max(clip.box[0], int(std::floor(b[0]))), right = std::min(clip.box[0] + clip.box[2], int(std::ceil(b[2])));
        const int up = std::max(int(top), int(std::floor(b[1]))), down = std::min(int(bottom), int(std::ceil(b[3])));
        pieceBoxes[i][0] = left, pieceBoxes[i][1] = drawableHeight_ - down;
        pieceBoxes[i][2] = std::max(0, right - left), pieceBoxes[i][3] = std::max(0, down - up);
    }
    return count;
}

const GlGraphicsRenderer::KeptQuad* GlStageRenderer::keptQuad() const {
    // A filter layer draws on a picture of its own, which no pop puts pixels back on.
    if (!layers_.empty()) return nullptr;
    for (auto clip = clips_.rbegin(); clip != clips_.rend(); ++clip)
        if (clip->saved) return &clip->kept;
    return nullptr;
}

void GlStageRenderer::saveOutside(StencilClip& clip) {
    clip.saved = takeSavedPixels();
    if (!clip.saved) return;
    SavedPixels& saved = *clip.saved;
    WindowPoint points[48];
    saved.points = outsideTriangles(clip, points, saved.pieces, saved.boxes, &clip.kept);
    const float w = static_cast<float>(drawableWidth_), h = static_cast<float>(drawableHeight_);
    for (int i = 0; i < saved.points; ++i) {
        saved.vertices[i * 4 + 0] = points[i].x;
        saved.vertices[i * 4 + 1] = points[i].y;
        saved.vertices[i * 4 + 2] = points[i].x / w;
        saved.vertices[i * 4 + 3] = 1.f - points[i].y / h;
    }
    // Read back rather than copied on the driver's side: a copy into a texture is a draw on
    // another target for the software rasteriser, where a read is the flush alone. A frame
    // holding one colour yet (the first camera's clip) is not read at all.
    saved.pixels.resize(saved.eachBox([](const int*, size_t) {}));
    if (frameUniform_) {
        for (size_t i = 0; i < saved.pixels.size(); i += 4) std::copy_n(uniformColor_, 4, saved.pixels.data() + i);
        return;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    saved.eachBox([&](const int* box, size_t at) {
        glReadPixels(box[0], box[1], box[2], box[3], GL_RGBA, GL_UNSIGNED_BYTE, saved.pixels.data() + at);
    });
}

void GlStageRenderer::deleteSavedPixels() {
    for (auto& saved : savedPixels_) glDeleteTextures(1, &saved->texture);
    savedPixels_.clear();
}

void GlStageRenderer::restoreOutside(const StencilClip& clip) {
    clip.saved->inUse = false;
    if (clip.box[2] <= 0 || clip.box[3] <= 0) return;
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST), blend = glIsEnabled(GL_BLEND);
    GLint scissorBox[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    // The content reached no pixel outside the box; inside it, those outside the quad take
    // their saved values back: the pixels a stencil would have kept the content off.
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.box[0], clip.box[1], clip.box[2], clip.box[3]);
    glDisable(GL_BLEND);
    // Each pixel to its own texel (rows bottom up in both), so the copy is read back in place.
    const SavedPixels& kept = *clip.saved;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, kept.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    kept.eachBox([&](const int* box, size_t at) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, box[0], box[1], box[2], box[3], GL_RGBA, GL_UNSIGNED_BYTE, kept.pixels.data() + at);
    });
    glUseProgram(copyProgram_);
    glUniform4f(copyViewLocation_, 2.f / static_cast<float>(drawableWidth_), -2.f / static_cast<float>(drawableHeight_), -1.f, 1.f);
    glUniform1i(copySamplerLocation_, 0);
    bindQuadLayout();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kept.points * 4 * sizeof(float)), kept.vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, kept.points);
    glUseProgram(program_);
    if (blend) glEnable(GL_BLEND);
    if (scissor)
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    else
        glDisable(GL_SCISSOR_TEST);
}

void GlStageRenderer::pushClip(const display::Affine& toWindow, const render::ClipRect& rect) {
    StencilClip clip;
    clip.toWindow = toWindow;
    clip.rect = rect;
    clip.stenciled = toWindow.b != 0 || toWindow.c != 0;
    if (clip.stenciled && layers_.empty() && !frameTargetHasStencil_) {
        // No stencil where the frame is drawn, and a stencil plane would keep the software
        // rasteriser off its fast path for every draw on it. The content is drawn unclipped,
        // straight onto the frame, and the pop puts back the pixels outside the clip's quad
        // from a copy of what the content may reach (the scissor's box, which setClip keeps
        // it inside): the pixels the stencil's quad would have let through change, exactly.
        clip.stenciled = false;
        int* box = clip.box;
        box[2] = drawableWidth_, box[3] = drawableHeight_;
        if (glIsEnabled(GL_SCISSOR_TEST)) {
            // Cut to the drawable: the scissor may reach past it, a read or upload may not.
            GLint scissorBox[4] = {};
            glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
            box[0] = std::clamp(scissorBox[0], 0, drawableWidth_), box[1] = std::clamp(scissorBox[1], 0, drawableHeight_);
            box[2] = std::clamp(scissorBox[0] + scissorBox[2], 0, drawableWidth_) - box[0];
            box[3] = std::clamp(scissorBox[1] + scissorBox[3], 0, drawableHeight_) - box[1];
        }
        saveOutside(clip);
        clips_.push_back(clip);
        return;
    }
    if (clip.stenciled) {
        // Pixels inside every enclosing clip and this one go one level deeper.
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        drawStencilQuad(clip);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        ++stencilDepth_;
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    clips_.push_back(clip);
}

void GlStageRenderer::popClip() {
    if (clips_.empty()) return;
    StencilClip clip = clips_.back();
    clips_.pop_back();
    if (clip.saved) restoreOutside(clip);
    if (!clip.stenciled) return;
    // Undo exactly the pixels this clip raised; a nested object's scissor must not cut that short.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    drawStencilQuad(clip);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    --stencilDepth_;
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (stencilDepth_ == 0) glDisable(GL_STENCIL_TEST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

std::vector<std::uint8_t> GlStageRenderer::readPixels(int& width, int& height) {
    width = drawableWidth_;
    height = drawableHeight_;
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes,
                    topDown.data() + static_cast<size_t>(row) * rowBytes);
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

}  // namespace platform::gl
