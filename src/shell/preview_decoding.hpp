#pragma once
#include "app/setup_app.hpp"

namespace brisvane {

// Between frames, once the first frame is on screen: starts decoding the
// theme previews off the window's thread, and takes them into the app once
// decoded, waiting for them only when the Appearance page, which draws them,
// is up. Gives true when they were taken (they wait for their upload), or the
// failure of the first that could not be decoded.
StartResult<bool> take_decoded_previews(SetupApp& app);

} // namespace brisvane
