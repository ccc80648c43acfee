#include "engine/install_environment.hpp"

#include "core/path_join.hpp"
#include "engine/product_files.hpp"
#include "payload/payload.hpp"
#include "win/system_folders.hpp"

namespace brisvane {
namespace {

win::OsResult<std::wstring> system_program(const win::OsResult<std::wstring>& system_folder, std::wstring_view name)
{
    if (const auto* error = std::get_if<win::OsError>(&system_folder))
        return *error;
    return join_path(std::wstring_view(std::get<std::wstring>(system_folder)), name);
}

} // namespace

InstallEnvironment system_install_environment()
{
    const win::OsResult<std::wstring> system_folder = win::system_directory();
    return InstallEnvironment{
        .package = payload::package_msi(),
        .temp_folder = win::temp_folder(),
        .taskkill_program = system_program(system_folder, L"taskkill.exe"),
        .msiexec_program = system_program(system_folder, L"msiexec.exe"),
        .settings_key = std::wstring(SETTINGS_KEY),
        .run_key = std::wstring(RUN_KEY),
        .upgrade_code = std::wstring(UPGRADE_CODE),
        .install_lock_name = std::wstring(INSTALL_LOCK_NAME),
        .running_product_image = std::wstring(PRODUCT_EXECUTABLE),
        .before_step = {},
    };
}

} // namespace brisvane
