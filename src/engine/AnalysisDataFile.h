#pragma once

// The analysis file helpers moved to core; this name stays so older includes keep building.
#include "core/AnalysisDataFile.h"
