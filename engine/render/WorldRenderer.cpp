#include "engine/render/WorldRenderer.h"

// The base class has no out-of-line code; this unit keeps one object file per class in the library.
namespace engine {}
