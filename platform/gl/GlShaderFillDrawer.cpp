#include "platform/gl/GlShaderFillDrawer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/ShaderFillState.h"

namespace platform::gl {

namespace {

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

GlShaderFillDrawer::~GlShaderFillDrawer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlShaderFillDrawer::drawQuads(const display::ShaderFillState& shader, const display::BitmapData* bitmap,
                                   const display::GraphicsCommand::DrawQuads& q, const Target& target) {
    corners_.clear();
    double bw = bitmap && bitmap->get_width() > 0 ? bitmap->get_width() : 1;
    double bh = bitmap && bitmap->get_height() > 0 ? bitmap->get_height() : 1;
    size_t quads = q.indices.empty() ? q.rects.size() / 4 : q.indices.size();
    bool full = q.transforms.size() >= quads * 6;
    // Each quad reads four entries of a per-vertex array: its corners top-left, top-right,
    // bottom-left, bottom-right; two triangles share the diagonal.
    static const int order[6] = {0, 1, 2, 1, 3, 2};
    for (size_t k = 0; k < quads; ++k) {
        long r = q.indices.empty() ? static_cast<long>(k) : q.indices[k];
        if (r < 0 || static_cast<size_t>(r) * 4 + 3 >= q.rects.size()) continue;
        double rx = q.rects[r * 4], ry = q.rects[r * 4 + 1], rw = q.rects[r * 4 + 2], rh = q.rects[r * 4 + 3];
        display::Affine m;
        if (full) m = {q.transforms[k * 6], q.transforms[k * 6 + 1], q.transforms[k * 6 + 2], q.transforms[k * 6 + 3], q.transforms[k * 6 + 4], q.transforms[k * 6 + 5]};
        else if (q.transforms.size() >= (k + 1) * 2) m = {1, 0, 0, 1, q.transforms[k * 2], q.transforms[k * 2 + 1]};
        if (!finite({rx, ry, rw, rh, m.a, m.b, m.c, m.d, m.tx, m.ty})) continue;
        for (int corner : order) {
            double cx = (corner & 1) ? rw : 0, cy = (corner & 2) ? rh : 0;
            corners_.push_back({m.mapX(cx, cy), m.mapY(cx, cy), (rx + cx) / bw, (ry + cy) / bh, k * 4 + static_cast<size_t>(corner)});
        }
    }
    return draw(shader, bitmap, target);
}

bool GlShaderFillDrawer::drawTriangles(const display::ShaderFillState& shader, const display::BitmapData* bitmap,
                                       const display::GraphicsCommand::DrawTriangles& t, const Target& target) {
    corners_.clear();
    size_t vertexCount = t.vertices.size() / 2;
    size_t triangles = t.indices.empty() ? vertexCount / 3 : t.indices.size() / 3;
    size_t uvStride = t.uvtData.size() >= vertexCount * 3 && vertexCount > 0 ? 3 : 2;
    bool haveUv = vertexCount > 0 && t.uvtData.size() >= vertexCount * uvStride;
    for (size_t k = 0; k < triangles; ++k) {
        size_t idx[3];
        bool ok = true;
        for (int j = 0; j < 3; ++j) {
            long i = t.indices.empty() ? static_cast<long>(k * 3 + j) : t.indices[k * 3 + j];
            if (i < 0 || static_cast<size_t>(i) >= vertexCount) ok = false;
            idx[j] = static_cast<size_t>(std::max(0L, i));
        }
        if (!ok) continue;
        for (int j = 0; j < 3; ++j) {
            double x = t.vertices[idx[j] * 2], y = t.vertices[idx[j] * 2 + 1];
            double u = haveUv ? t.uvtData[idx[j] * uvStride] : 0, v = haveUv ? t.uvtData[idx[j] * uvStride + 1] : 0;
            if (!finite({x, y, u, v})) ok = false;
        }
        if (!ok) continue;
        for (int j = 0; j < 3; ++j)
            corners_.push_back({t.vertices[idx[j] * 2], t.vertices[idx[j] * 2 + 1], haveUv ? t.uvtData[idx[j] * uvStride] : 0,
                                haveUv ? t.uvtData[idx[j] * uvStride + 1] : 0, idx[j]});
    }
    return draw(shader, bitmap, target);
}

bool GlShaderFillDrawer::drawTexture(const display::ShaderFillState& shader, unsigned texture, int width, int height,
                                     const Target& target) {
    corners_.clear();
    if (!texture || width <= 0 || height <= 0) return false;
    static const int order[6] = {0, 1, 2, 1, 3, 2};
    for (int corner : order) {
        double u = (corner & 1) ? 1 : 0, v = (corner & 2) ? 1 : 0;
        corners_.push_back({u * width, v * height, u, v, static_cast<size_t>(corner)});
    }
    pictureTexture_ = texture;
    pictureWidth_ = width;
    pictureHeight_ = height;
    bool drawn = draw(shader, nullptr, target);
    pictureTexture_ = 0;
    pictureWidth_ = pictureHeight_ = 0;
    return drawn;
}

bool GlShaderFillDrawer::draw(const display::ShaderFillState& shader, const display::BitmapData* bitmap, const Target& target) {
    if (corners_.empty()) return false;
    // Under a colour transform the renderer applies it to what the shader drew, once, so that
    // shaders which replace the framework's colour inputs with their own (the engine's batch
    // shader does) are tinted like everything else; the framework's inputs then say "none".
    bool tinting = !target.color.isIdentity();
    std::uint64_t sourceId = shader.sourceId ? shader.sourceId : display::ShaderFillState::sourceIdOf(shader.vertexSource, shader.fragmentSource);
    const GlShaderProgram& program = programs_.programFor(sourceId, shader.vertexSource, shader.fragmentSource, tinting);
    static const render::ColorAdjust none;
    const render::ColorAdjust& frameworkColor = tinting ? none : target.color;
    if (!program.id) return false;
    // Inputs first: a missing bitmap leaves nothing to sample.
    auto& units = units_;
    units.clear();
    for (size_t i = 0; i < shader.inputs.size(); ++i) {
        const auto& input = shader.inputs[i];
        const display::BitmapData* source = input.name == "bitmap" && bitmap ? bitmap : input.bitmap.get();
        unsigned texture = input.name == "bitmap" && pictureTexture_ ? pictureTexture_
                           : source                                 ? textures_.textureFor(*source, target.frame)
                                                                    : 0;
        if (!texture) {
            if (input.name == "bitmap") return false;
            texture = textures_.white();
        }
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint filter = input.filter == display::ShaderFilter::LINEAR ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        units.emplace_back(static_cast<int>(i), texture);
    }
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(program.id);

    // Uniforms: the framework's, then the recorded parameters from their first elements.
    const auto& m = target.toDrawable;
    float sx = static_cast<float>(2.0 / std::max(target.drawableWidth, 1)), sy = static_cast<float>(2.0 / std::max(target.drawableHeight, 1));
    // Object space to clip space, column-major: drawable pixels (y down) to clip (y up).
    const float matrix[16] = {static_cast<float>(m.a) * sx, -static_cast<float>(m.b) * sy, 0, 0,
                              static_cast<float>(m.c) * sx, -static_cast<float>(m.d) * sy, 0, 0,
                              0, 0, 1, 0,
                              static_cast<float>(m.tx) * sx - 1, 1 - static_cast<float>(m.ty) * sy, 0, 1};
    for (const auto& uniform : program.uniforms) {
        if (uniform.name == "openfl_Matrix") glUniformMatrix4fv(uniform.location, 1, GL_FALSE, matrix);
        else if (uniform.name == "openfl_TextureSize") {
            if (pictureTexture_) glUniform2f(uniform.location, static_cast<float>(pictureWidth_), static_cast<float>(pictureHeight_));
            else glUniform2f(uniform.location, bitmap ? static_cast<float>(bitmap->get_width()) : 0.f, bitmap ? static_cast<float>(bitmap->get_height()) : 0.f);
        }
        else if (uniform.name == "openfl_HasColorTransform") glUniform1i(uniform.location, frameworkColor.isIdentity() ? 0 : 1);
        else if (uniform.name == "openfl_WorldMultiplier" || uniform.name == "openfl_WorldOffset") {
            bool multiplier = uniform.name == "openfl_WorldMultiplier";
            float values[4];
            for (int j = 0; j < 4; ++j) values[j] = static_cast<float>(multiplier ? target.color.multiplier[j] : target.color.offset[j] / 255.0);
            glUniform4fv(uniform.location, 1, values);
        }
        else if (uniform.type == GL_SAMPLER_2D) {
            for (size_t i = 0; i < shader.inputs.size(); ++i)
                if (shader.inputs[i].name == uniform.name) glUniform1i(uniform.location, static_cast<GLint>(i));
        } else if (const auto* p = shader.parameter(uniform.name)) {
            float values[16] = {};
            for (int j = 0; j < uniform.components && j < 16 && static_cast<size_t>(j) < p->value.size(); ++j) values[j] = static_cast<float>(p->value[j]);
            switch (uniform.type) {
                case GL_BOOL: case GL_INT: glUniform1i(uniform.location, values[0] != 0); break;
                case GL_FLOAT: glUniform1f(uniform.location, values[0]); break;
                case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, values); break;
                case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, values); break;
                case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, values); break;
                case GL_FLOAT_MAT2: glUniformMatrix2fv(uniform.location, 1, GL_FALSE, values); break;
                case GL_FLOAT_MAT3: glUniformMatrix3fv(uniform.location, 1, GL_FALSE, values); break;
                case GL_FLOAT_MAT4: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, values); break;
                default: break;
            }
        }
    }

    // Attributes, interleaved in the order the driver lists them.
    int stride = 0;
    for (const auto& attribute : program.attributes) stride += attribute.components;
    data_.assign(corners_.size() * static_cast<size_t>(stride), 0.f);
    float alpha = static_cast<float>(std::clamp(target.alpha, 0.0, 1.0));
    int offset = 0;
    for (const auto& attribute : program.attributes) {
        const auto* p = shader.parameter(attribute.name);
        for (size_t v = 0; v < corners_.size(); ++v) {
            float* out = data_.data() + v * static_cast<size_t>(stride) + offset;
            const Corner& c = corners_[v];
            if (attribute.name == "openfl_Position") {
                out[0] = static_cast<float>(c.x), out[1] = static_cast<float>(c.y);
                if (attribute.components > 3) out[2] = 0, out[3] = 1;
            } else if (attribute.name == "openfl_TextureCoord") {
                out[0] = static_cast<float>(c.u), out[1] = static_cast<float>(c.v);
            } else if (attribute.name == "openfl_Alpha") {
                out[0] = alpha;
            } else if (attribute.name == "openfl_ColorMultiplier") {
                for (int j = 0; j < attribute.components && j < 4; ++j) out[j] = static_cast<float>(frameworkColor.multiplier[j]);
            } else if (attribute.name == "openfl_ColorOffset") {
                for (int j = 0; j < attribute.components && j < 4; ++j) out[j] = static_cast<float>(frameworkColor.offset[j]);
            } else if (p) {
                size_t first = c.source * static_cast<size_t>(attribute.components);
                for (int j = 0; j < attribute.components; ++j)
                    if (first + static_cast<size_t>(j) < p->value.size()) out[j] = static_cast<float>(p->value[first + static_cast<size_t>(j)]);
            }
        }
        offset += attribute.components;
    }
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
    offset = 0;
    for (const auto& attribute : program.attributes) {
        if (attribute.location >= 0) {
            glEnableVertexAttribArray(static_cast<GLuint>(attribute.location));
            glVertexAttribPointer(static_cast<GLuint>(attribute.location), std::min(attribute.components, 4), GL_FLOAT, GL_FALSE,
                                  stride * static_cast<GLsizei>(sizeof(float)), reinterpret_cast<const void*>(static_cast<size_t>(offset) * sizeof(float)));
        }
        offset += attribute.components;
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
    ++stats_.drawCalls;
    for (const auto& attribute : program.attributes)
        if (attribute.location >= 0) glDisableVertexAttribArray(static_cast<GLuint>(attribute.location));
    for (auto& [unit, texture] : units) {
        (void)texture;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    return true;
}

}  // namespace platform::gl
