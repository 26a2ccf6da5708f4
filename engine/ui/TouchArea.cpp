#include "engine/ui/TouchArea.h"

// TouchArea only marks the object; EventSystem does the hit test.
namespace engine {}
