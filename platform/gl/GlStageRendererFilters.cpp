// Filter passes of the stage renderer: an object with filters is drawn into an off-screen
// picture, each shader filter then runs over the picture of the one before, and the last one
// draws onto the target below, inside that target's clips.
#include <GLES2/gl2.h>

#include "platform/display/GraphicsShader.h"
#include "platform/display/ShaderFillState.h"
#include "platform/filters/ShaderFilter.h"
#include "platform/gl/GlGraphicsRenderer.h"
#include "platform/gl/GlStageRenderer.h"

namespace platform::gl {

// Hands out an off-screen picture of the current drawable size, reusing a free one where it can.
// It comes back marked in use, bound for drawing and cleared to transparent with a zero stencil;
// null means that a new picture could not be created.
GlStageRenderer::OffscreenTarget* GlStageRenderer::acquireTarget() {
    OffscreenTarget* target = nullptr;
    for (auto& candidate : targets_) {
        if (!candidate->inUse && candidate->picture.hasSize(drawableWidth_, drawableHeight_)) {
            target = candidate.get();
            break;
        }
    }
    if (!target) {
        // Targets of an older drawable size will not be used again.
        std::erase_if(targets_, [&](const auto& old) { return !old->inUse && !old->picture.hasSize(drawableWidth_, drawableHeight_); });
        auto made = std::make_unique<OffscreenTarget>();
        if (!made->picture.create(drawableWidth_, drawableHeight_)) return nullptr;
        // The vector owns the targets through unique_ptr, so the raw pointers held in layers_ stay
        // valid when it grows.
        targets_.push_back(std::move(made));
        target = targets_.back().get();
    }
    target->inUse = true;
    target->picture.bind();
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // glClear obeys the scissor box: with the test left on, a reused picture would keep old pixels
    // outside the box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return target;
}

void GlStageRenderer::releaseTarget(OffscreenTarget* target) {
    if (target) target->inUse = false;
}

void GlStageRenderer::deleteTargets() { targets_.clear(); }

// Copies a drawable-sized texture over the whole bound target, with whatever blending, scissor and
// stencil state the caller has set. The two flags tell whether each side keeps its top row first.
void GlStageRenderer::drawPicture(unsigned texture, bool sourceTopDown, bool targetTopDown) {
    float w = static_cast<float>(drawableWidth_), h = static_cast<float>(drawableHeight_);
    // GL framebuffers keep the bottom row first, so for such a source the y = 0 edge reads v = 1
    // and the y = h edge reads v = 0; a top-down source swaps them.
    const float top = sourceTopDown ? 0.f : 1.f, bottom = 1.f - top;
    const float vertices[16] = {0, 0, 0, top, w, 0, 1, top, 0, h, 0, bottom, w, h, 1, bottom};
    glUseProgram(program_);
    // Scale, then offset: with h = 600 the first form takes y 0 to -1 and 600 to 1, putting the
    // top row first in the target; the second takes 0 to 1 and 600 to -1.
    if (targetTopDown)
        glUniform4f(viewLocation_, 2.f / w, 2.f / h, -1.f, -1.f);
    else
        glUniform4f(viewLocation_, 2.f / w, -2.f / h, -1.f, 1.f);
    const float white[4] = {1, 1, 1, 1};
    glUniform4fv(colorLocation_, 1, white);
    glUniform1i(texturedLocation_, 1);
    glUniform1i(adjustedLocation_, 0);
    glUniform1i(samplerLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(uvAttribute_));
    glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(static_cast<GLuint>(uvAttribute_), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Sets the clip test that stencilDepth_ stands for: pixels pass only where the stencil equals the
// depth, and the mask itself is left unchanged. Depth 0 means no clip.
void GlStageRenderer::restoreStencil() {
    if (stencilDepth_ > 0) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

// Sends the drawing that follows into a new picture until endFilterLayer. On false no layer was
// pushed, so calling endFilterLayer anyway would close an enclosing layer.
bool GlStageRenderer::beginFilterLayer() {
    frameUniform_ = false;
    if (!program_) return false;
    OffscreenTarget* target = acquireTarget();
    if (!target) return false;
    // The outer clip depth is kept for endFilterLayer. The new picture's stencil is all 0, so
    // testing it against an outer depth of 2, say, would reject every pixel.
    layers_.push_back({target, stencilDepth_});
    stencilDepth_ = 0;
    restoreStencil();
    return true;
}

void GlStageRenderer::endFilterLayer(const std::vector<rt::Ref<filters::BitmapFilter>>& filters) {
    if (layers_.empty()) return;
    FilterLayer layer = layers_.back();
    layers_.pop_back();
    // The layer is already popped, so the back of layers_ is now the enclosing one: a nested
    // result lands in the outer layer's picture, and only the outermost reaches the screen.
    unsigned below = layers_.empty() ? screenFramebuffer_ : layers_.back().target->picture.framebuffer();

    // The filters' shaders as they are now; a shader without sources passes the picture through.
    std::vector<rt::Ref<display::ShaderFillState>> passes;
    for (const auto& filter : filters) {
        auto shaderFilter = std::dynamic_pointer_cast<filters::ShaderFilter>(filter);
        if (!shaderFilter || !shaderFilter->shader) continue;
        auto pass = rt::make<display::ShaderFillState>(*shaderFilter->shader);
        if (pass->vertexSource.empty()) pass->vertexSource = display::GraphicsShader::defaultVertexSource();
        if (pass->fragmentSource.empty()) pass->fragmentSource = display::GraphicsShader::defaultFragmentSource();
        // Computed after the defaults are filled in, so the id belongs to the sources that will
        // really run.
        pass->sourceId = display::ShaderFillState::sourceIdOf(pass->vertexSource, pass->fragmentSource);
        passes.push_back(pass);
    }

    // The scissor and stencil describe clips of the target below. They are lifted while the
    // off-screen passes run, which must cover the whole picture, and put back for the last draw.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint scissorBox[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);

    // Shaders read their picture top row first, so the picture is turned the right way up once.
    OffscreenTarget* current = layer.target;
    bool topDown = false;
    GlShaderFillDrawer* shaders = graphics_ ? &graphics_->shaderDrawer() : nullptr;
    if (!passes.empty() && shaders) {
        // The layer's picture is still in use here, so this is a different one; a texture must not
        // be read while it is being drawn into.
        if (OffscreenTarget* upright = acquireTarget()) {
            glDisable(GL_BLEND);
            drawPicture(current->picture.texture(), false, true);
            releaseTarget(current);
            current = upright;
            topDown = true;
            GlShaderFillDrawer::Target into;
            // Turns y into height - y, so at height 600 row 0 goes to 600. Each pass thus leaves
            // its result top row first, as the next one expects.
            into.toDrawable = display::Affine{1, 0, 0, -1, 0, static_cast<double>(drawableHeight_)};
            into.drawableWidth = drawableWidth_;
            into.drawableHeight = drawableHeight_;
            into.frame = frame_;
            // Runs all passes but the last: of three, 0 and 1 run here and 2 draws onto the target
            // below. If no picture can be had, the remaining middle passes are dropped.
            for (size_t i = 0; i + 1 < passes.size(); ++i) {
                OffscreenTarget* next = acquireTarget();
                if (!next) break;
                glDisable(GL_BLEND);
                if (shaders->drawTexture(*passes[i], current->picture.texture(), drawableWidth_, drawableHeight_, into)) {
                    releaseTarget(current);
                    current = next;
                } else {
                    releaseTarget(next);  // a shader that cannot draw is skipped
                }
            }
        } else {
            // Without an upright picture no shader runs, and the layer is drawn unfiltered by
            // drawPicture.
            passes.clear();
        }
    }

    // The last pass draws onto the target below, inside its clips, blending as usual.
    glBindFramebuffer(GL_FRAMEBUFFER, below);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    stencilDepth_ = layer.stencilDepth;
    restoreStencil();
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool drawn = false;
    if (!passes.empty() && shaders) {
        GlShaderFillDrawer::Target onto;
        onto.drawableWidth = drawableWidth_;
        onto.drawableHeight = drawableHeight_;
        onto.frame = frame_;
        drawn = shaders->drawTexture(*passes.back(), current->picture.texture(), drawableWidth_, drawableHeight_, onto);
    }
    // Reached with no passes, no shader drawer or a last shader that cannot draw: the latest
    // picture is shown as it is, and topDown tells which way up it is stored.
    if (!drawn) drawPicture(current->picture.texture(), topDown, false);
    releaseTarget(current);
    bindState();
}

}  // namespace platform::gl
