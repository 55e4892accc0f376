/*
 * Encodes 8-bit pixel rows as a PNG in memory and can put the result on disk. Both encodePng forms
 * and writePng go through encodeInto, which asks a row source for one row at a time while libpng
 * appends its output to a byte vector. A libpng error jumps from onError to the setjmp in
 * encodeInto and comes out as a failure with its message. writePng opens a file only once the
 * whole picture is encoded.
 */
#include "platform/image/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::image {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector needs no flushing, but given no function libpng would use its own, which expects a
// FILE.
void flushNothing(png_structp) {}

// libpng reports errors by longjmp; the message is kept for the caller.
void onError(png_structp png, png_const_charp message) {
    // This is the string handed to png_create_write_struct, which outlives the jump.
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool encodeInto(std::vector<std::uint8_t>& out, int width, int height, const PngSettings& settings, const PngRowSource& fillRow,
                std::string& error) {
    if (width <= 0 || height <= 0 || !fillRow) {
        error = "empty image " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // Created before setjmp, so a jump back does not skip its construction and it is freed on
    // return.
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * (settings.alpha ? 4 : 3));
    // Errors in the calls below land here; onError has already filled in the message.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 settings.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (settings.compressionLevel >= 0) png_set_compression_level(png, settings.compressionLevel);
    if (settings.filters == PngFilters::None) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (settings.filters == PngFilters::SubAndUp) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_write_info(png, info);
    // One buffer serves all rows, so a row source has to write every byte or pixels of the
    // previous row remain.
    for (int y = 0; y < height; ++y) {
        fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Rows of a whole RGBA picture in memory.
PngRowSource rowsOf(int width, const std::uint8_t* rgba) {
    // Null pixels give an empty row source, which encodeInto refuses. Otherwise only the pointer
    // is captured, so the pixels must outlive the encoding.
    if (!rgba) return nullptr;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    return [rgba, rowBytes](int y, std::uint8_t* row) { std::memcpy(row, rgba + static_cast<size_t>(y) * rowBytes, rowBytes); };
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const PngSettings& settings, const PngRowSource& fillRow, std::string* error) {
    std::vector<std::uint8_t> out;
    std::string why;
    if (!encodeInto(out, width, height, settings, fillRow, why)) {
        out.clear();
        if (error) *error = why;
    }
    return out;
}

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba) {
    return encodePng(width, height, PngSettings{}, rowsOf(width, rgba));
}

bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string* error) {
    auto report = [&](const std::string& why) {
        if (error) *error = "cannot write \"" + path + "\": " + why;
        return false;
    };
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!encodeInto(bytes, width, height, PngSettings{}, rowsOf(width, rgba), why)) return report(why);
    std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return report(std::strerror(errno));
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, since fclose may change errno.
    int savedErrno = errno;
    // Buffered bytes may reach the disk only on closing, so a failed close is a failed write. An
    // earlier fwrite error keeps its own reason.
    if (std::fclose(file) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        return report(std::strerror(savedErrno));
    }
    // The finished file takes the final name only now; until then an older file there is
    // untouched.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        std::remove(temporary.c_str());
        return report(std::strerror(savedErrno));
    }
    return true;
}

}  // namespace platform::image
