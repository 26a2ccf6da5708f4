/*
 * Takes typed fields out of one JSON object and turns every mismatch into a message naming file,
 * row and path. The Read overloads and their relatives go through Field, which notes the name as
 * known; Finish compares the object's keys with these notes, so it must run after the last read.
 * Nested objects get child readers that add to the same problem list and are finished by
 * ReadObject or ReadObjects. A scalar target keeps its value when the field is absent or of the
 * wrong kind.
 */
#include "game/data/ContentReader.h"

namespace game {

// `path` is a ready prefix: empty for a file or row, otherwise ending in its own dot, as in
// "UseElement[0].", because Where joins it to the field without a separator.
ContentReader::ContentReader(const nlohmann::json& object, std::string file, std::string row,
                             std::string path, std::vector<std::string>& problems)
    : _object(object),
      _file(std::move(file)),
      _row(std::move(row)),
      _path(std::move(path)),
      _problems(problems) {}

// File data/skills.json, row skill "A", path "UseElement[0]." and field "Key" give:
// data/skills.json: skill "A", UseElement[0].Key. An empty row label drops out together with its
// comma.
std::string ContentReader::Where(const std::string& field) const {
    std::string where = _file + ": ";
    if (!_row.empty()) where += _row + ", ";
    return where + _path + field;
}

void ContentReader::Problem(const std::string& field, const std::string& message) {
    _problems.push_back(Where(field) + ": " + message);
}

std::string ContentReader::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a true/false value";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        // Signed, unsigned and floating values all land here, so 1.5 in an int field reads
        // "expected a whole number, got a number".
        default:
            return "a number";
    }
}

// Merely asking marks the name as known, even when the answer is no; an absent field adds no
// message.
bool ContentReader::Has(const char* field) {
    _known.insert(field);
    return _object.is_object() && _object.contains(field);
}

// Returns a pointer into the document, not a copy, so it is good only while the document lives. A
// JSON null counts as present: it passes the required test and is then refused by the type check
// of the caller.
const nlohmann::json* ContentReader::Field(const char* field, bool required) {
    _known.insert(field);
    if (_object.is_object()) {
        auto it = _object.find(field);
        if (it != _object.end()) return &*it;
    }
    if (required) Problem(field, "missing required field");
    return nullptr;
}

void ContentReader::Read(const char* field, int& out, bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    // True for signed and unsigned integers but not for 3.0, which is stored as a floating value.
    if (!value->is_number_integer())
        return Problem(field, "expected a whole number, got " + Describe(*value));
    // Reading 64 bits first lets the range test see the real value: 3000000000 is reported as out
    // of range instead of being cut down to fit an int.
    const auto number = value->get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) return Problem(field, "number out of range");
    out = static_cast<int>(number);
}

void ContentReader::Read(const char* field, bool& out, bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    if (!value->is_boolean()) return Problem(field, "expected true or false, got " + Describe(*value));
    out = value->get<bool>();
}

void ContentReader::Read(const char* field, float& out, bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    // Whole numbers are accepted too, so 2 in the file becomes 2.0f.
    if (!value->is_number()) return Problem(field, "expected a number, got " + Describe(*value));
    out = value->get<float>();
}

void ContentReader::Read(const char* field, std::string& out, bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    if (!value->is_string()) return Problem(field, "expected a text, got " + Describe(*value));
    out = value->get<std::string>();
}

void ContentReader::Read(const char* field, std::vector<std::string>& out, bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    if (!value->is_array()) return Problem(field, "expected a list of texts, got " + Describe(*value));
    // Cleared only once the value is known to be a list, so a wrong kind leaves the old content.
    // Bad elements are skipped: ["a", 5, "b"] gives two texts and one message for [1], with "b"
    // moving to index 1.
    out.clear();
    for (size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_string()) {
            Problem(std::string(field) + "[" + std::to_string(i) + "]",
                    "expected a text, got " + Describe((*value)[i]));
            continue;
        }
        out.push_back((*value)[i].get<std::string>());
    }
}

