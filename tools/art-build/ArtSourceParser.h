#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"
#include "Palette.h"
#include "SpriteArt.h"

namespace artbuild {

/// Reads one editable art source file into sprites, reporting every fault with file, line and sprite.
///
/// A file holds optional local colours ("color <c> #rrggbb[aa]") and sprite blocks:
///   sprite <id> [WxH] [slice=l,t,r,b] [mirror] [outline=<c>]
///   <one row of palette characters per line>
///   end
class ArtSourceParser {
public:
    /// shared is the project palette; local colours may add characters but never redefine them.
    ArtSourceParser(const Palette& shared, std::string sheet);

    /// Parses text read from fileName; sprites with faults are left out and described in diagnostics.
    std::vector<SpriteArt> Parse(std::string_view text, const std::string& fileName,
                                 Diagnostics& diagnostics);

    /// True for a lower_snake_case id: a lower-case letter, then lower-case letters, digits and single '_'.
    static bool IsValidId(std::string_view id);

private:
    const Palette& _shared;
    std::string _sheet;
};

}  // namespace artbuild
