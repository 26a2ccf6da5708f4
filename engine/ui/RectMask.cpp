#include "engine/ui/RectMask.h"

// RectMask only marks the object; UiPass applies the clip.
namespace engine {}
