#pragma once
// Which whole memory pages a run of bytes covers, for telling the system about them.

#include <cstddef>
#include <cstdint>

namespace hookelab {

struct PageSpan {
    std::uintptr_t begin = 0; // the first page's address; begin == end where there is none
    std::uintptr_t end = 0;   // just past the last page
};

// The pages of `pageSize` bytes (a power of two) lying wholly inside [address, address + size):
// the pages the run shares with its neighbours are left out.
PageSpan wholePagesWithin(std::uintptr_t address, std::size_t size, std::size_t pageSize);

} // namespace hookelab
