#pragma once
// Small helpers the bench executables share.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// A figure of /proc/self/status in KiB ("VmHWM", "VmRSS"), or −1.
inline long statusKiB(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long value = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            value = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

// One line the bench script reads: the peak resident memory and the decoded pictures' bytes.
inline void printPeakMemory(long long pictureBytes) {
    std::printf("peak_kib %ld picture_bytes %lld\n", statusKiB("VmHWM"), pictureBytes);
}

// Ends the process at once: what is measured ends with the first frame, not with tearing down.
[[noreturn]] inline void endNow(int code = 0) {
    std::fflush(stdout);
    std::_Exit(code);
}

} // namespace bench
