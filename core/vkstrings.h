// The text types of the exercise data and the canonical spacing on which
// answer checking rests.
#pragma once

#include "core/spacing.h"
#include "core/string_set.h"
#include "core/vk_string.h"
