#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brisvane::test {

// The built setup executable, named by BRISVANE_SETUP_EXE, read two ways: as
// raw bytes for its PE headers and loaded as a data file for its resources.
std::wstring setup_exe_path();
std::vector<unsigned char> read_file(const std::wstring& path);

// One resource's bytes; empty when it is missing.
std::vector<unsigned char> resource_bytes(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);

// A node of a version record: key, value bytes, children.
struct VersionNode {
    std::wstring key;
    std::vector<unsigned char> value;
    bool text = false;
    std::vector<VersionNode> children;
};
std::optional<VersionNode> parse_version_record(std::span<const unsigned char> bytes);

} // namespace brisvane::test
