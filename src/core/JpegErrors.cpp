/*
 * Routes libjpeg's fatal errors into a longjmp, with the message stored in the JpegErrors that the
 * codec's err field points into.
 */
#include "JpegErrors.h"

#include <cstring>

namespace hookelab {

namespace {

JpegErrors& errorsOf(j_common_ptr cinfo) {
    return *reinterpret_cast<JpegErrors*>(cinfo->err);
}

// libjpeg's default prints to stderr.
void quiet(j_common_ptr) {}

} // namespace

jpeg_error_mgr* useJpegErrors(JpegErrors& errors) {
    std::memset(&errors, 0, sizeof errors);
    // Fills in the default callbacks, so the two replacements below must come after it.
    jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpWithJpegMessage;
    errors.pub.output_message = quiet;
    return &errors.pub;
}

void jumpWithJpegMessage(j_common_ptr cinfo) {
    JpegErrors& errors = errorsOf(cinfo);
    (*cinfo->err->format_message)(cinfo, errors.message);
    std::longjmp(errors.jump, 1);
}

void jumpWithMessage(j_common_ptr cinfo, const char* text) {
    JpegErrors& errors = errorsOf(cinfo);
    // Cuts off text that does not fit.
    std::snprintf(errors.message, sizeof errors.message, "%s", text);
    std::longjmp(errors.jump, 1);
}

} // namespace hookelab
