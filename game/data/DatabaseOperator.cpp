/*
 * Hands loading to ContentLoader and keeps one process-wide pointer to the catalogue in use, which
 * loading itself does not set.
 */
#include "game/data/DatabaseOperator.h"

#include "game/data/ContentLoader.h"

namespace game {

namespace {

// Not owned: clear it through SetCurrent before the catalogue is destroyed.
const DatabaseOperator* g_current = nullptr;

}  // namespace

std::unique_ptr<DatabaseOperator> DatabaseOperator::LoadFrom(const std::string& assetsDir,
                                                             std::vector<std::string>& problems) {
    return ContentLoader::Load(assetsDir, problems);
}

const DatabaseOperator* DatabaseOperator::Current() {
    return g_current;
}

void DatabaseOperator::SetCurrent(const DatabaseOperator* database) {
    g_current = database;
}

}  // namespace game
