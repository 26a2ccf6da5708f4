#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// How freely a line may break before a character.
enum class BreakKind : uint8_t {
    None,      // not here: inside a word, before a closing bracket or a small kana, after an opening one
    Character, // allowed, but it splits a phrase (Japanese words written without spaces)
    Phrase,    // between words or phrases: where a book would break
};

/// Break opportunities of a text by the Unicode line-breaking rules, with Japanese phrases kept
/// whole where possible; element i tells whether a line may start at code point i (element 0 is
/// always None). Falls back to spaces and ideographs when the rules' data is unavailable.
std::vector<BreakKind> FindLineBreaks(const std::vector<uint32_t>& codepoints);

}  // namespace engine
