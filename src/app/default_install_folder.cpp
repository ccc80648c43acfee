#include "core/default_folder.hpp"
#include "app/setup_app.hpp"
#include "win/environment.hpp"

namespace brisvane {

std::string default_install_folder()
{
    return default_install_folder_from(win::environment_variable(L"ProgramW6432"),
                                       win::environment_variable(L"ProgramFiles"));
}

} // namespace brisvane
