/*
 * Makes, binds and deletes an off-screen colour texture with an optional stencil buffer. The three
 * GL names are 0 while nothing is held, and both release and empty rely on that.
 */
#include "platform/gl/GlFramebuffer.h"

#include <GLES2/gl2.h>

namespace platform::gl {

GlFramebuffer::~GlFramebuffer() { release(); }

bool GlFramebuffer::create(int width, int height) {
    release();
    if (width < 1 || height < 1) return false;
    // Read after release, which may have deleted the framebuffer that was bound; the name kept
    // here is thus still valid to go back to.
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    width_ = width;
    height_ = height;
    glGenTextures(1, &texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Room without content: the pixels are undefined until something clears or draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps, and without them the texture would be
    // incomplete. Clamping is also what ES 2 requires for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Scroll rectangles under rotation clip with the stencil, as on the window's own surface.
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Some drivers refuse a lone stencil attachment: a picture without clipping inside it is
    // better than none.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &stencil_);
    stencil_ = 0;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Goes back to the earlier framebuffer before deleting the failed one.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
    release();
    return false;
}

// The checks keep an object that holds nothing from making any GL call, so it can be destroyed
// without a context. Zeroing the names makes a second release harmless.
void GlFramebuffer::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = stencil_ = 0;
    width_ = height_ = 0;
}

void GlFramebuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

}  // namespace platform::gl
