#pragma once
#include <string>
#include <vector>

namespace game {

class DatabaseOperator;

/// What a content folder holds, counted: for balancing notes and for seeing at a glance that a
/// merge kept every row.
class ContentCensus {
  public:
    /// One line per table or group, in a fixed order.
    static std::vector<std::string> Lines(const DatabaseOperator& db);
};

}  // namespace game
