#pragma once
#include <string>

#include "app/setup_app.hpp"
#include "ui/ui_context.hpp"

namespace brisvane {

// During a frame: notes the letters the fonts lack in the folder texts the
// pages show (the folder field and the Ready summary, the Installed page's
// folder, the installer log's path), which can be in any script.
void note_folder_letters(const SetupApp& app, UiContext& ui);

// Between frames, never inside one: looks for the letters noted since the
// last call in the fonts of the system's fonts folder and, when it finds any,
// rebuilds the atlas with them. Gives whether the atlas changed (its texture
// must then be made again). Nothing is read while no letter is wanted.
bool add_system_font_letters(UiContext& ui);

// The same with the fonts in `fonts_folder`.
bool add_font_letters_from(UiContext& ui, const std::wstring& fonts_folder);

} // namespace brisvane
