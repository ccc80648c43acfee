#include "raster/rasterizer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "raster/pixel_arithmetic.hpp"
#include "raster/raster_texture.hpp"
#include "raster/texture_sampling.hpp"

namespace brisvane::raster {
namespace {

// Positions are snapped to 1/256 pixel, as llvmpipe and most GPUs do; pixel
// centres then lie at 128 + 256 n.
constexpr std::int64_t subpixels = 256;
constexpr std::int64_t centre = 128;

// Kept to a million pixels either way (far beyond any display), so that the
// edge functions' products stay well inside 64 bits.
std::int64_t snap(float coordinate)
{
    return std::llround(std::clamp(static_cast<double>(coordinate), -1.0e6, 1.0e6) * subpixels);
}

// The first pixel whose centre is at or right of a snapped coordinate.
int first_pixel_from(std::int64_t snapped) { return static_cast<int>(ceil_div(snapped - centre, subpixels)); }

// The first pixel whose centre is beyond (below) a snapped coordinate.
int first_pixel_after(std::int64_t snapped) { return static_cast<int>(floor_div(snapped - centre, subpixels)) + 1; }

// Pixels [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Box intersect(Box a, Box b) { return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}; }

Rgba vertex_colour(ImU32 colour)
{
    return {colour >> IM_COL32_R_SHIFT & 255, colour >> IM_COL32_G_SHIFT & 255, colour >> IM_COL32_B_SHIFT & 255,
            colour >> IM_COL32_A_SHIFT & 255};
}

inline std::uint32_t* row_of(const Target& target, int y) { return target.pixels + y * target.stride; }

// A rectangle of one fragment, blended through a table for the kept part.
void fill(const Target& target, const Box& box, const Rgba& fragment)
{
    if (fragment.a == 0)
        return;
    if (fragment.a == 255) {
        const std::uint32_t value = fragment.r << 16 | fragment.g << 8 | fragment.b;
        for (int y = box.y0; y < box.y1; ++y)
            std::fill(row_of(target, y) + box.x0, row_of(target, y) + box.x1, value);
        return;
    }
    std::array<std::uint8_t, 256> kept{};
    for (std::uint32_t d = 0; d < 256; ++d)
        kept[d] = static_cast<std::uint8_t>(mul255(d, 255 - fragment.a));
    const std::uint32_t r = mul255(fragment.r, fragment.a), g = mul255(fragment.g, fragment.a),
                        b = mul255(fragment.b, fragment.a);
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint32_t* pixel = row_of(target, y) + box.x0;
        for (int x = box.x0; x < box.x1; ++x, ++pixel) {
            const std::uint32_t p = *pixel;
            *pixel = std::min(r + kept[(p >> 16) & 255], 255u) << 16 | std::min(g + kept[(p >> 8) & 255], 255u) << 8 |
                     std::min(b + kept[p & 255], 255u);
        }
    }
}

// Two triangles (a, b, c) and (a, c, d) that make an axis-aligned rectangle of
// one colour whose texture coordinates follow x and y alone: a rectangle, a
// glyph or a picture.
bool is_plain_quad(const ImDrawVert* vertices, const ImDrawIdx* indices)
{
    if (indices[3] != indices[0] || indices[4] != indices[2])
        return false;
    const ImDrawVert& a = vertices[indices[0]];
    const ImDrawVert& b = vertices[indices[1]];
    const ImDrawVert& c = vertices[indices[2]];
    const ImDrawVert& d = vertices[indices[5]];
    if (a.col != b.col || a.col != c.col || a.col != d.col || a.pos.x == c.pos.x || a.pos.y == c.pos.y)
        return false;
    const auto corner = [&](const ImDrawVert& v) {
        const bool left = v.pos.x == a.pos.x, top = v.pos.y == a.pos.y;
        return (left || v.pos.x == c.pos.x) && (top || v.pos.y == c.pos.y) && v.uv.x == (left ? a.uv.x : c.uv.x) &&
               v.uv.y == (top ? a.uv.y : c.uv.y) && (left != top);
    };
    return corner(b) && corner(d) && (b.pos.x != d.pos.x);
}

void draw_quad(const Target& target, const Box& clip, const ImDrawVert& a, const ImDrawVert& c, const Texture* texture,
               std::vector<Tap>& columns)
{
    const std::int64_t ax = snap(a.pos.x), ay = snap(a.pos.y), cx = snap(c.pos.x), cy = snap(c.pos.y);
    const bool a_left = ax <= cx, a_top = ay <= cy;
    const std::int64_t left = a_left ? ax : cx, right = a_left ? cx : ax;
    const std::int64_t top = a_top ? ay : cy, bottom = a_top ? cy : ay;
    const Box box = intersect(clip, {first_pixel_from(left), first_pixel_after(top), first_pixel_from(right),
                                     first_pixel_after(bottom)});
    if (box.empty())
        return;
    const Rgba colour = vertex_colour(a.col);
    if (a.uv.x == c.uv.x && a.uv.y == c.uv.y) {
        fill(target, box, modulate(colour, sample(texture, a.uv.x, a.uv.y)));
        return;
    }
    if (!texture || texture->width <= 0 || texture->height <= 0) {
        fill(target, box, colour);
        return;
    }
    // u follows x and v follows y: one tap per column and per row.
    const double u_left = a_left ? a.uv.x : c.uv.x, u_right = a_left ? c.uv.x : a.uv.x;
    const double v_top = a_top ? a.uv.y : c.uv.y, v_bottom = a_top ? c.uv.y : a.uv.y;
    const double x_left = static_cast<double>(left) / subpixels, x_span = static_cast<double>(right - left) / subpixels;
    const double y_top = static_cast<double>(top) / subpixels, y_span = static_cast<double>(bottom - top) / subpixels;
    columns.resize(static_cast<std::size_t>(box.x1 - box.x0));
    for (int x = box.x0; x < box.x1; ++x) {
        const double t = (x + 0.5 - x_left) / x_span;
        columns[static_cast<std::size_t>(x - box.x0)] = tap(u_left + (u_right - u_left) * t, texture->width, texture->wrap);
    }
    const bool alpha_only = !texture->alpha.empty();
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    for (int y = box.y0; y < box.y1; ++y) {
        const double t = (y + 0.5 - y_top) / y_span;
        const Tap row = tap(v_top + (v_bottom - v_top) * t, texture->height, texture->wrap);
        std::uint32_t* pixel = row_of(target, y) + box.x0;
        const Tap* column = columns.data();
        if (alpha_only) {
            const std::uint8_t* row0 = texture->alpha.data() + static_cast<std::size_t>(row.first) * texture->width;
            const std::uint8_t* row1 = texture->alpha.data() + static_cast<std::size_t>(row.second) * texture->width;
            for (int x = box.x0; x < box.x1; ++x, ++pixel, ++column) {
                const std::uint32_t alpha = sample_alpha(row0, row1, *column, row.weight);
                if (alpha != 0)
                    blend(*pixel, {colour.r, colour.g, colour.b, mul255(colour.a, alpha)});
            }
        } else {
            for (int x = box.x0; x < box.x1; ++x, ++pixel, ++column) {
                const Rgba texel = unpack(sample_texels(*texture, *column, row));
                blend(*pixel, white ? texel : modulate(colour, texel));
            }
        }
    }
}

// An attribute's plane over the triangle, from its first corner:
// value = at_corner + per_x (x - corner x) + per_y (y - corner y). Doubles,
// and measured from a corner, so that a texture coordinate half way across
// a line lands on its texel's centre rather than a rounding error off it.
struct Plane {
    double at_corner = 0, per_x = 0, per_y = 0;
};

struct Point {
    std::int64_t x, y;
};

void draw_triangle(const Target& target, const Box& clip, const ImDrawVert* corners[3], const Texture* texture)
{
    Point p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = {snap(corners[i]->pos.x), snap(corners[i]->pos.y)};
    std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0)
        return;
    if (area < 0) { // both windings are drawn (no culling)
        std::swap(p[1], p[2]);
        std::swap(corners[1], corners[2]);
        area = -area;
    }
    const Box bounds{first_pixel_from(std::min({p[0].x, p[1].x, p[2].x})),
                     first_pixel_from(std::min({p[0].y, p[1].y, p[2].y})),
                     first_pixel_from(std::max({p[0].x, p[1].x, p[2].x})) + 1,
                     first_pixel_from(std::max({p[0].y, p[1].y, p[2].y})) + 1};
    const Box box = intersect(clip, bounds);
    if (box.empty())
        return;

