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

std::wstring typed_product_executable(std::string_view install_folder)
{
    return join_path(std::wstring_view(win::to_utf16(install_folder)), PRODUCT_EXECUTABLE);
}

std::wstring package_version()
{
    return L"1.0." + win::to_utf16(BUILD_NUMBER);
}

} // namespace brisvane
