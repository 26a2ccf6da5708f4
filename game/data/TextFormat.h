#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The numbered-placeholder formatter of every shown text.
class TextFormat {
  public:
    /// Replaces `{n}` by argument n (a null argument gives the empty text) and `{{`, `}}` by single
    /// braces. A placeholder without an argument, or any other brace text, is kept as written.
    static std::string Format(std::string_view pattern,
                              std::initializer_list<std::optional<std::string>> args);
    /// Same as Format with the arguments given as a pointer and a count.
    static std::string Format(std::string_view pattern, const std::optional<std::string>* args, size_t count);
    /// Checks a text's brace syntax; returns an empty text when well formed, else what is wrong.
    /// `maxArgs` is how many arguments the text is formatted with (-1: the text is never formatted).
    static std::string Check(std::string_view pattern, int maxArgs);
    /// The highest placeholder number in the text, or -1 when it has none.
    static int HighestPlaceholder(std::string_view pattern);
};

}  // namespace game