    // Edge i runs from p[i] to p[i + 1]; the inside is where
    // -dy x + dx y + constant > 0. A pixel centre exactly on a left edge or
    // on a bottom one (OpenGL's top, y up) is inside, on any other outside.
    struct Edge {
        std::int64_t a, b, c;
    } edges[3];
    for (int i = 0; i < 3; ++i) {
        const Point& from = p[i];
        const Point& to = p[(i + 1) % 3];
        const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
        const bool top_left = dy < 0 || (dy == 0 && dx < 0);
        edges[i] = {-dy, dx, dy * from.x - dx * from.y + (top_left ? 1 : 0)};
    }

    // Interpolation in pixel units, from the snapped corners.
    const double x0 = static_cast<double>(p[0].x) / subpixels, y0 = static_cast<double>(p[0].y) / subpixels;
    const double x1 = static_cast<double>(p[1].x) / subpixels - x0, y1 = static_cast<double>(p[1].y) / subpixels - y0;
    const double x2 = static_cast<double>(p[2].x) / subpixels - x0, y2 = static_cast<double>(p[2].y) / subpixels - y0;
    const double det = x1 * y2 - x2 * y1;
    const auto plane = [&](double f0, double f1, double f2) {
        Plane result;
        result.per_x = ((f1 - f0) * y2 - (f2 - f0) * y1) / det;
        result.per_y = ((f2 - f0) * x1 - (f1 - f0) * x2) / det;
        result.at_corner = f0;
        return result;
    };
    const Rgba c0 = vertex_colour(corners[0]->col), c1 = vertex_colour(corners[1]->col),
               c2 = vertex_colour(corners[2]->col);
    const bool one_colour = corners[0]->col == corners[1]->col && corners[0]->col == corners[2]->col;
    const bool one_texel = corners[0]->uv.x == corners[1]->uv.x && corners[0]->uv.x == corners[2]->uv.x &&
                           corners[0]->uv.y == corners[1]->uv.y && corners[0]->uv.y == corners[2]->uv.y;
    const auto channel = [](std::uint32_t byte) { return static_cast<double>(byte) / 255.0; };
    const Plane r = plane(channel(c0.r), channel(c1.r), channel(c2.r));
    const Plane g = plane(channel(c0.g), channel(c1.g), channel(c2.g));
    const Plane b = plane(channel(c0.b), channel(c1.b), channel(c2.b));
    const Plane a = plane(channel(c0.a), channel(c1.a), channel(c2.a));
    const Plane u = plane(corners[0]->uv.x, corners[1]->uv.x, corners[2]->uv.x);
    const Plane v = plane(corners[0]->uv.y, corners[1]->uv.y, corners[2]->uv.y);
    const Rgba fixed_texel = one_texel ? sample(texture, corners[0]->uv.x, corners[0]->uv.y) : Rgba{};
    const Rgba fixed_fragment = modulate(c0, fixed_texel);

