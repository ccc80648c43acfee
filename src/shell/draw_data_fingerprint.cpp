#include "shell/draw_data_fingerprint.hpp"

#include <cstddef>

namespace brisvane {
namespace {

// FNV-1a, 64-bit: cheap and good enough to tell frames apart.
class Fnv1a {
public:
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
    }
    template <class T>
    void add_value(const T& value)
    {
        add(&value, sizeof(value));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

} // namespace

std::uint64_t draw_data_fingerprint(const ImDrawData& data)
{
    Fnv1a hash;
    hash.add_value(data.DisplayPos);
    hash.add_value(data.DisplaySize);
    hash.add_value(data.FramebufferScale);
    hash.add_value(data.CmdListsCount);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        hash.add(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        hash.add(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& command : list.CmdBuffer) {
            hash.add_value(command.ClipRect);
            hash.add_value(command.TextureId);
            hash.add_value(command.VtxOffset);
            hash.add_value(command.IdxOffset);
            hash.add_value(command.ElemCount);
        }
    }
    return hash.value();
}

} // namespace brisvane
