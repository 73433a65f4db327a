// Reads an arbitrary level file in the editor's mode or in play (bit 0 of the first byte
// chooses), steps the world once in play, and writes the level back. Bit 1 chooses the file:
// the binary file (".bin") beside a fixed two-layer XML file, or the XML file (attributes,
// layers, goo starts: elementgoostart) beside an empty ".bin". Entity records name the
// definitions "mouse" and "cat". Then the level editor's path: the file loaded as the editor
// loads a level, saved, that save loaded and saved again: both saves must be the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "editordocument.h"
#include "elementengine.h"
#include "fuzzsupport.h"
#include "level.h"
#include "world/worldenginetestsupport.h"

namespace {

const char* const FIXED_XML = "<level><elementengine><layer name=\"ground\"/>"
                              "<layer name=\"sky\" sorteddraw=\"false\"/></elementengine></level>";

void writeFile(const std::string& path, const char* bytes, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
}

std::string folder()
{
    static const std::string path = [] {
        const std::string made = fuzz::scratchFolder() + "world/";
        mkdir(made.c_str(), 0700);
        worldtest::installTestPictures();
        return made;
    }();
    return path;
}

worldtest::TestEntityFactory& definitions()
{
    static worldtest::TestEntityFactory factory;
    if (factory.prototypes.empty()) {
        factory.addDefinition("mouse", 20);
        factory.addDefinition("cat", 60);
    }
    return factory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const bool editing = (data[0] & 1) != 0;
    const std::string dir = folder();
    definitions();
    const char* const input = reinterpret_cast<const char*>(data + 1);
    if ((data[0] & 2) != 0) {
        writeFile(dir + "fuzz.xml", input, size - 1);
        writeFile(dir + "fuzz.bin", "", 0);
    } else {
        writeFile(dir + "fuzz.xml", FIXED_XML, std::strlen(FIXED_XML));
        writeFile(dir + "fuzz.bin", input, size - 1);
    }
    Level level;
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr));
    engine->setEditing(editing);
    level.setElementEngine(std::move(engine));
    level.loadFromFolder(dir, "fuzz", editing);
    if (!editing) {
        level.getElementEngine()->update(nullptr, 0);
    }
    level.saveToFolder(dir, "written");

    for (const char* saved : {"edited1", "edited2"}) {
        EditorDocument document(nullptr);
        document.setLevelsFolder(dir);
        document.loadLevel(saved == std::string("edited1") ? "fuzz" : "edited1");
        document.saveLevel(saved);
    }
    for (const char* extension : {".xml", ".bin"}) {
        if (fuzz::readFile(dir + "edited1" + extension) !=
            fuzz::readFile(dir + "edited2" + extension)) {
            std::abort();
        }
    }
    return 0;
}
