#include "payload/payload.hpp"

#define BRISVANE_EMBEDDED(name) extern "C" const std::byte name##_begin[], name##_end[];
BRISVANE_EMBEDDED(brisvane_logo_png)
BRISVANE_EMBEDDED(brisvane_light_png)
BRISVANE_EMBEDDED(brisvane_dark_png)
BRISVANE_EMBEDDED(brisvane_license_md)
BRISVANE_EMBEDDED(brisvane_ui_font)
BRISVANE_EMBEDDED(brisvane_mark_font)
#if BRISVANE_HAS_PACKAGE
BRISVANE_EMBEDDED(brisvane_package_msi)
#endif
#undef BRISVANE_EMBEDDED

namespace brisvane::payload {
namespace {
std::span<const std::byte> between(const std::byte* begin, const std::byte* end)
{
    return {begin, static_cast<std::size_t>(end - begin)};
}
} // namespace

std::span<const std::byte> logo_png() { return between(brisvane_logo_png_begin, brisvane_logo_png_end); }
std::span<const std::byte> light_png() { return between(brisvane_light_png_begin, brisvane_light_png_end); }
std::span<const std::byte> dark_png() { return between(brisvane_dark_png_begin, brisvane_dark_png_end); }
std::span<const std::byte> ui_font() { return between(brisvane_ui_font_begin, brisvane_ui_font_end); }
std::span<const std::byte> replacement_mark_font() { return between(brisvane_mark_font_begin, brisvane_mark_font_end); }

std::string_view license_text()
{
    const auto bytes = between(brisvane_license_md_begin, brisvane_license_md_end);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::byte> package_msi()
{
#if BRISVANE_HAS_PACKAGE
    return between(brisvane_package_msi_begin, brisvane_package_msi_end);
#else
    return {};
#endif
}

} // namespace brisvane::payload
