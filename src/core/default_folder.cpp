#include "core/default_folder.hpp"

#include "core/path_join.hpp"

namespace brisvane {

std::string default_install_folder_from(const std::optional<std::string>& program_w6432,
                                        const std::optional<std::string>& program_files)
{
    const std::string base = program_w6432 ? *program_w6432 : program_files ? *program_files : "C:\\Program Files";
    return join_path(join_path(base, "Orlamede"), "Brisvane");
}

} // namespace brisvane
