/*
 * Reads the bound framebuffer back as RGBA and saves it as an opaque PNG.
 */
#include "app/gl/screenshot.h"

#include <vector>

#include "app/gl/gl.h"
#include "platform/engine/log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace redline {

bool SaveScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows must arrive unpadded: the buffer size and the writer's stride both count width * 4
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Blending can leave alpha below 255, which a PNG viewer would show as transparency.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL's rows run bottom to top; PNG's top to bottom.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("cannot write the screenshot " + path);
        return false;
    }
    Log::Debug("screenshot written: " + path);
    return true;
}

}  // namespace redline
