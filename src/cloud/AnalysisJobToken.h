#pragma once

#include "core/GenerationToken.h"

// The cloud jobs' token is the program's generation token: the editor owns one, advances it
// to make running jobs stale and marks it gone in its destructor.
using AnalysisJobToken = GenerationToken;
using AnalysisJobTokenPtr = GenerationTokenPtr;
