/*
 * Matches program arguments against a list of declared options and keeps the results as strings by
 * name, to be read later as text or numbers. Options have to be declared before parsing, because
 * an undeclared name stops the parse with an error. Values stored before such an error stay, and
 * parsing again adds to them instead of starting afresh.
 */
#include "engine/app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// A repeated name is overwritten in its old slot, so it keeps its place in the help text.
void CommandLine::Add(Option option) {
    for (auto& o : _options)
        if (o.name == option.name) {
            o = std::move(option);
            return;
        }
    _options.push_back(std::move(option));
}

const CommandLine::Option* CommandLine::FindOption(const std::string& name) const {
    for (auto& o : _options)
        if (o.name == name) return &o;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string* error) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A bare "--" and single-dash forms such as "-h" are refused here too.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            if (error) *error = "unexpected argument '" + arg + "'";
            return false;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only: "--a=b=c" gives the name a and the value b=c.
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Option* option = FindOption(name);
        if (!option) {
            if (error) *error = "unknown option '--" + name + "'";
            return false;
        }
        if (option->valueName.empty()) {
            if (inlineValue) {
                if (error) *error = "option '--" + name + "' takes no value";
                return false;
            }
            // A flag is stored as an empty string so that Has finds it; Get then returns that, not
            // the fallback.
            _values[name] = "";
        } else if (inlineValue) {
            _values[name] = *inlineValue;
        } else {
            if (i + 1 >= args.size()) {
                if (error) *error = "option '--" + name + "' needs a value (" + option->valueName + ")";
                return false;
            }
            // The next argument is taken whatever it looks like, even when it starts with "--".
            _values[name] = args[++i];
        }
    }
    return true;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
}

std::optional<double> CommandLine::GetNumber(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    const std::string& text = it->second;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" is caught by end falling short.
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    // "nan", "inf" and numbers too large for a double would make a time limit that never comes.
    if (!std::isfinite(v) || errno == ERANGE) return std::nullopt;
    return v;
}

std::string CommandLine::HelpText(const std::string& program) const {
    std::string text = "Usage: " + program + " [options]\n\nOptions:\n";
    for (auto& o : _options) {
        std::string left = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // Help text starts at column 28; a left part that long or longer gets two spaces instead.
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "  ";
        text += left + o.help + "\n";
    }
    return text;
}

}  // namespace engine
