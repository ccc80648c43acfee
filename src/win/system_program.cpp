#include "win/system_program.hpp"

#include "core/path_join.hpp"
#include "win/argument_quoting.hpp"
#include "win/child_process.hpp"

namespace brisvane::win {

OsStatus start_with_argument(const OsResult<std::wstring>& folder, std::wstring_view program_name,
                             const std::wstring& argument)
{
    if (const OsError* error = std::get_if<OsError>(&folder))
        return *error;
    const std::wstring program = join_path(std::wstring_view(std::get<std::wstring>(folder)), program_name);
    return start_detached(program, L'"' + std::wstring(program_name) + L"\" " + quote_argument(argument), 0);
}

} // namespace brisvane::win
