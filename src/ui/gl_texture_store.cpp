/*
 * Creates and deletes OpenGL textures for RGBA pixels, carrying the GL name inside the ImTextureID
 * in both directions.
 */
#include "ui/gl_texture_store.hpp"

#include <cstdint>

#include <imgui_impl_opengl3_loader.h>

// Constants the backend's minimal loader leaves out.
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_TEXTURE_WRAP_S
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#endif
#ifndef GL_UNPACK_ALIGNMENT
#define GL_UNPACK_ALIGNMENT 0x0CF5
#endif

namespace brisvane {

ImTextureID GlTextureStore::add(const unsigned char* rgba, int width, int height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps, and without them
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // RGBA rows are multiples of 4 bytes (3 pixels take 12), so this alignment assumes no padding
    // between rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture));
}

void GlTextureStore::remove(ImTextureID texture)
{
    const auto name = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(texture));
    // Name 0 is GL's default texture, not one made by add.
    if (name != 0)
        glDeleteTextures(1, &name);
}

} // namespace brisvane