    for (int py = box.y0; py < box.y1; ++py) {
        const std::int64_t sy = py * subpixels + centre;
        // Only ever narrowed from the box's columns, so within them when not empty.
        std::int64_t from = box.x0, to = box.x1 - 1;
        for (const Edge& edge : edges) {
            const std::int64_t rest = edge.b * sy + edge.c; // inside: a x + rest > 0
            if (edge.a == 0) {
                if (rest <= 0)
                    from = to + 1;
            } else if (edge.a > 0) { // x > -rest / a
                const std::int64_t least = floor_div(-rest, edge.a) + 1;
                from = std::max(from, ceil_div(least - centre, subpixels));
            } else { // x < rest / -a
                const std::int64_t most = ceil_div(rest, -edge.a) - 1;
                to = std::min(to, floor_div(most - centre, subpixels));
            }
        }
        if (from > to)
            continue;
        const double dy = static_cast<double>(py) + 0.5 - y0;
        const int first = static_cast<int>(from), last = static_cast<int>(to);
        std::uint32_t* pixel = row_of(target, py) + first;
        for (int px = first; px <= last; ++px, ++pixel) {
            if (one_colour && one_texel) {
                blend(*pixel, fixed_fragment);
                continue;
            }
            const double dx = static_cast<double>(px) + 0.5 - x0;
            const auto at = [&](const Plane& q) { return q.at_corner + q.per_x * dx + q.per_y * dy; };
            const Rgba texel = one_texel ? fixed_texel : sample(texture, at(u), at(v));
            if (one_colour) {
                blend(*pixel, modulate(c0, texel));
                continue;
            }
            blend(*pixel, {unorm8(static_cast<float>(at(r) * channel(texel.r))),
                           unorm8(static_cast<float>(at(g) * channel(texel.g))),
                           unorm8(static_cast<float>(at(b) * channel(texel.b))),
                           unorm8(static_cast<float>(at(a) * channel(texel.a)))});
        }
    }
}

} // namespace

