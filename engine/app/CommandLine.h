#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The options a program accepts, parsed from argv, with the help text built from the same list.
class CommandLine {
  public:
    struct Option {
        std::string name;       // without the leading "--"
        std::string valueName;  // empty for a flag
        std::string help;
    };

    /// Declares an option; later declarations of the same name replace earlier ones.
    void Add(Option option);
    /// Parses argv; on failure returns false and says why in `error`.
    bool Parse(int argc, const char* const* argv, std::string* error);
    bool Parse(const std::vector<std::string>& args, std::string* error);

    bool Has(const std::string& name) const { return _values.count(name) != 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    /// The option's value as a finite number; nullopt when missing, not a number, infinite or out of range.
    std::optional<double> GetNumber(const std::string& name) const;
    std::string HelpText(const std::string& program) const;

  private:
    const Option* FindOption(const std::string& name) const;
    std::vector<Option> _options;
    std::map<std::string, std::string> _values;
};

}  // namespace engine
