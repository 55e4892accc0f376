/*
 * Turns PNG or JPEG bytes into packed 0xAARRGGBB words. decodeImageFile reads a file and passes
 * its bytes to decodeImage, which picks a decoder by the leading bytes. Both decoders check the
 * picture's size before they allocate its pixels, and their failures end in failDecode, which does
 * not return. libpng's simplified interface reports errors as return values, while libjpeg's
 * arrive by longjmp at the setjmp in decodeJpeg.
 */
#include "platform/image/ImageDecoder.h"

#include <png.h>
// libjpeg's header needs stdio declared first.
#include <jpeglib.h>
#include <cstdio>

#include <csetjmp>
#include <cstring>
#include "platform/storage/PlainFile.h"
#include "runtime/Failure.h"

namespace platform::image {

namespace {

// Bounds the memory a small file can ask for: 16384 x 16384 pixels of 4 bytes are 1 GiB.
constexpr int kMaxSide = 16384;

[[noreturn]] void failDecode(const std::string& name, const std::string& why) { rt::fail("cannot decode image \"" + name + "\": " + why); }

DecodedImage decodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) failDecode(name, image.message);
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        failDecode(name, "unsupported size " + std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Must be read before the format is replaced below, as BGRA carries the alpha flag whatever
    // the file held.
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // BGRA bytes in memory are 0xAARRGGBB words on a little-endian machine; pack per byte to be safe.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows without padding, which the flat indexing below relies on.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        failDecode(name, why);
    }
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const std::uint8_t* p = &bytes[i * 4];
        // Bytes 10 20 30 FF in memory become the word 0xFF302010.
        out.argb[i] = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    return out;
}

struct JpegError {
    // Must stay the first member: the handlers get a pointer to it and cast that back to
    // JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool rowsPending = false;
};

// libjpeg requires that its error handler never return, and the standard one ends the process;
// this one keeps the message and jumps back to decodeJpeg.
void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// libjpeg only warns about corrupt or cut-off data and fills the missing rows with grey;
// such an image is broken input. A warning after the last row (a missing end marker) is not.
void onJpegMessage(j_common_ptr info, int level) {
    // Negative levels are warnings, the others trace messages. Returning lets libjpeg carry on.
    if (level < 0 && reinterpret_cast<JpegError*>(info->err)->rowsPending) onJpegError(info);
}

DecodedImage decodeJpeg(const std::uint8_t* data, std::size_t size, const std::string& name) {
    jpeg_decompress_struct info;
    JpegError error;
    // Fills in every handler with the standard one, so our own have to be set after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.emit_message = onJpegMessage;
    error.message[0] = 0;
    // Everything the jump can skip lives outside this frame's C++ objects.
    DecodedImage out;
    std::vector<std::uint8_t> row;
    // Set up before the first libjpeg call that can report an error; a longjmp from a handler
    // returns here with a non-zero value.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        failDecode(name, error.message[0] ? error.message : "broken JPEG data");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Takes effect only between reading the header and starting decompression; it makes grey and
    // YCbCr files come out as three bytes a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide || info.output_height > kMaxSide ||
        info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        failDecode(name, "unsupported size or colour layout");
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.hasAlpha = false;
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    row.resize(static_cast<size_t>(out.width) * 3);
    error.rowsPending = true;
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which moves output_scanline on.
        size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p = &row[static_cast<size_t>(x) * 3];
            out.argb[y * out.width + x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    error.rowsPending = false;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

}  // namespace

DecodedImage decodeImage(const std::uint8_t* data, std::size_t size, const std::string& name) {
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested before any byte is compared, so input too short for a signature is not
    // read past its end.
    if (size >= 8 && std::memcmp(data, pngSignature, 8) == 0) return decodePng(data, size, name);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return decodeJpeg(data, size, name);
    failDecode(name, size == 0 ? "the file is empty" : "not a PNG or JPEG image");
}

DecodedImage decodeImageFile(const std::string& path) {
    // The path also serves as the image's name in decoding errors.
    std::vector<std::uint8_t> bytes = storage::PlainFile::readBytes(path, "image", MAX_FILE_SIZE);
    return decodeImage(bytes.data(), bytes.size(), path);
}

}  // namespace platform::image
