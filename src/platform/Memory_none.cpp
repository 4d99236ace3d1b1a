/*
 * Both calls do nothing here, so callers need no platform check.
 */
#include "platform/Memory.h"

namespace hookelab::platform {

void releaseReadOnlyFileBytes(const void*, std::size_t) {}

void releaseFreeHeap() {}

} // namespace hookelab::platform