void ContentReader::Read(const char* field, std::vector<int>& out, bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    if (!value->is_array())
        return Problem(field, "expected a list of whole numbers, got " + Describe(*value));
    out.clear();
    for (size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_number_integer()) {
            Problem(std::string(field) + "[" + std::to_string(i) + "]",
                    "expected a whole number, got " + Describe((*value)[i]));
            continue;
        }
        out.push_back((*value)[i].get<int>());
    }
}

void ContentReader::Read(const char* field, Color& out, bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    if (!value->is_array() || value->size() != 4)
        return Problem(field, "expected a colour [r, g, b, a] of four numbers from 0 to 1");
    // The parts are gathered first, so a fault in the last one does not leave `out` half changed.
    float parts[4];
    for (size_t i = 0; i < 4; ++i) {
        const auto& part = (*value)[i];
        // The kind is tested before the value because get<float> throws on a text. Both ends of
        // the range are allowed; 255 for a full channel is refused.
        if (!part.is_number() || part.get<float>() < 0.0f || part.get<float>() > 1.0f)
            return Problem(field, "expected a colour [r, g, b, a] of four numbers from 0 to 1");
        parts[i] = part.get<float>();
    }
    out = Color{parts[0], parts[1], parts[2], parts[3]};
}

void ContentReader::ReadTexts(const char* field, std::vector<std::string>& out, bool required) {
    static constexpr const char* LANGUAGES[] = {"ja", "en"};
    const auto* value = Field(field, required);
    if (!value) return;
    if (!value->is_object())
        return Problem(field, "expected texts {\"ja\": ..., \"en\": ...}, got " + Describe(*value));
    // From here on `out` has exactly two slots, ja then en, whatever the file lacks. A missing or
    // wrongly typed language stays empty and is reported; an empty text is accepted.
    out.assign(2, std::string());
    for (int no = 0; no < 2; ++no) {
        auto it = value->find(LANGUAGES[no]);
        if (it == value->end()) {
            Problem(field, std::string("missing the \"") + LANGUAGES[no] + "\" text");
        } else if (!it->is_string()) {
            Problem(std::string(field) + "." + LANGUAGES[no], "expected a text, got " + Describe(*it));
        } else {
            out[no] = it->get<std::string>();
        }
    }
    // The languages are looked up directly and not through a child reader, so Finish would not
    // notice a stray key in here; this loop does that work.
    for (auto it = value->begin(); it != value->end(); ++it)
        if (it.key() != "ja" && it.key() != "en")
            Problem(std::string(field) + "." + it.key(), "unknown language (expected \"ja\" and \"en\")");
}

void ContentReader::ReadObjects(const char* field, const std::function<void(ContentReader&, size_t)>& readOne,
                                bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    if (!value->is_array()) return Problem(field, "expected a list of objects, got " + Describe(*value));
    for (size_t i = 0; i < value->size(); ++i) {
        const std::string path = _path + field + "[" + std::to_string(i) + "].";
        // Problem adds `_path` itself, so it is given the field and index alone, not the `path`
        // built for the child.
        if (!(*value)[i].is_object()) {
            Problem(std::string(field) + "[" + std::to_string(i) + "]",
                    "expected an object, got " + Describe((*value)[i]));
            continue;
        }
        ContentReader element((*value)[i], _file, _row, path, _problems);
        // `i` is the position in the file and goes on counting past skipped elements. Storing the
        // element is up to readOne.
        readOne(element, i);
        element.Finish();
    }
}

void ContentReader::ReadObject(const char* field, const std::function<void(ContentReader&)>& readOne,
                               bool required) {
    const auto* value = Field(field, required);
    if (!value) return;
    if (!value->is_object()) return Problem(field, "expected an object, got " + Describe(*value));
    // Prefixes grow with depth: inside "selects[1]." the field "failed" gives the child
    // "selects[1].failed.".
    ContentReader element(*value, _file, _row, _path + field + ".", _problems);
    readOne(element);
    element.Finish();
}

// Reports keys that were not asked for, mostly misspellings. An accepted field must therefore be
// read whatever the other fields say, since a read skipped under some condition would make a valid
// key look unknown.
void ContentReader::Finish() {
    if (!_object.is_object()) return;
    for (auto it = _object.begin(); it != _object.end(); ++it)
        if (!_known.count(it.key())) Problem(it.key(), "unknown field");
}

}  // namespace game
