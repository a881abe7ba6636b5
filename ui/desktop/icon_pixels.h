#pragma once
#include <span>

// The program icon drawn by the build at one size: size × size premultiplied ARGB words, row by
// row.
struct IconPixels {
    int size;
    const unsigned* pixels;
};

// Every drawing, smallest first.
std::span<const IconPixels> iconPictures();
