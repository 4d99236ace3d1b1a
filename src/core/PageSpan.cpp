/*
 * Rounds a run's start up and its end down to page boundaries, once neither sum can wrap.
 */
#include "core/PageSpan.h"

namespace hookelab {

PageSpan wholePagesWithin(std::uintptr_t address, std::size_t size, std::size_t pageSize) {
    const std::uintptr_t mask = pageSize - 1;
    if (pageSize == 0 || size == 0 || address > UINTPTR_MAX - size || address > UINTPTR_MAX - mask)
        return {};
    // With 4096-byte pages, 5000 plus 8000 bytes gives 8192 to 12288.
    const std::uintptr_t begin = (address + mask) & ~mask;
    const std::uintptr_t end = (address + size) & ~mask;
    if (end <= begin)
        return {};
    return {begin, end};
}

} // namespace hookelab
