#pragma once
#include <vector>

namespace artbuild {

/// Where one rectangle landed: page number and top-left corner of its pixels (padding excluded).
struct Placement {
    int Page = 0;
    int X = 0, Y = 0;
};

/// The size of one packed page.
struct PageSize {
    int Width = 0, Height = 0;
};

/// Packs sprite rectangles into as few pages as fit a maximum size, shelf by shelf, tallest first.
class AtlasPacker {
public:
    /// padding is kept free around every rectangle (the builder fills it by repeating edge pixels).
    AtlasPacker(int maxSize, int padding);

    /// Places every (w, h); the result has one Placement per input in input order. Pages grow past
    /// maxSize only for a rectangle that is larger than maxSize itself.
    std::vector<Placement> Pack(const std::vector<PageSize>& sizes);
    /// The pages the last Pack used.
    const std::vector<PageSize>& pages() const { return _pages; }

private:
    int _maxSize;
    int _padding;
    std::vector<PageSize> _pages;
};

}  // namespace artbuild
