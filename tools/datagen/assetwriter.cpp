/*
 * Writes generated data as files under one assets folder. Each public writer first creates the
 * parent folders of its target, then encodes and writes, printing any failure to stderr and
 * returning false. writeText goes through writeBytes, and the PNG and JPEG writers pass the
 * canvas's RGBA bytes to stb_image_write.
 */
#include "assetwriter.h"

#include "canvas.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <stb_image_write.h>

AssetWriter::AssetWriter(std::string assetsFolder) : assetsFolder(std::move(assetsFolder)) {}

// Plain concatenation, so "graphics/buttons.png" under the folder "assets" becomes
// "assets/graphics/buttons.png"; nothing is normalised.
std::string AssetWriter::fullPath(const std::string& relativePath) const
{
    return assetsFolder + "/" + relativePath;
}

bool AssetWriter::makeParentFolders(const std::string& relativePath) const
{
    std::error_code error;
    // The error_code overload reports problems instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(std::filesystem::path(fullPath(relativePath)).parent_path(), error);
    if (error) {
        std::fprintf(stderr, "datagen: cannot create the folder of %s: %s\n", relativePath.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

bool AssetWriter::writePng(const std::string& relativePath, const Canvas& canvas) const
{
    if (!makeParentFolders(relativePath))
        return false;
    // Four components with a row stride of width * 4 match the canvas's packed RGBA rows.
    const bool ok = stbi_write_png(fullPath(relativePath).c_str(), canvas.width(), canvas.height(), 4,
                                   canvas.pixels().data(), canvas.width() * 4) != 0;
    if (!ok)
        std::fprintf(stderr, "datagen: cannot write %s\n", relativePath.c_str());
    return ok;
}

bool AssetWriter::writeJpg(const std::string& relativePath, const Canvas& canvas, int quality) const
{
    if (!makeParentFolders(relativePath))
        return false;
    const bool ok = stbi_write_jpg(fullPath(relativePath).c_str(), canvas.width(), canvas.height(), 4,
                                   canvas.pixels().data(), quality) != 0;
    if (!ok)
        std::fprintf(stderr, "datagen: cannot write %s\n", relativePath.c_str());
    return ok;
}

bool AssetWriter::writeBytes(const std::string& relativePath, const std::vector<uint8_t>& bytes) const
{
    if (!makeParentFolders(relativePath))
        return false;
    // trunc replaces any earlier file. A failed open leaves the stream failed, so the check below
    // catches it as well as a failed write.
    std::ofstream out(fullPath(relativePath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", relativePath.c_str());
        return false;
    }
    return true;
}

bool AssetWriter::writeText(const std::string& relativePath, const std::string& text) const
{
    return writeBytes(relativePath, std::vector<uint8_t>(text.begin(), text.end()));
}
