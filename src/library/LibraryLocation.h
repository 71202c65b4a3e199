#pragma once

// Where the library lives is shared by the engine and the library: it moved to core; this
// name stays so older includes keep building.
#include "core/LibraryLocation.h"
