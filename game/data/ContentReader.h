#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Color.h"
#include "game/data/GameCodes.h"

namespace game {

/// Reads the fields of one JSON object of a content file, reporting every fault with the file, the
/// row and the field it concerns, and rejecting fields the format does not know.
class ContentReader {
  public:
    /// A reader of `object`; `row` names the row ("skill \"Cleave\""), `path` the fields above it.
    ContentReader(const nlohmann::json& object, std::string file, std::string row, std::string path,
                  std::vector<std::string>& problems);

    /// Reports a fault of the field `field` of this object.
    void Problem(const std::string& field, const std::string& message);
    /// Whether the field is present (and marks it known).
    bool Has(const char* field);

    /// Reads a field into `out`; a missing required field is a fault, a missing optional one keeps `out`.
    void Read(const char* field, int& out, bool required = false);
    /// The same for the other field types (true/false, number, text, lists of texts and numbers, colour).
    void Read(const char* field, bool& out, bool required = false);
    void Read(const char* field, float& out, bool required = false);
    void Read(const char* field, std::string& out, bool required = false);
    void Read(const char* field, std::vector<std::string>& out, bool required = false);
    void Read(const char* field, std::vector<int>& out, bool required = false);
    void Read(const char* field, Color& out, bool required = false);
    /// Reads a per-language text object {"ja": ..., "en": ...} into language numbers 0 and 1.
    void ReadTexts(const char* field, std::vector<std::string>& out, bool required = true);

    /// Reads a code written by its name.
    template <GameCode E>
    void Read(const char* field, E& out, bool required = false) {
        const auto* value = Field(field, required);
        if (!value) return;
        ReadCode(field, *value, out);
    }

    /// Reads a list of codes written by their names.
    template <GameCode E>
    void Read(const char* field, std::vector<E>& out, bool required = false) {
        const auto* value = Field(field, required);
        if (!value) return;
        if (!value->is_array())
            return Problem(field, "expected a list of " + std::string(CodeSetName<E>()) + " names");
        out.clear();
        for (size_t i = 0; i < value->size(); ++i) {
            E code{};
            if (ReadCode(std::string(field) + "[" + std::to_string(i) + "]", (*value)[i], code))
                out.push_back(code);
        }
    }

    /// Reads a list of objects; `readOne` gets a reader for each element and its index.
    void ReadObjects(const char* field, const std::function<void(ContentReader&, size_t)>& readOne,
                     bool required = false);
    /// Reads one nested object.
    void ReadObject(const char* field, const std::function<void(ContentReader&)>& readOne,
                    bool required = false);

    /// Reports every field that no Read asked for.
    void Finish();

    /// The file name shown in messages.
    const std::string& File() const { return _file; }
    /// The object being read.
    const nlohmann::json& Object() const { return _object; }

  private:
    const nlohmann::json* Field(const char* field, bool required);
    std::string Where(const std::string& field) const;

    template <GameCode E>
    bool ReadCode(const std::string& field, const nlohmann::json& value, E& out) {
        if (!value.is_string()) {
            Problem(field, "expected a " + std::string(CodeSetName<E>()) + " name, got " + Describe(value));
            return false;
        }
        const auto& name = value.get_ref<const std::string&>();
        if (!TryParse(name, out)) {
            Problem(field, "unknown value \"" + name + "\"");
            return false;
        }
        return true;
    }

    static std::string Describe(const nlohmann::json& value);

    const nlohmann::json& _object;
    std::string _file;
    std::string _row;
    std::string _path;
    std::vector<std::string>& _problems;
    std::set<std::string> _known;
};

}  // namespace game
