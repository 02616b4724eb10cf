// Times as people read them: seconds since 1970 shown in the local time
// zone. Reports, the names of report files, the copies of damaged files and
// the classroom's log all write their dates and times through it.
#pragma once

#include <cstdint>
#include <string>

namespace results {

// `when` laid out by a strftime format, such as "%Y-%m-%d %H:%M"; empty
// when the time cannot be shown (or the text would be longer than 63
// bytes).
std::string localTimeText(int64_t when, const char* format);

}  // namespace results
