#pragma once

#include "cloud/AnalysisJobToken.h"
#include "core/MessagePoster.h"

// Cloud workers post their results through the program's one message poster.
namespace CloudMessagePoster = MessagePoster;
