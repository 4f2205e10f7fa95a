/*
 * Compares the width-to-height ratios of a rectangle and a picture to choose which side gives way,
 * shrinking the rectangle or cropping the picture.
 */
#include "platform/ui/image_fit.h"

namespace engine {

ScreenRect fitAspect(const ScreenRect& r, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float aspect = float(pictureWidth) / float(pictureHeight);
    ScreenRect out = r;
    // A square picture in a 200 by 100 rectangle gets width 100 and moves 50 right.
    if (r.w / r.h > aspect) {
        out.w = r.h * aspect;
        out.x = r.x + (r.w - out.w) * 0.5f;
    } else {
        out.h = r.w / aspect;
        out.y = r.y + (r.h - out.h) * 0.5f;
    }
    return out;
}

UvWindow coverAspect(const ScreenRect& r, int pictureWidth, int pictureHeight) {
    UvWindow uv;
    if (pictureWidth <= 0 || pictureHeight <= 0 || r.w <= 0 || r.h <= 0) return uv;
    const float picture = float(pictureWidth) / float(pictureHeight);
    const float rect = r.w / r.h;
    if (rect > picture) { // wider than the picture: cut its top and bottom
        // A square picture on a 2:1 rectangle shows half its height, from 0.25 to 0.75.
        const float shown = picture / rect;
        uv.min.y = (1 - shown) * 0.5f;
        uv.max.y = 1 - uv.min.y;
    } else { // narrower: cut its sides
        const float shown = rect / picture;
        uv.min.x = (1 - shown) * 0.5f;
        uv.max.x = 1 - uv.min.x;
    }
    return uv;
}

} // namespace engine
