/*
 * Gives the executable tests their input: the path of the setup program, its raw bytes, single
 * resources and a parsed version record. The version parser walks a tree of length-prefixed nodes
 * recursively, with one offset that moves through the bytes from node to node. Missing files and
 * resources come back as empty vectors, a malformed node as nullopt.
 */
#include "exe_image.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

namespace brisvane::test {

std::wstring setup_exe_path()
{
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableW(L"BRISVANE_SETUP_EXE", buffer, static_cast<DWORD>(std::size(buffer)));
    return std::wstring(buffer, length);
}

std::vector<unsigned char> read_file(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> resource_bytes(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    HRSRC resource = FindResourceExW(module, type, name, language);
    if (!resource)
        return {};
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
    // The resource's memory belongs to the module, so the bytes are copied and stay valid after it
    // is freed.
    return {data, data + SizeofResource(module, resource)};
}

namespace {

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40.
std::size_t align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// Reads the node at offset and, on success, moves offset to where its next sibling starts. One bad
// child makes the whole record fail.
std::optional<VersionNode> parse_node(std::span<const unsigned char> bytes, std::size_t& offset)
{
    const std::size_t start = offset;
    if (start + 6 > bytes.size())
        return std::nullopt;
    WORD length, value_length, type;
    std::memcpy(&length, &bytes[start], 2);
    std::memcpy(&value_length, &bytes[start + 2], 2);
    std::memcpy(&type, &bytes[start + 4], 2);
    // A length below the 6-byte header is refused; this also guarantees that each parsed node
    // moves the offset forward.
    if (length < 6 || start + length > bytes.size())
        return std::nullopt;
    VersionNode node;
    node.text = type == 1;
    std::size_t at = start + 6;
    for (; at + 1 < start + length; at += 2) {
        wchar_t c;
        std::memcpy(&c, &bytes[at], 2);
        if (c == 0)
            break;
        node.key += c;
    }
    // Skips the key's NUL and the padding. For VS_VERSION_INFO at offset 0 the 15 characters end
    // at 36, the NUL at 38, and the value starts at 40.
    at = align4(at + 2);
    // Text nodes count their value in UTF-16 units, binary nodes in bytes: a text length of 5
    // means 10 bytes.
    const std::size_t value_bytes = node.text ? value_length * 2u : value_length;
    node.value.assign(bytes.begin() + at, bytes.begin() + std::min(at + value_bytes, start + length));
    at = align4(at + value_bytes);
    while (at < start + length) {
        std::optional<VersionNode> child = parse_node(bytes, at);
        if (!child)
            return std::nullopt;
        node.children.push_back(std::move(*child));
    }
    // The stored length leaves out the padding before the next sibling.
    offset = align4(start + length);
    return node;
}

} // namespace

std::optional<VersionNode> parse_version_record(std::span<const unsigned char> bytes)
{
    std::size_t offset = 0;
    return parse_node(bytes, offset);
}

} // namespace brisvane::test
