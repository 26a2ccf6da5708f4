#pragma once
#include <string>
#include <vector>

namespace artbuild {

/// One problem found in an art source, located by file, line and (when known) sprite.
struct Diagnostic {
    std::string File;
    int Line = 0;
    std::string Sprite;
    std::string Message;

    /// "file:line: sprite 'id': message", the form printed by the builder.
    std::string Format() const;
};

using Diagnostics = std::vector<Diagnostic>;

}  // namespace artbuild
