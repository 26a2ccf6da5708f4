#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DatabaseOperator;

/// Reads the content files of an assets folder into a catalogue, checking every row and reference.
class ContentLoader {
  public:
    /// The table files under data/ and the text files under text/, in loading order.
    static const std::vector<std::string>& TableFiles();
    static const std::vector<std::string>& TextFiles();

    /// Reads one file's text into `database`, replacing that table (or text list) as a whole; `file`
    /// is "data/<table file>" or "text/<text file>". Faults go to `problems`; an unknown name is false.
    /// References between tables are not checked.
    static bool ReadFile(const std::string& file, std::string_view text, DatabaseOperator& database,
                         std::vector<std::string>& problems);
    /// Reads every file without checking references between tables; faults go to `problems`.
    /// The catalogue is returned even when faulty so that a validator can check what did load.
    static std::unique_ptr<DatabaseOperator> Read(const std::string& assetsDir,
                                                  std::vector<std::string>& problems);
    /// The catalogue, or null with one message per problem (file, row and field) in `problems`.
    static std::unique_ptr<DatabaseOperator> Load(const std::string& assetsDir,
                                                  std::vector<std::string>& problems);
};

}  // namespace game
