#include "engine/extract_package.hpp"

#include "core/choices.hpp"
#include "core/path_join.hpp"
#include "engine/product_files.hpp"
#include "win/file_system.hpp"
#include "win/system_error_text.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {

StepValue<std::wstring> extract_package(const InstallEnvironment& environment)
{
    // Without a temporary folder there is nowhere to put the package; the
    // window only learns of the end of the run from an outcome, so this too
    // must become one.
    if (const auto* error = std::get_if<win::OsError>(&environment.temp_folder))
        return StepFailure{"Could not determine the temporary folder: " + win::system_error_text(error->code)};
    const std::wstring& temp = std::get<std::wstring>(environment.temp_folder);

    const std::wstring folder_name = std::wstring(WORK_FOLDER_PREFIX) + win::to_utf16(BUILD_NUMBER);
    const std::wstring work_folder = join_path(std::wstring_view(temp), std::wstring_view(folder_name));

    if (const win::OsStatus failure = win::create_folder_tree(work_folder))
        return StepFailure{win::system_error_text(failure->code)};

    std::wstring package_path = join_path(std::wstring_view(work_folder), PACKAGE_FILE_NAME);
    if (const win::OsStatus failure = win::write_whole_file(package_path, environment.package))
        return StepFailure{"Could not extract MSI: " + win::system_error_text(failure->code)};
    return package_path;
}

} // namespace brisvane
