#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace artbuild {

/// One non-comment line of a source file, cut into whitespace-separated words.
struct TextLine {
    int Number = 0;
    std::vector<std::string> Words;
};

/// Splits text into numbered lines of words; blank lines and lines starting with '#' give no words.
std::vector<TextLine> SplitLines(std::string_view text);

}  // namespace artbuild
