// Short integer names the framework's interfaces are written in.
#pragma once

#include <cstdint>

using ushort = uint16_t;
using uchar = uint8_t;
using Boolean = bool;

// Upper limit of a line a view can write in one call, and of the screen width.
constexpr int maxViewWidth = 1024;
