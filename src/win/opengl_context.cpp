#include "win/opengl_context.hpp"

namespace brisvane::win {

bool set_pixel_format(HDC dc)
{
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof(format);
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    // No alpha channel: nothing reads the window's alpha, and under X a format
    // with one needs a 32-bit visual, which made the first frame slower.
    format.cAlphaBits = 0;
    format.iLayerType = PFD_MAIN_PLANE;
    const int index = ChoosePixelFormat(dc, &format);
    return index != 0 && SetPixelFormat(dc, index, &format);
}

PixelFormat pixel_format_of(HDC dc)
{
    PixelFormat format;
    format.index = GetPixelFormat(dc);
    if (format.index == 0 ||
        !DescribePixelFormat(dc, format.index, sizeof(format.description), &format.description))
        format.index = 0;
    return format;
}

bool set_pixel_format(HDC dc, const PixelFormat& format)
{
    return format.index != 0 && SetPixelFormat(dc, format.index, &format.description);
}

bool GlContext::make_current_on(HDC dc)
{
    if (!gl_.make_current(dc, context_))
        return false;
    dc_ = dc;
    return true;
}

GlContext::GlContext(const OpenGlLibrary& gl, HDC dc) : gl_(gl), dc_(dc), context_(gl.create_context(dc))
{
    if (context_ && !gl_.make_current(dc_, context_)) {
        gl_.delete_context(context_);
        context_ = nullptr;
    }
}

GlContext::~GlContext()
{
    if (context_) {
        gl_.make_current(nullptr, nullptr);
        gl_.delete_context(context_);
    }
}

} // namespace brisvane::win
