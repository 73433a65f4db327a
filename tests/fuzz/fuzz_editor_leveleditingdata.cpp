// Reads an arbitrary "leveleditingdata.xml" as the level editor does and writes it back;
// that file read and written again must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzsupport.h"
#include "leveleditingdatatable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = fuzz::writeScratch("input.xml", data, size);
    const std::string first = fuzz::scratchFolder() + "first.xml";
    const std::string second = fuzz::scratchFolder() + "second.xml";
    LevelEditingDataTable table;
    table.read(input);
    if (!table.write(first))
        return 0;
    LevelEditingDataTable again;
    again.read(first);
    if (!again.write(second) || fuzz::readFile(first) != fuzz::readFile(second))
        std::abort();
    return 0;
}
