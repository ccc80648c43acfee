#include "engine/installer_log.hpp"

#include "core/path_join.hpp"
#include "engine/product_files.hpp"
#include "win/file_system.hpp"
#include "win/protected_file.hpp"
#include "engine/failure_messages.hpp"

namespace brisvane {

StepValue<std::wstring> prepare_installer_log(const std::wstring& work_folder)
{
    std::wstring path = join_path(std::wstring_view(work_folder), INSTALLER_LOG_NAME);
    win::OsStatus failure = win::remove_file_or_link(path);
    if (!failure) {
        const win::OsResult<win::FileIdentity> created = win::write_protected_file(path, {});
        if (const auto* error = std::get_if<win::OsError>(&created))
            failure = *error;
    }
    if (failure)
        return StepFailure{installer_log_message(*failure)};
    return path;
}

} // namespace brisvane
