#pragma once

// The waveform overview's workers run in the program's one worker registry.
#include "core/WorkerRegistry.h"

using WaveformWorkerRegistry = WorkerRegistry;
