#include "shell/presenter.hpp"

#include <imgui_impl_opengl3.h>
#include <imgui_impl_opengl3_loader.h>

#include <utility>

#include "shell/draw_data_fingerprint.hpp"

namespace brisvane {

void Presenter::present(ImDrawData& data, bool pixels_lost)
{
    const std::uint64_t fingerprint = draw_data_fingerprint(data);
    if (!pixels_lost && fingerprint == presented_)
        return;
    glViewport(0, 0, static_cast<GLsizei>(data.DisplaySize.x), static_cast<GLsizei>(data.DisplaySize.y));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    presented_ = fingerprint;
    if (holding_) {
        held_ = true;
        flush_();
    } else {
        SwapBuffers(dc_);
    }
}

void Presenter::show_held_frame()
{
    holding_ = false;
    if (std::exchange(held_, false))
        SwapBuffers(dc_);
}

} // namespace brisvane
