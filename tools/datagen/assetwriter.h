#ifndef ASSETWRITER_H
#define ASSETWRITER_H

#include <cstdint>
#include <string>
#include <vector>

class Canvas;

// Writes generated files below the assets folder, creating folders as needed.
class AssetWriter {
public:
    explicit AssetWriter(std::string assetsFolder);

    // relativePath uses slashes, e.g. "graphics/buttons.png". Each returns false and
    // prints the reason when the file cannot be written.
    bool writePng(const std::string& relativePath, const Canvas& canvas) const;
    bool writeJpg(const std::string& relativePath, const Canvas& canvas, int quality = 90) const;
    bool writeText(const std::string& relativePath, const std::string& text) const;
    bool writeBytes(const std::string& relativePath, const std::vector<uint8_t>& bytes) const;

    std::string fullPath(const std::string& relativePath) const;

private:
    bool makeParentFolders(const std::string& relativePath) const;

    std::string assetsFolder;
};

#endif
