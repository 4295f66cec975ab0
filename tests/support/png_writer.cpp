/*
 * Converts between pixel arrays in memory and PNG through libpng: RGBA goes out to a file on disk,
 * RGB comes in from bytes wrapped as a stream by fmemopen. Both directions create the libpng
 * structs, set an error return point, then process the header and one row at a time.
 */
#include "tests/support/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool ZvTestWritePng(const char* path, const uint8_t* rgba, int width, int height) {
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back here, so a failure in a later png_ call also ends in
    // this cleanup.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores the top row first, so the bottom-up input is walked from its last row.
    for (int y = height - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes; a write that fails only then still gives false.
    return fclose(f) == 0;
}

std::vector<uint8_t> ZvTestReadPng(const std::string& bytes, int* width, int* height) {
    std::vector<uint8_t> rgb;
    *width = *height = 0;
    FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!f) return rgb;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return {};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
    // No conversion is requested, so just this format matches the three bytes per pixel allotted;
    // for others the size stays 0 by 0.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
        rgb.resize(size_t(w) * size_t(h) * 3);
        for (int y = 0; y < h; ++y) png_read_row(png, rgb.data() + size_t(y) * size_t(w) * 3, nullptr);
        *width = w, *height = h;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return rgb;
}
