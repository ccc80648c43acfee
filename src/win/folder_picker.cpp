#include "win/folder_picker.hpp"

#include <windows.h>

#include <shobjidl.h>

#include "win/com_apartment.hpp"
#include "win/com_ptr.hpp"

namespace brisvane::win {
namespace {

// A string the shell allocated with the COM task allocator.
class CoTaskString {
public:
    CoTaskString() = default;
    CoTaskString(const CoTaskString&) = delete;
    CoTaskString& operator=(const CoTaskString&) = delete;
    ~CoTaskString() { CoTaskMemFree(text_); }
    wchar_t** put() { return &text_; }
    const wchar_t* get() const { return text_; }

private:
    wchar_t* text_ = nullptr;
};

} // namespace

std::optional<std::wstring> pick_folder(const std::wstring& start_folder)
{
    const ComApartment apartment;
    if (!apartment)
        return std::nullopt;

    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(__uuidof(FileOpenDialog), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IFileOpenDialog),
                                reinterpret_cast<void**>(dialog.put()))))
        return std::nullopt;

    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog->GetOptions(&options)) ||
        FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM)))
        return std::nullopt;

    if (!start_folder.empty()) {
        // A folder that does not exist yet has no shell item: the dialog then
        // opens where it would anyway.
        ComPtr<IShellItem> start;
        if (SUCCEEDED(SHCreateItemFromParsingName(start_folder.c_str(), nullptr, __uuidof(IShellItem),
                                                  reinterpret_cast<void**>(start.put()))))
            dialog->SetFolder(start.get());
    }

    // Cancelling comes back as HRESULT_FROM_WIN32(ERROR_CANCELLED), like any other failure.
    if (FAILED(dialog->Show(nullptr)))
        return std::nullopt;

    ComPtr<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.put())))
        return std::nullopt;
    CoTaskString path;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, path.put())) || path.get() == nullptr)
        return std::nullopt;
    return std::wstring(path.get());
}

} // namespace brisvane::win
