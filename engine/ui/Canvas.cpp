#include "engine/ui/Canvas.h"

// Canvas holds only data; UiPass does the work.
namespace engine {}
