/*
 * Fills, checks and measures texts with numbered placeholders. Each of the three scans runs once
 * from left to right and leaves the reading of a placeholder to one shared helper. Doubled braces
 * are tested before placeholders, so "{{0}}" comes out as the literal "{0}" and is not counted as
 * a placeholder.
 */
#include "game/data/TextFormat.h"

#include <cctype>

namespace game {

namespace {

// Reads "{digits}" at `pos`; returns the number and sets `end` past the closing brace, or -1.
int ReadPlaceholder(std::string_view text, size_t pos, size_t& end) {
    size_t i = pos + 1;
    int number = 0;
    bool any = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Tested before the multiplication, so the largest number that can result is 10,000,009,
        // which fits a 32-bit int however many digits follow.
        if (number > 1000000) return -1;
        number = number * 10 + (text[i] - '0');
        any = true;
        ++i;
    }
    // Rejects "{}" as well as digits that run into the end of the text. `end` is set only on
    // success, so callers must not use it after -1.
    if (!any || i >= text.size() || text[i] != '}') return -1;
    end = i + 1;
    return number;
}

}  // namespace

std::string TextFormat::Format(std::string_view pattern,
                               std::initializer_list<std::optional<std::string>> args) {
    return Format(pattern, args.begin(), args.size());
}

std::string TextFormat::Format(std::string_view pattern, const std::optional<std::string>* args,
                               size_t count) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            i += 2;
        } else if (c == '{') {
            size_t end = 0;
            const int number = ReadPlaceholder(pattern, i, end);
            if (number >= 0 && static_cast<size_t>(number) < count) {
                // The argument is appended without being scanned, so braces inside it stay as they
                // are.
                if (args[number]) out += *args[number];
                i = end;
            } else {
                // Only the brace is copied; the rest follows as plain text. With the single
                // argument "5", "{0}/{1}" becomes "5/{1}".
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string TextFormat::Check(std::string_view pattern, int maxArgs) {
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            // A text that is never formatted would show both braces.
            if (maxArgs < 0) return "doubled brace in a text that is shown as stored";
            i += 2;
        } else if (c == '{') {
            size_t end = 0;
            const int number = ReadPlaceholder(pattern, i, end);
            if (number < 0) return "malformed placeholder";
            // Arguments count from 0, so with maxArgs 2 the highest number allowed is 1.
            if (maxArgs >= 0 && number >= maxArgs)
                return "placeholder {" + std::to_string(number) + "} but the text takes " +
                       std::to_string(maxArgs) + " argument(s)";
            i = end;
        } else if (c == '}') {
            if (maxArgs >= 0) return "single closing brace";
            ++i;
        } else {
            ++i;
        }
    }
    return {};
}

// Gaps are not reported: "{0} {3}" gives 3, so it takes four arguments to fill.
int TextFormat::HighestPlaceholder(std::string_view pattern) {
    int highest = -1;
    for (size_t i = 0; i < pattern.size();) {
        if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() &&
            pattern[i + 1] == pattern[i]) {
            i += 2;
            continue;
        }
        size_t end = 0;
        const int number = pattern[i] == '{' ? ReadPlaceholder(pattern, i, end) : -1;
        if (number >= 0) {
            if (number > highest) highest = number;
            i = end;
        } else {
            ++i;
        }
    }
    return highest;
}

}  // namespace game
