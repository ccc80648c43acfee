#include "engine/installed_product.hpp"

#include "core/folder_check.hpp"
#include "core/product_version.hpp"
#include "engine/product_files.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {

std::optional<std::wstring> installed_product_executable(std::wstring_view upgrade_code)
{
    const auto products = win::products_with_upgrade_code(upgrade_code);
    if (!std::holds_alternative<std::vector<win::InstalledProduct>>(products))
        return std::nullopt;
    for (const win::InstalledProduct& product : std::get<std::vector<win::InstalledProduct>>(products)) {
        auto path = win::installed_component_path(product.product_code, PRODUCT_COMPONENT_ID);
        if (auto* found = std::get_if<std::wstring>(&path))
            return std::move(*found);
    }
    return std::nullopt;
}

std::optional<std::string> installed_product_folder(std::wstring_view upgrade_code)
{
    const std::optional<std::wstring> executable = installed_product_executable(upgrade_code);
    if (!executable)
        return std::nullopt;
    std::string folder = folder_of_file(win::to_utf8(*executable));
    if (folder.empty())
        return std::nullopt;
    return folder;
}

bool version_installed(std::wstring_view upgrade_code, std::wstring_view version)
{
    const auto products = win::products_with_upgrade_code(upgrade_code);
    if (!std::holds_alternative<std::vector<win::InstalledProduct>>(products))
        return false;
    const std::string ours = win::to_utf8(version);
    for (const win::InstalledProduct& product : std::get<std::vector<win::InstalledProduct>>(products))
        if (compare_versions(win::to_utf8(product.version), ours) == 0)
            return true;
    return false;
}

std::optional<win::InstalledProduct> newer_installed_product(std::wstring_view upgrade_code,
                                                             std::wstring_view version)
{
    const auto products = win::products_with_upgrade_code(upgrade_code);
    if (!std::holds_alternative<std::vector<win::InstalledProduct>>(products))
        return std::nullopt;
    const std::string ours = win::to_utf8(version);
    for (const win::InstalledProduct& product : std::get<std::vector<win::InstalledProduct>>(products))
        if (compare_versions(win::to_utf8(product.version), ours) > 0)
            return product;
    return std::nullopt;
}

} // namespace brisvane
