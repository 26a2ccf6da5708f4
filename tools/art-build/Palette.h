#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Diagnostic.h"
#include "RgbaImage.h"

namespace artbuild {

/// The characters a sprite's rows may use and the colour each one stands for.
class Palette {
public:
    /// Reads a palette file's text: one "<char> #rrggbb[aa] [name]" entry per line, '#' starts a comment
    /// line.
    static Palette Parse(std::string_view text, const std::string& fileName, Diagnostics& diagnostics);
    /// Reads "#rrggbb" or "#rrggbbaa"; nothing for anything else.
    static std::optional<Rgba> ParseColour(std::string_view text);
    /// True for the characters a palette may define: printable ASCII except space and '#'.
    static bool IsUsableChar(char c);

    /// Defines c; false when c is already defined or not usable.
    bool Add(char c, Rgba colour, int line = 0);
    /// The colour of c, or nothing when c is not defined.
    std::optional<Rgba> Find(char c) const;
    /// The source line of c's definition (0 when it has none or is undefined).
    int LineOf(char c) const;
    /// Number of defined characters.
    int Size() const;

private:
    std::array<std::optional<Rgba>, 128> _colours{};
    std::array<int, 128> _lines{};
};

}  // namespace artbuild
