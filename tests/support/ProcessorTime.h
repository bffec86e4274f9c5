#pragma once

// What this process has used of the processor so far, all its threads and
// the kernel's work for it together: for tests that a wait does not spin.

#include <chrono>

#include <sys/resource.h>

namespace fwtest {

inline std::chrono::milliseconds ProcessorTime()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec));
}

} // namespace fwtest
