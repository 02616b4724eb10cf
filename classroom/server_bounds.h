// Bounds on what the clients of orvado-classroom may do.
#pragma once

#include <cstddef>
#include <cstdint>

namespace serverBounds {
inline constexpr std::size_t messageBytes = 8 * 1024;  // one WebSocket message
inline constexpr double keyBytesPerSecond = 2000;
inline constexpr double keyBurstBytes = 8000;
inline constexpr int64_t loginMs = 30 * 1000;            // to log in after connecting
inline constexpr int64_t stalledMs = 30 * 1000;          // a page that takes no output
inline constexpr std::size_t outputBytes = 1024 * 1024;  // output waiting for a page
inline constexpr int64_t endingMs = 10 * 1000;           // a player's time to save and end
inline constexpr int teacherPages = 8;
// Pages connected and not yet logged in, besides the learners' own.
inline constexpr int waitingPages = 64;
}  // namespace serverBounds
