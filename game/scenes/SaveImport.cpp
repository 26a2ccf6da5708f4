/*
 * Reads a whole file as text, parses it into a game record and writes that record's serialized
 * form to the preferences under the game manager's save key, which is touched only after the parse
 * has succeeded.
 */
#include "game/scenes/SaveImport.h"

#include <fstream>
#include <sstream>

#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"

namespace game {

bool ImportSaveFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "the save file " + path + " cannot be opened";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    GameRecord record;
    // FromJson yields a problem on failure and nothing on success, so this branch is the failing
    // case.
    if (auto problem = engine::FromJson(text.str(), record)) {
        if (error) *error = "the save file " + path + " is not a save document: " + problem->message;
        return false;
    }
    // Stored as the serializer writes it, exactly as a downloaded record is saved.
    engine::Prefs::SetString(GameManager::SaveKey(), engine::ToJson(record));
    return true;
}

}  // namespace game
