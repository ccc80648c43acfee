#include "engine/hold_package.hpp"

#include "core/path_join.hpp"
#include "engine/product_files.hpp"
#include "win/file_comparison.hpp"
#include "win/file_facts.hpp"
#include "win/held_files.hpp"

namespace brisvane {
namespace {

// Whether the held file is the one the package path names: directly inside
// the held work folder. A link that had turned the write elsewhere shows here,
// as both paths are the system's own spelling. Once the file is inside, the
// folder is not empty and so can no longer be made a link.
win::OsResult<bool> lies_in_work_folder(const win::UniqueFile& file, const win::UniqueFile& work_folder)
{
    const win::OsResult<std::wstring> file_path = win::final_path_of(file);
    if (const auto* error = std::get_if<win::OsError>(&file_path))
        return *error;
    const win::OsResult<std::wstring> folder_path = win::final_path_of(work_folder);
    if (const auto* error = std::get_if<win::OsError>(&folder_path))
        return *error;
    return win::same_path_text(std::get<std::wstring>(file_path),
                               join_path(std::wstring_view(std::get<std::wstring>(folder_path)), PACKAGE_FILE_NAME));
}

} // namespace

StepValue<ExtractedPackage> hold_package(WrittenPackage written, std::span<const std::byte> package)
{
    // Fails while any program still has the file open for writing.
    win::OsResult<win::UniqueFile> opened = win::open_file_to_hold(written.path);
    if (const auto* error = std::get_if<win::OsError>(&opened))
        return StepFailure{package_write_message(*error)};
    win::UniqueFile& file = std::get<win::UniqueFile>(opened);

    const win::OsResult<win::FileFacts> facts = win::facts_of(file);
    if (const auto* error = std::get_if<win::OsError>(&facts))
        return StepFailure{package_write_message(*error)};
    if (std::get<win::FileFacts>(facts).identity != written.identity)
        return StepFailure{PACKAGE_MISMATCH_MESSAGE};

    const win::OsResult<bool> in_place = lies_in_work_folder(file, written.work_folder);
    if (const auto* error = std::get_if<win::OsError>(&in_place))
        return StepFailure{package_write_message(*error)};
    if (!std::get<bool>(in_place))
        return StepFailure{PACKAGE_MISMATCH_MESSAGE};

    const win::OsResult<bool> same = win::file_holds_exactly(file, package);
    if (const auto* error = std::get_if<win::OsError>(&same))
        return StepFailure{package_write_message(*error)};
    if (!std::get<bool>(same))
        return StepFailure{PACKAGE_MISMATCH_MESSAGE};

    return ExtractedPackage{
        .path = std::move(written.path),
        .work_folder = std::move(written.work_folder),
        .file = std::move(file),
    };
}

} // namespace brisvane
