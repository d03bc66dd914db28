/*
 * Converts between platform bitmaps and OpenCV BGR images. It wraps the bitmap's pixel words as a
 * 4-channel Mat and lets cvtColor drop or add the alpha byte.
 */
#include "tools/pack/mat_bitmap.h"

#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace pack_tool {

cv::Mat matFromBitmap(const platform::Bitmap& bitmap) {
    // The const_cast only lets the Mat wrap the bitmap's memory; cvtColor just reads it, and the
    // returned image owns new pixels.
    const cv::Mat words(bitmap.height(), bitmap.width(), CV_8UC4,
                        const_cast<platform::Pixel*>(bitmap.pixels().data()));
    cv::Mat image;
    cv::cvtColor(words, image, cv::COLOR_BGRA2BGR);
    return image;
}

std::unique_ptr<platform::Bitmap> bitmapFromMat(const cv::Mat& image) {
    if (image.type() != CV_8UC3) {
        throw std::invalid_argument("bitmapFromMat needs an 8-bit BGR image");
    }
    auto bitmap = platform::Bitmap::create(image.cols, image.rows, 24);
    if (!bitmap) {
        throw std::runtime_error("out of memory for a bitmap");
    }
    cv::Mat words(image.rows, image.cols, CV_8UC4, bitmap->pixels().data());
    // The size and type already match, so cvtColor writes into the bitmap's own memory and sets
    // alpha to 255.
    cv::cvtColor(image, words, cv::COLOR_BGR2BGRA);
    return bitmap;
}

}  // namespace pack_tool
