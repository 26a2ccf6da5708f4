#pragma once

#include <stdexcept>
#include <string>

#include "SoundDefinition.h"

namespace soundbuild {

/// A fault in a sound definition, naming the file and line where it was found.
class SoundParseError : public std::runtime_error {
  public:
    /// Creates the error; what() reads "file:line: message".
    SoundParseError(std::string file, int line, const std::string& message);

    /// The file the fault is in (a patch library when the fault is there).
    const std::string& File() const { return _file; }
    /// The 1-based line of the fault; 0 when the file could not be read at all.
    int Line() const { return _line; }

  private:
    std::string _file;
    int _line;
};

/// Reads the text format of patches, tempo and note sequences into a SoundDefinition.
class SoundParser {
  public:
    /// Creates a parser that resolves `use NAME` lines to NAME.patch inside patchLibraryDir.
    explicit SoundParser(std::string patchLibraryDir = "");

    /// Parses a definition file; the sound's name is the file name without its extension.
    SoundDefinition ParseFile(const std::string& path) const;

    /// Parses definition text; sourceName is used in messages and gives the sound's name.
    SoundDefinition ParseText(const std::string& text, const std::string& sourceName) const;

  private:
    std::string _patchLibraryDir;
};

}  // namespace soundbuild
