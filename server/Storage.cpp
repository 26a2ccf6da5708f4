/*
 * Picks the store by the configured name: "postgres" opens that database, and any other value ends
 * in an SQLite file, whose folder has to exist first.
 */
#include "server/Storage.h"

#include <filesystem>

#include "server/Config.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(const Config& config) {
    if (config.storage == "postgres") return OpenPostgresStorage(config.postgres, config.threads);
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) throw StorageError("cannot make the data folder " + config.dataDir + ": " + ec.message());
    return OpenSqliteStorage((std::filesystem::path(config.dataDir) / "cloud.sqlite").string(), config.threads);
}

}  // namespace server
