// Books are read through the framework's buffer over regular files: it
// never waits on a pipe or a device and says why a file is refused.
#pragma once

#include "tv/regular_file_buffer.h"

using BookFileBuffer = RegularFileBuffer;
