#include "game/data/ContentLoader.h"

#include "game/data/DatabaseOperator.h"

namespace game {

std::unique_ptr<DatabaseOperator> ContentLoader::Load(const std::string& assetsDir,
                                                      std::vector<std::string>& problems) {
    problems.push_back(assetsDir + ": content loading is not written yet");
    return nullptr;
}

}  // namespace game
