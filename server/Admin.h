#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {

/// "count" and "purge-reports --older-than DAYS" on the store; writes its answer to `out`,
/// problems to `err`, and returns the process exit code.
int RunAdmin(Storage& storage, const std::vector<std::string>& args, int64_t now, std::ostream& out, std::ostream& err);

}  // namespace server
