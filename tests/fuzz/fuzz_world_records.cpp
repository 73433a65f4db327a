// Reads an arbitrary file as world records: the first byte chooses the kind (shape sets,
// walls, paths or a decoration list), the rest is the file. Every record read is written
// back, so the writers see whatever the readers accept.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozeanimationdefs.h"
#include "dozebinaryfile.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "elementdecoration.h"
#include "elementpath.h"
#include "elementwall.h"
#include "fuzzsupport.h"
#include "levelrecordstate.h"
#include "shapedefs.h"

namespace {

// Records read from one input at most; enough to exercise the delta coding.
const int MAX_RECORDS = 32;

std::string scratchFile(const char* what) { return fuzz::scratchFolder() + "records" + what; }

// A cell table of two named cells and one missing entry, and one animation.
void setUpPictures()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    DOZE::ImageMaps::setCataloguePath(scratchFile("_no_catalogue.xml"));
    auto map = std::make_unique<DOZE::ImageMap>("fuzzmap");
    map->addCell(0, 0, 64, 32, 0, 0, 64, 32);
    DOZE::ImageMap* const raw = map.get();
    DOZE::ImageMaps* const maps = DOZE::ImageMaps::instance();
    maps->addImageMap(std::move(map));
    maps->addPair("rock", raw, 0);
    maps->addPair("tree", raw, 5);
    DOZE::AnimationDefs::instance()->addAnimation("a");
    LevelRecordState& state = LevelRecordState::shared();
    state.usedCellPairs = {maps->getPair("rock"), nullptr, maps->getPair("tree")};
    state.cellPairMapping = {{"rock", 0}, {"tree", 2}};
}

class RecordList {
public:
    virtual ~RecordList() = default;
    virtual void readOne(DOZE::BinaryFile& file) = 0;
    virtual void writeAll(DOZE::BinaryFile& file) = 0;
};

class ShapeSets : public RecordList {
public:
    void readOne(DOZE::BinaryFile& file) override
    {
        sets.push_back(std::make_unique<ShapeDefs>());
        sets.back()->readBinary(file);
        sets.back()->generateSmallScale();
    }
    void writeAll(DOZE::BinaryFile& file) override
    {
        for (const auto& set : sets) {
            set->writeBinary(file);
        }
    }

private:
    std::vector<std::unique_ptr<ShapeDefs>> sets;
};

// Walls, paths or decorations: elements with their own records.
template <class Kind>
class Elements : public RecordList {
public:
    void readOne(DOZE::BinaryFile& file) override
    {
        elements.push_back(boost::shared_ptr<Kind>(new Kind()));
        elements.back()->readBinary(file, 1);
        elements.back()->calcOtherVars();
    }
    void writeAll(DOZE::BinaryFile& file) override
    {
        LevelRecordState::shared().resetDeltas();
        for (const auto& e : elements) {
            e->writeBinary(file, 1);
        }
    }

private:
    std::vector<boost::shared_ptr<Kind>> elements;
};

std::unique_ptr<RecordList> listFor(std::uint8_t kind)
{
    switch (kind % 4) {
    case 0:
        return std::make_unique<ShapeSets>();
    case 1:
        return std::make_unique<Elements<ElementWall>>();
    case 2:
        return std::make_unique<Elements<ElementPath>>();
    default:
        return std::make_unique<Elements<ElementDecoration>>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    setUpPictures();
    const std::string input = scratchFile(".bin");
    FILE* const out = std::fopen(input.c_str(), "wb");
    if (!out) {
        return 0;
    }
    std::fwrite(data + 1, 1, size - 1, out);
    std::fclose(out);

    const std::unique_ptr<RecordList> list = listFor(data[0]);
    {
        DOZE::BinaryFile file;
        if (file.openReadFile(input)) {
            LevelRecordState::shared().resetDeltas();
            for (int i = 0; i < MAX_RECORDS && file.isGood() && file.bytesLeft() > 0; ++i) {
                list->readOne(file);
            }
        }
    }
    const std::string output = scratchFile("_out.bin");
    {
        DOZE::BinaryFile file;
        if (file.openWriteFile(output)) {
            list->writeAll(file);
            file.close();
        }
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}
