/*
 * Runs one administrative command on the storage: the number and wording of the arguments pick the
 * branch, the answer goes to `out` with exit code 0, and a bad command or day count goes to `err`
 * with 2 before the store is touched.
 */
#include "server/Admin.h"

#include <charconv>
#include <ostream>

namespace server {

int RunAdmin(Storage& storage, const std::vector<std::string>& args, int64_t now, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && args[0] == "count") {
        Counts c = storage.Count();
        out << "devices " << c.devices << "\nsaves " << c.saves << "\nreports " << c.reports << "\n";
        return 0;
    }
    if (args.size() == 3 && args[0] == "purge-reports" && args[1] == "--older-than") {
        int64_t days = -1;
        const std::string& v = args[2];
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), days);
        if (ec != std::errc() || p != v.data() + v.size() || days < 0 || days > 100000) {
            err << "purge-reports: --older-than takes a whole number of days, 0 or more\n";
            return 2;
        }
        // 30 days give a cutoff of `now` minus 2592000 seconds; the limit of 100000 days keeps the
        // product at 8640000000, well within int64_t.
        int64_t purged = storage.PurgeReportsBefore(now - days * 86400);
        out << "purged " << purged << " reports\n";
        return 0;
    }
    err << "admin commands: count | purge-reports --older-than DAYS\n";
    return 2;
}

}  // namespace server
