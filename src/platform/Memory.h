#pragma once
// What the lab tells the system about its own memory. Linux has its file (Memory_linux.cpp);
// elsewhere Memory_none.cpp does nothing.

#include <cstddef>

namespace hookelab::platform {

// Lets the pages wholly inside [data, data + size) leave resident memory now, where they are
// read-only pages of a loaded program file (built-in resources): read again, they come back
// from the file. Any other memory is left as it is.
void releaseReadOnlyFileBytes(const void* data, std::size_t size);

// Hands the heap's free pages back to the system now. A large block freed between smaller
// ones that stay stays resident otherwise, until the heap reuses it.
void releaseFreeHeap();

} // namespace hookelab::platform
