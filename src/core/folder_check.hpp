#pragma once
#include <string>
#include <string_view>

namespace brisvane {

// Why a typed installation folder cannot be used, before anything is written.
enum class FolderProblem {
    None,
    Empty,
    DoubleQuote,        // would end the INSTALLFOLDER value on msiexec's command line
    NotFullPath,        // relative, drive-relative ("C:Apps"), bare drive ("C:") or an incomplete share
    ForbiddenCharacter, // < > | ? * :, or a control character
    ReservedName,       // CON, NUL, COM1 ... as a folder name
};

struct FolderCheck {
    FolderProblem problem = FolderProblem::None;
    std::string detail; // the character or reserved name that was found

    bool operator==(const FolderCheck&) const = default;
};

// Accepts a full path: a drive letter followed by ":\" ("C:\Apps\Brisvane",
// a trailing separator is fine) or a share "\\server\share\...". Works on
// UTF-8 text; only ASCII characters are judged.
FolderCheck check_install_folder(std::string_view folder);

// True when both name the same folder as Windows compares names: letters
// without regard to case, a trailing separator ignored. ASCII case only, which
// is all a difference between a typed and an installed folder comes to here.
bool same_folder(std::string_view a, std::string_view b);

// The folder part of a file's full path: "C:\Apps\x.exe" gives "C:\Apps",
// "C:\x.exe" gives "C:\" (a drive's root keeps its separator). Empty when
// the path has no folder part.
std::string folder_of_file(std::string_view path);

} // namespace brisvane