void clear(const Target& target, std::uint32_t rgb)
{
    for (int y = 0; y < target.height; ++y)
        std::fill(row_of(target, y), row_of(target, y) + target.width, rgb & 0x00ffffffu);
}

void render(const ImDrawData& data, const Target& target)
{
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    const int height = static_cast<int>(data.DisplaySize.y * scale.y);
    const Box whole{0, 0, target.width, target.height};
    std::vector<ImDrawVert> vertices; // of one list, relative to the display's origin
    std::vector<Tap> columns;         // of one quad: where each column reads its texture
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& commands = *data.CmdLists[list];
        // Positions relative to the display's origin, as the backend's projection puts them.
        vertices.resize(static_cast<std::size_t>(commands.VtxBuffer.Size));
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            vertices[i] = commands.VtxBuffer[static_cast<int>(i)];
            vertices[i].pos = {(vertices[i].pos.x - origin.x) * scale.x, (vertices[i].pos.y - origin.y) * scale.y};
        }
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            if (command.UserCallback)
                continue; // the setup adds none
            const ImVec4 rect{(command.ClipRect.x - origin.x) * scale.x, (command.ClipRect.y - origin.y) * scale.y,
                              (command.ClipRect.z - origin.x) * scale.x, (command.ClipRect.w - origin.y) * scale.y};
            if (rect.z <= rect.x || rect.w <= rect.y)
                continue;
            // The scissor box exactly as the backend hands it to glScissor
            // (whole pixels, y up), turned back to rows from the top.
            const int scissor_x = static_cast<int>(rect.x), scissor_y = static_cast<int>(height - rect.w);
            const int scissor_w = static_cast<int>(rect.z - rect.x), scissor_h = static_cast<int>(rect.w - rect.y);
            const Box clip = intersect(whole, {scissor_x, height - scissor_y - scissor_h, scissor_x + scissor_w,
                                               height - scissor_y});
            if (clip.empty())
                continue;
            const auto* texture = static_cast<const Texture*>(command.TextureId);
            const ImDrawVert* base = vertices.data() + command.VtxOffset;
            const ImDrawIdx* indices = commands.IdxBuffer.Data + command.IdxOffset;
            const unsigned count = command.ElemCount - command.ElemCount % 3;
            for (unsigned i = 0; i < count;) {
                if (i + 6 <= count && is_plain_quad(base, indices + i)) {
                    draw_quad(target, clip, base[indices[i]], base[indices[i + 2]], texture, columns);
                    i += 6;
                    continue;
                }
                const ImDrawVert* corners[3] = {&base[indices[i]], &base[indices[i + 1]], &base[indices[i + 2]]};
                draw_triangle(target, clip, corners, texture);
                i += 3;
            }
        }
    }
}

} // namespace brisvane::raster
