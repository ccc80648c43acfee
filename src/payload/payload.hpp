#pragma once
#include <cstddef>
#include <span>
#include <string_view>

// Files placed whole into the executable's read-only data at build time.
namespace brisvane::payload {

std::span<const std::byte> logo_png();
std::span<const std::byte> light_png();
std::span<const std::byte> dark_png();
std::span<const std::byte> ui_font();
std::span<const std::byte> replacement_mark_font();
std::string_view license_text();
std::span<const std::byte> package_msi();

} // namespace brisvane::payload
