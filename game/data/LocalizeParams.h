#pragma once
#include <string>
#include <vector>

namespace game {

/// One row of a text list: a key and one text per language number.
class LocalizeParams {
  public:
    std::string ID;
    std::vector<std::string> Localizes = std::vector<std::string>(2);
};

/// One row of the information list: a key with a caption and a body per language number.
class InfoParams {
  public:
    std::string ID;
    std::vector<std::string> Caption = std::vector<std::string>(2);
    std::vector<std::string> Info = std::vector<std::string>(2);
};

/// One row of a panel's own text list (the cloud panel's texts).
class LocalizeStatus {
  public:
    std::string ID;
    std::vector<std::string> Word = std::vector<std::string>(2);
};

}  // namespace game
