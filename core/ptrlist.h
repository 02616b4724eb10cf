// Owning pointer lists, their bounds exception and the owning pointers.
#pragma once

#include "core/owning_pointer.h"
#include "core/ptr_list.h"
#include "core/px_bounds.h"
#include "core/stream_ptr_list.h"
