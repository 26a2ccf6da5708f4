// The placeholder formatter of every shown text, with patterns and arguments from the input.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TextFormat.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Doubles every brace, so the text is shown exactly as written.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}') out += c;
    }
    return out;
}

}  // namespace

// Input: one byte of argument shape (count in the low 3 bits, which are null in the next 4), then the
// pattern; the arguments are cut from the pattern's own tail so they may hold braces too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t count = data[0] & 7;
    const unsigned nulls = data[0] >> 3;
    const std::string_view pattern(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::optional<std::string>> args;
    for (size_t i = 0; i < count; ++i) {
        if (nulls & (1u << (i % 5)))
            args.emplace_back(std::nullopt);
        else
            args.emplace_back(std::string(pattern.substr(pattern.size() * i / 8, 3)));
    }
    const std::string formatted = game::TextFormat::Format(pattern, args.data(), args.size());
    // Every argument is at most three bytes and every placeholder at least three ("{0}").
    FUZZ_CHECK(formatted.size() <= pattern.size(), "formatting grew the text beyond its placeholders");

    const int highest = game::TextFormat::HighestPlaceholder(pattern);
    const std::string problem = game::TextFormat::Check(pattern, static_cast<int>(count));
    if (problem.empty()) FUZZ_CHECK(highest < static_cast<int>(count), "a checked text names a missing argument");
    (void)game::TextFormat::Check(pattern, -1);

    // Any text survives escaping: it is shown letter for letter, with no placeholder and no fault.
    const std::string escaped = Escaped(pattern);
    FUZZ_CHECK(game::TextFormat::Format(escaped, args.data(), args.size()) == pattern,
               "an escaped text is not shown as written");
    FUZZ_CHECK(game::TextFormat::Check(escaped, static_cast<int>(count)).empty(), "an escaped text is refused");
    FUZZ_CHECK(game::TextFormat::HighestPlaceholder(escaped) == -1, "an escaped text has a placeholder");
    return 0;
}
