// Reads an arbitrary file through DOZE::BinaryFile: the first bytes choose the reads, the
// rest is the file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "dozebinaryfile.h"
#include "dozecolour.h"
#include "fuzzsupport.h"

namespace {

const std::size_t SCRIPT_LENGTH = 16;

std::string scratchFile() { return fuzz::scratchFolder() + "input.bin"; }

void readOne(DOZE::BinaryFile& file, std::uint8_t op)
{
    unsigned char buffer[64];
    DOZE::Colour colour;
    switch (op % 11) {
    case 0: file.readInt(); break;
    case 1: file.readUnsignedLong(); break;
    case 2: file.readUnsignedChar(); break;
    case 3: file.readChar(); break;
    case 4: file.readBoolean(); break;
    case 5: file.readFloat(); break;
    case 6: file.readDouble(); break;
    case 7: file.readString(); break;
    case 8: file.readUCharArray(buffer, op % sizeof buffer); break;
    case 9: colour.readBinary(file); break;
    default: file.bytesLeft(); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t scriptLength = size < SCRIPT_LENGTH ? size : SCRIPT_LENGTH;
    const std::string path = scratchFile();
    FILE* const out = std::fopen(path.c_str(), "wb");
    if (!out) {
        return 0;
    }
    std::fwrite(data + scriptLength, 1, size - scriptLength, out);
    std::fclose(out);

    DOZE::BinaryFile file;
    if (file.openReadFile(path)) {
        // The script runs twice, so reads also happen after the end has been reached.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < scriptLength; ++i) {
                readOne(file, data[i]);
            }
        }
    }
    std::remove(path.c_str());
    return 0;
}
