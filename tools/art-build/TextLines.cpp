/*
 * Cuts source text at newlines, then at spaces, tabs and carriage returns, and keeps an entry even
 * for lines without words, so that numbers match the file.
 */
#include "TextLines.h"

namespace artbuild {

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        ++number;
        TextLine line{number, {}};
        size_t first = raw.find_first_not_of(" \t\r");
        if (first != std::string_view::npos && raw[first] != '#') {
            size_t i = first;
            while (i < raw.size()) {
                size_t wordEnd = raw.find_first_of(" \t\r", i);
                if (wordEnd == std::string_view::npos) wordEnd = raw.size();
                line.Words.emplace_back(raw.substr(i, wordEnd - i));
                i = raw.find_first_not_of(" \t\r", wordEnd);
                if (i == std::string_view::npos) break;
            }
        }
        lines.push_back(std::move(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace artbuild
