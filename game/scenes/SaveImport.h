#pragma once
#include <string>

namespace game {

/// Puts a save document from a file into the preference store, as a cloud download would, so the
/// next title start resumes it. A file that cannot be read or is not a save changes nothing and
/// returns false with the reason.
bool ImportSaveFile(const std::string& path, std::string* error);

}  // namespace game
