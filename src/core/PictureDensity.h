#pragma once
// Which file and which decoder scale serve a picture on a screen with more (or fewer) device
// pixels than logical ones. Every picture has a file at its own size and may have one at twice
// its width and height; libjpeg can scale while decoding by any eighth from 1/8 to 16/8, which
// costs less time and memory than decoding at full size and scaling afterwards.

#include "ScaleToFit.h"

namespace hookelab {

// The largest scale libjpeg decodes at, in eighths.
inline constexpr int kMaxDecoderEighths = 16;

struct PictureDecoding {
    bool doubleSource = false; // decode the file at twice the picture's size
    int eighths = 8;           // the decoder's scale, scale_num over a scale_denom of 8
    Size decoded;              // what the decoder gives
    Size device;               // what is drawn: the picture's size in device pixels
    // Where no eighth gives the device size, the decoded pixels are resampled to it smoothly.
    bool resampled() const { return !(decoded == device); }
    friend bool operator==(const PictureDecoding&, const PictureDecoding&) = default;
};

// The ratio the rules work with: 1 for one that is no usable number (not finite, not
// positive) or lies within rounding of 1, otherwise the ratio itself.
double usableRatio(double ratio);

// The decoder's output for a w × h file at eighths / 8: each side rounded up, as libjpeg does.
Size decoderOutputSize(int w, int h, int eighths);

// A size of logical pixels in device pixels: each side times ratio, rounded up, so the pixels
// cover the whole logical rectangle.
Size deviceSize(Size logical, double ratio);

// How to decode a picture of `natural` logical size for `ratio` device pixels per logical
// pixel. At a ratio of 1 (or one that is no usable number) the picture's own file is decoded
// at full size, exactly as on any ordinary screen. Above 1 the double-size file serves where
// `haveDouble` says there is one; below 1 the picture's own file. The decoder scale is the
// smallest eighth that gives at least the device size (at most 16/8); where that is not the
// device size exactly, the result is resampled.
PictureDecoding pictureDecoding(Size natural, double ratio, bool haveDouble);

} // namespace hookelab
