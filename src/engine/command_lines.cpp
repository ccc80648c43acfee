#include "engine/command_lines.hpp"

namespace brisvane {

std::wstring taskkill_command_line()
{
    return L"\"taskkill.exe\" /IM brisvane.exe /F /T";
}

std::wstring msiexec_command_line(std::wstring_view package_path, std::wstring_view log_path,
                                  std::wstring_view install_folder, bool reinstall)
{
    std::wstring line = L"\"msiexec.exe\" /i \"";
    line += package_path;
    line += L"\" /qn /norestart /l*v \"";
    line += log_path;
    line += L"\" INSTALLFOLDER=\"";
    line += install_folder;
    line += L'"';
    if (reinstall) {
        line += L' ';
        line += REINSTALL_PROPERTIES;
    }
    return line;
}

} // namespace brisvane
