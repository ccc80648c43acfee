#include "shell/presenter.hpp"

#include <utility>

#include "shell/draw_data_fingerprint.hpp"

namespace brisvane {

void Presenter::present(ImDrawData& data, bool pixels_lost)
{
    const std::uint64_t fingerprint = draw_data_fingerprint(data);
    if (!pixels_lost && fingerprint == presented_)
        return;
    renderer_->draw(data);
    presented_ = fingerprint;
    if (holding_) {
        held_ = true;
        renderer_->flush(); // OpenGL renders it while the window is being shown
    } else {
        renderer_->show();
    }
}

void Presenter::switch_to(Renderer& renderer)
{
    renderer_ = &renderer;
    presented_ = 0;
}

void Presenter::show_held_frame()
{
    holding_ = false;
    // Windows asks for the background while it shows the window, and the
    // CPU renderer answers with the held frame: that one is on already.
    if (std::exchange(held_, false) && !renderer_->last_frame_on_window())
        renderer_->show();
}

} // namespace brisvane
