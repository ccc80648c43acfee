#pragma once
#include <windows.h>

#include <memory>

#include "ui/ui_fonts.hpp"

#include "ui/ui_context.hpp"

namespace brisvane {

// Dear ImGui's context with its Win32 backend for one window. Its fonts are
// `atlas`, built beforehand, or an empty atlas of the context's own. The
// renderer (shell/renderer.hpp) comes and goes within its lifetime.
class ToolkitSession {
public:
    explicit ToolkitSession(HWND window, std::unique_ptr<ImFontAtlas> atlas = nullptr);
    ~ToolkitSession();
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;

private:
    std::unique_ptr<ImFontAtlas> atlas_; // outlives the context that uses it
    bool win32_ = false;
};

// Fonts (with the letters taken from system fonts so far) rasterised and
// style sized for `scale` pixels per point.
void use_scale(UiContext& ui, float scale);

// The style sized for `scale`, with `fonts` already in the context's atlas.
void use_fonts(UiContext& ui, float scale, const UiFonts& fonts);


} // namespace brisvane
