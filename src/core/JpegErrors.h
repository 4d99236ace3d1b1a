#pragma once
// Error handling for every use of libjpeg: the program's decoder, the page generator, the tests
// and the benchmarks.
//
// libjpeg reports errors through callbacks that must not return. Throwing a C++ exception
// through its C frames is not safe, so the error callback longjmps back to the caller's setjmp
// on `jump`, with libjpeg's message in `message`. The function that calls setjmp holds no
// object with a destructor that the jump would skip, and reads nothing after the jump that it
// changed since the setjmp; callers then report the message outside libjpeg.

#include <csetjmp>
#include <cstdio> // jpeglib.h needs it first

#include <jpeglib.h>

namespace hookelab {

struct JpegErrors {
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to us
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Sets `errors` up: errors jump with the message, nothing is printed to stderr (the program
// reports through its own error box). Returns the pointer for the codec's `err` field.
jpeg_error_mgr* useJpegErrors(JpegErrors& errors);

// Formats libjpeg's current message into the codec's JpegErrors and jumps: for callbacks of our
// own that end the work, such as a warning taken as an error.
[[noreturn]] void jumpWithJpegMessage(j_common_ptr cinfo);

// Jumps with a message of our own (printf-style text is formatted by the caller).
[[noreturn]] void jumpWithMessage(j_common_ptr cinfo, const char* text);

} // namespace hookelab
