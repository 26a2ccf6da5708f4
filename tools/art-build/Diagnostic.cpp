/*
 * Joins location, optional sprite and message into one line of text.
 */
#include "Diagnostic.h"

namespace artbuild {

std::string Diagnostic::Format() const {
    std::string text = File + ":" + std::to_string(Line) + ": ";
    if (!Sprite.empty()) text += "sprite '" + Sprite + "': ";
    return text + Message;
}

}  // namespace artbuild
