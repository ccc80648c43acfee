#pragma once
#include <cstddef>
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
    ForwardSlash,       // "C:/Apps": Windows folders are written with backslashes
    DotName,            // "." or "..": Windows resolves them into another folder
    TrailingDotOrBlank, // "Brisvane." or "Brisvane ": Windows drops the dot or blank
    TooLong,            // the installed file's full path would pass MAX_PATH
};

struct FolderCheck {
    FolderProblem problem = FolderProblem::None;
    // The character or folder name that was found; for TooLong, the length
    // of the file's full path in UTF-16 units.
    std::string detail;

    bool operator==(const FolderCheck&) const = default;
};

// The longest full path of a file, in UTF-16 units, that the Windows
// Installer takes: MAX_PATH (260) with the terminating NUL counted.
inline constexpr std::size_t MAX_INSTALLED_PATH = 259;

// Accepts a full path: a drive letter followed by ":\" ("C:\Apps\Brisvane",
// a trailing backslash is fine) or a share "\\server\share\...", whose folder
// names Windows keeps as typed (no ".", "..", trailing dot or blank), and in
// which `file_name` fits within MAX_INSTALLED_PATH. Works on UTF-8 text; only
// ASCII characters are judged.
FolderCheck check_install_folder(std::string_view folder, std::string_view file_name);

// The length of UTF-8 text in UTF-16 units, as Windows counts a path.
std::size_t utf16_length(std::string_view utf8);

// The folder part of a file's full path: "C:\Apps\x.exe" gives "C:\Apps",
// "C:\x.exe" gives "C:\" (a drive's root keeps its separator). Empty when
// the path has no folder part.
std::string folder_of_file(std::string_view path);

} // namespace brisvane
