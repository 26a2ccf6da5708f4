/*
 * Turns a failed read into one message prefixed with the member path open at that moment.
 */
#include "engine/io/JsonReader.h"

namespace engine {

void JsonReader::Fail(const char* expected, JsonNode::Kind found) {
    FailText(std::string("expected ") + expected + ", found " + JsonNode::Describe(found));
}

void JsonReader::FailText(const std::string& what) {
    // The first problem wins until Recover() clears it.
    if (_error) return;
    const std::string path = PathText();
    _error = (path.empty() ? std::string("top level") : path) + ": " + what;
}

std::string JsonReader::PathText() const {
    std::string text;
    // Steps past _pathDepth are stale leftovers, since _path never shrinks.
    for (std::size_t i = 0; i < _pathDepth; ++i) {
        const PathStep& step = _path[i];
        if (step.isIndex) {
            text += '[';
            text += std::to_string(step.index);
            text += ']';
        } else {
            // Steps items, 2, name give "items[2].name".
            if (!text.empty()) text += '.';
            text.append(step.name);
        }
    }
    return text;
}

}  // namespace engine
