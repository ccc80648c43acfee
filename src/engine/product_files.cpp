#include "engine/product_files.hpp"

#include "core/choices.hpp"
#include "core/path_join.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {

std::wstring work_folder_in(std::wstring_view temp_folder)
{
    const std::wstring folder_name = std::wstring(WORK_FOLDER_PREFIX) + win::to_utf16(BUILD_NUMBER);
    return join_path(temp_folder, std::wstring_view(folder_name));
}

} // namespace brisvane
