#pragma once
#include <memory>
#include <string>
#include <vector>

namespace game {

class DatabaseOperator;

/// Reads the content files of an assets folder into a catalogue, checking every row and reference.
class ContentLoader {
  public:
    /// The catalogue, or null with one message per problem (file, row and field) in `problems`.
    static std::unique_ptr<DatabaseOperator> Load(const std::string& assetsDir,
                                                  std::vector<std::string>& problems);
};

}  // namespace game
