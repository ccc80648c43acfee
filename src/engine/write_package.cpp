#include "engine/write_package.hpp"

#include "core/path_join.hpp"
#include "engine/failure_messages.hpp"
#include "engine/product_files.hpp"
#include "win/file_system.hpp"
#include "win/held_files.hpp"
#include "win/protected_file.hpp"

namespace brisvane {
StepValue<WrittenPackage> write_package(const InstallEnvironment& environment)
{
    // Without a temporary folder there is nowhere to put the package; the
    // window only learns of the end of the run from an outcome, so this too
    // must become one.
    if (const auto* error = std::get_if<win::OsError>(&environment.temp_folder))
        return StepFailure{temp_folder_message(*error)};
    const std::wstring& temp = std::get<std::wstring>(environment.temp_folder);

    const std::wstring work_folder = work_folder_in(temp);

    if (const win::OsStatus failure = win::create_folder_tree(work_folder))
        return StepFailure{os_failure_message(*failure)};
    win::OsResult<win::UniqueFile> folder = win::open_folder_to_hold(work_folder);
    if (const auto* error = std::get_if<win::OsError>(&folder))
        return StepFailure{os_failure_message(*error)};
    win::UniqueFile& held_folder = std::get<win::UniqueFile>(folder);

    // A link in the folder's place would send an elevated write wherever its
    // maker chose, and could be turned elsewhere again before the Windows
    // Installer opens the path.
    const win::OsResult<win::FileFacts> folder_facts = win::facts_of(held_folder);
    if (const auto* error = std::get_if<win::OsError>(&folder_facts))
        return StepFailure{os_failure_message(*error)};
    if (std::get<win::FileFacts>(folder_facts).is_link())
        return StepFailure{work_folder_link_message(work_folder)};

    std::wstring package_path = join_path(std::wstring_view(work_folder), PACKAGE_FILE_NAME);
    // A fresh file rather than truncating what is there: a file left by
    // somebody else may be a hard link to a file elsewhere, or open in a
    // program that waits to write into it.
    if (const win::OsStatus failure = win::remove_file_or_link(package_path))
        return StepFailure{package_write_message(*failure)};
    const win::OsResult<win::FileIdentity> written = win::write_protected_file(package_path, environment.package);
    if (const auto* error = std::get_if<win::OsError>(&written))
        return StepFailure{package_write_message(*error)};

    return WrittenPackage{
        .path = std::move(package_path),
        .work_folder = std::move(held_folder),
        .identity = std::get<win::FileIdentity>(written),
    };
}

} // namespace brisvane
