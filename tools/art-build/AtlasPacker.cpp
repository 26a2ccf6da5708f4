#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artbuild {

AtlasPacker::AtlasPacker(int maxSize, int padding) : _maxSize(maxSize), _padding(padding) {}

std::vector<Placement> AtlasPacker::Pack(const std::vector<PageSize>& sizes) {
    _pages.clear();
    std::vector<Placement> placements(sizes.size());
    if (sizes.empty()) return placements;

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps shelves full; ties by width then input order so the output never changes.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].Height != sizes[b].Height) return sizes[a].Height > sizes[b].Height;
        return sizes[a].Width > sizes[b].Width;
    });

    // Page width: a power of two near the square root of the total area, never narrower than the widest cell.
    long long area = 0;
    int widest = 0;
    for (const auto& s : sizes) {
        int w = s.Width + 2 * _padding, h = s.Height + 2 * _padding;
        area += static_cast<long long>(w) * h;
        widest = std::max(widest, w);
    }
    int width = 64;
    while (width < _maxSize && (static_cast<long long>(width) * width < area * 5 / 4 || width < widest))
        width *= 2;
    width = std::max(std::min(width, _maxSize), widest);

    int page = 0, shelfX = 0, shelfY = 0, shelfHeight = 0;
    _pages.push_back({width, 0});
    for (size_t index : order) {
        int w = sizes[index].Width + 2 * _padding, h = sizes[index].Height + 2 * _padding;
        if (shelfX + w > width) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + h > _maxSize && shelfY > 0) {
            _pages.push_back({width, 0});
            ++page;
            shelfX = shelfY = shelfHeight = 0;
        }
        placements[index] = {page, shelfX + _padding, shelfY + _padding};
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        _pages[page].Height = std::max(_pages[page].Height, shelfY + h);
    }
    return placements;
}

}  // namespace artbuild
