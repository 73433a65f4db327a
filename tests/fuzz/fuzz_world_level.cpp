// Reads an arbitrary level binary file (".bin") beside a fixed two-layer XML file, in the
// editor's mode or in play (the first byte chooses), steps the world once in play, and
// writes the level back. Entity records name the definitions "mouse" and "cat".
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "elementengine.h"
#include "level.h"
#include "world/worldenginetestsupport.h"

namespace {

std::string folder()
{
    static const std::string path = [] {
        const std::string made = "/tmp/fuzz_world_level_" + std::to_string(getpid()) + "/";
        mkdir(made.c_str(), 0700);
        std::ofstream(made + "fuzz.xml")
            << "<level><elementengine><layer name=\"ground\"/>"
               "<layer name=\"sky\" sorteddraw=\"false\"/></elementengine></level>";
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
    {
        std::ofstream out(dir + "fuzz.bin", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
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
    return 0;
}
