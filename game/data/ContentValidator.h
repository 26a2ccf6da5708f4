#pragma once
#include <set>
#include <string>
#include <vector>

namespace game {

class DatabaseOperator;

/// Checks a loaded catalogue: references between tables (run at every start) and the checks only a
/// whole game needs (required rows and text keys, duplicates, coverage; run by the content validator).
class ContentValidator {
  public:
    /// Every reference to a row that does not exist, and rosters that leave floors uncovered.
    static void CheckReferences(const DatabaseOperator& db, std::vector<std::string>& problems);
    /// Required IDs and text keys, keys the rows lead the code to ask for, duplicate keys, texts whose
    /// placeholders do not fit their use, every equipment code, dungeon rosters and successors.
    static void CheckWholeGame(const DatabaseOperator& db, std::vector<std::string>& problems);
    /// Every sprite ID a table names (an empty ID means none) must be one of the drawn sprites.
    static void CheckSpriteIds(const DatabaseOperator& db, const std::set<std::string>& drawn,
                               std::vector<std::string>& problems);
    /// Every sound clip a table names (an empty ID means none) must be one of the authored clips.
    static void CheckSoundIds(const DatabaseOperator& db, const std::set<std::string>& clips,
                              std::vector<std::string>& problems);
    /// Every template the prefab catalogue names (a window field or an effect entry; an empty name means
    /// none) must be one of the registered templates.
    static void CheckTemplateNames(const DatabaseOperator& db, const std::set<std::string>& registered,
                                   std::vector<std::string>& problems);
};

}  // namespace game
