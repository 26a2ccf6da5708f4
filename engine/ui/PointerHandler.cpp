#include "engine/ui/PointerHandler.h"

// The interface is header-only; this unit keeps one object file per class in the library.
namespace engine {}
