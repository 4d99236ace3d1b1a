#include "platform/Memory.h"

#include "core/PageSpan.h"

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace hookelab::platform {

namespace {

struct Lookup {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool readOnly = false;
};

// Finds the loaded segment holding the whole lookup range and whether it is ever written.
int findSegment(dl_phdr_info* info, std::size_t, void* data) {
    auto* lookup = static_cast<Lookup*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (lookup->begin >= start && lookup->end <= start + segment.p_filesz) {
            lookup->readOnly = (segment.p_flags & PF_W) == 0;
            return 1;
        }
    }
    return 0;
}

} // namespace

void releaseReadOnlyFileBytes(const void* data, std::size_t size) {
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return;
    const PageSpan span =
        wholePagesWithin(reinterpret_cast<std::uintptr_t>(data), size, std::size_t(page));
    if (span.begin == span.end)
        return;
    Lookup lookup{span.begin, span.end};
    dl_iterate_phdr(findSegment, &lookup);
    // Dropping a page that was written would lose what was written; these never are, and the
    // pages the bytes share with their neighbours are kept.
    if (lookup.readOnly)
        madvise(reinterpret_cast<void*>(span.begin), span.end - span.begin, MADV_DONTNEED);
}

void releaseFreeHeap() {
    malloc_trim(0);
}

} // namespace hookelab::platform
