#include "shell/system_font_letters.hpp"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <vector>

#include "core/folder_check.hpp"
#include "shell/toolkit_session.hpp"
#include "win/folder_listing.hpp"
#include "win/mapped_file.hpp"
#include "win/system_folders.hpp"

// Dear ImGui builds stb_truetype into itself with private linkage; the cmap
// lookups here get their own private copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>

namespace brisvane {
namespace {

// Where the letters of folder names in other scripts are: the fonts Windows
// ships for Japanese, Chinese and Korean, the user's own language first
// (Han characters are drawn differently in each), then every font file.
std::vector<const wchar_t*> font_file_patterns(LANGID language)
{
    // Regular weights: Yu Gothic's bold and light are files of their own.
    const std::vector<const wchar_t*> japanese = {L"YuGothR.ttc", L"YuGothM.ttc", L"meiryo.ttc", L"msgothic.ttc"};
    const std::vector<const wchar_t*> chinese = {L"msyh.ttc", L"simsun.ttc"};
    const std::vector<const wchar_t*> korean = {L"malgun.ttf"};
    std::vector<std::vector<const wchar_t*>> order;
    switch (PRIMARYLANGID(language)) {
    case LANG_CHINESE:
        order = {chinese, japanese, korean};
        break;
    case LANG_KOREAN:
        order = {korean, japanese, chinese};
        break;
    default:
        order = {japanese, chinese, korean};
        break;
    }
    std::vector<const wchar_t*> patterns;
    for (const auto& group : order)
        patterns.insert(patterns.end(), group.begin(), group.end());
    patterns.insert(patterns.end(), {L"*.ttf", L"*.ttc", L"*.otf"});
    return patterns;
}

std::wstring lower_case(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

// Adds a face for each font in the file that has some of `wanted`, and takes
// those letters out of `wanted`. Only the file's tables that are read come
// off the disk: it is mapped, not read.
void take_letters_from_file(const std::wstring& path, std::vector<ImWchar>& wanted,
                            std::vector<ExtraFontFace>& faces)
{
    win::OsResult<win::MappedFile> opened = win::MappedFile::open(path);
    auto* mapped = std::get_if<win::MappedFile>(&opened);
    if (!mapped || mapped->bytes().size() < 12)
        return;
    const auto file = std::make_shared<win::MappedFile>(std::move(*mapped));
    const std::span<const std::byte> bytes = file->bytes();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int count = stbtt_GetNumberOfFonts(data);
    for (int index = 0; index < count && !wanted.empty(); ++index) {
        const int offset = stbtt_GetFontOffsetForIndex(data, index);
        stbtt_fontinfo font{};
        if (offset < 0 || static_cast<std::size_t>(offset) >= bytes.size() || !stbtt_InitFont(&font, data, offset))
            continue;
        std::vector<ImWchar> found;
        std::erase_if(wanted, [&](ImWchar letter) {
            const bool has = stbtt_FindGlyphIndex(&font, letter) != 0;
            if (has)
                found.push_back(letter);
            return has;
        });
        if (!found.empty())
            faces.push_back({file, bytes, index, ranges_of(found)});
    }
}

} // namespace

void note_folder_letters(const SetupApp& app, UiContext& ui)
{
    if (!ui.body_font)
        return;
    ui.missing_letters.note_text(*ui.body_font, app.install_folder);
    if (app.outcome) {
        ui.missing_letters.note_text(*ui.body_font, folder_of_file(app.outcome->product_path));
        ui.missing_letters.note_text(*ui.body_font, app.outcome->log_path);
    }
}

bool add_font_letters_from(UiContext& ui, const std::wstring& fonts_folder)
{
    if (!ui.missing_letters.any_wanted())
        return false;
    std::vector<ImWchar> wanted = ui.missing_letters.take_wanted();
    const std::size_t faces_before = ui.extra_faces.size();
    std::vector<std::wstring> tried;
    for (const wchar_t* pattern : font_file_patterns(GetUserDefaultUILanguage())) {
        for (const std::wstring& name : win::files_matching(fonts_folder, pattern)) {
            if (wanted.empty())
                break;
            std::wstring key = lower_case(name);
            if (std::find(tried.begin(), tried.end(), key) != tried.end())
                continue;
            tried.push_back(std::move(key));
            take_letters_from_file(fonts_folder + L"\\" + name, wanted, ui.extra_faces);
        }
    }
    if (ui.extra_faces.size() == faces_before)
        return false; // the replacement mark stays for these letters
    use_scale(ui, ui.scale);
    return true;
}

bool add_system_font_letters(UiContext& ui)
{
    if (!ui.missing_letters.any_wanted())
        return false;
    const win::OsResult<std::wstring> folder = win::fonts_folder();
    if (const auto* found = std::get_if<std::wstring>(&folder))
        return add_font_letters_from(ui, *found);
    ui.missing_letters.take_wanted(); // no fonts folder: not again for these
    return false;
}

} // namespace brisvane
