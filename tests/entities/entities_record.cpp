// The entity's level record: binary deltas and rounding, optional parts, and the XML form.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "dozebinaryfile.h"
#include "dozexmlelement.h"
#include "entitytestsupport.h"
#include "levelrecordstate.h"

using entitytest::makeEntity;

namespace {

// Returns a path in an entityrecords folder under HOME, or under /tmp when HOME is unset;
// create_directories does nothing when the folder already exists.
std::string scratchFile(const std::string& name)
{
    const char* home = std::getenv("HOME");
    const std::string folder = std::string(home ? home : "/tmp") + "/entityrecords/";
    std::filesystem::create_directories(folder);
    return folder + name;
}

// Whole file as bytes; a file that fails to open gives an empty vector.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the records back to back. The shared delta state is reset first, and readList resets it
// the same way, so writer and reader start their deltas from the same point.
void writeList(const std::string& path, const std::vector<boost::shared_ptr<ElementEntity>>& entities)
{
    DOZE::BinaryFile file;
    ASSERT_TRUE(file.openWriteFile(path));
    LevelRecordState::shared().resetDeltas();
    for (const boost::shared_ptr<ElementEntity>& e : entities) {
        e->writeBinary(file, 1);
    }
    file.close();
}

// Reads count records, each into a fresh copy of definition.
std::vector<boost::shared_ptr<ElementEntity>> readList(const std::string& path, const ElementEntity& definition,
                                                        int count)
{
    // Each record opens with the definition's name, checked here; the rest is read on top of a
    // fresh copy of the definition.
    std::vector<boost::shared_ptr<ElementEntity>> read;
    DOZE::BinaryFile file;
    EXPECT_TRUE(file.openReadFile(path));
    LevelRecordState::shared().resetDeltas();
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(file.readString(), definition.getName());
        boost::shared_ptr<ElementEntity> e(new ElementEntity(definition));
        e->readBinary(file, 1);
        read.push_back(e);
    }
    file.close();
    return read;
}

// A move-direction part that keeps one number.
class NumberPart : public EntityPart {
public:
    // Returns a separate object, which the optional-parts test relies on to see that copying an
    // entity copies its part.
    boost::shared_ptr<EntityPart> clone() const override { return boost::shared_ptr<EntityPart>(new NumberPart(*this)); }
    void readBinary(DOZE::BinaryFile& file, int) override { value = file.readInt(); }
    void writeBinary(DOZE::BinaryFile& file, int) const override { file.writeInt(value); }
    void readXML(DOZE::XmlElement& element) override { element.queryIntAttribute("value", value); }
    void writeXML(DOZE::XmlElement& element) const override { element.setAttribute("value", value); }
    // A part made by a maker starts at 0, so reading 77 back shows the record's value was used.
    int value = 0;
};

} // namespace

TEST(LevelRecord, PositionDeltasAndRounding)
{
    const boost::shared_ptr<ElementEntity> definition = makeEntity(100);
    definition->setName("crab", false);
    boost::shared_ptr<ElementEntity> a(new ElementEntity(*definition));
    boost::shared_ptr<ElementEntity> b(new ElementEntity(*definition));
    a->setPos(DOZE::Vector2d(100.4, 50));
    b->setPos(DOZE::Vector2d(99.6, 50));
    a->setAngle(359.996);
    b->setAngle(12.344);
    a->setInitialVelX(1.234);
    b->setInitialAngularVel(-0.5);
    a->setDrawPriority(7);
    b->setDrawPriority(4);
    const std::string path = scratchFile("deltas.bin");
    writeList(path, {a, b});
    const std::vector<unsigned char> bytes = fileBytes(path);
    // The byte checks read up to offset 41, the end of the eighth int after the name.
    ASSERT_GT(bytes.size(), 9u + 4 * 8);
    // "crab" record: length 5 + 5 bytes, then the x delta.
    auto intAt = [&](size_t offset) {
        // Assembles four bytes, least significant first.
        return static_cast<int>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | bytes[offset + 3] << 24);
    };
    EXPECT_EQ(intAt(9), 100);
    // 359.996 in hundredths is 35999.6, which rounds to 36000.
    EXPECT_EQ(intAt(9 + 4 * 7), 36000); // angle in hundredths
    const std::vector<boost::shared_ptr<ElementEntity>> read = readList(path, *definition, 2);
    ASSERT_EQ(read.size(), 2u);
    struct Expected {
        double x, y, angle, velX, angularVel;
        int priority;
    };
    const Expected expected[] = {{100, 50, 360.0, 1.23, 0.0, 7}, {100, 50, 12.34, 0.0, -0.5, 4}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(read[i]->getPos().x, expected[i].x);
        EXPECT_DOUBLE_EQ(read[i]->getPos().y, expected[i].y);
        EXPECT_DOUBLE_EQ(read[i]->getAngle(), expected[i].angle);
        EXPECT_DOUBLE_EQ(read[i]->getInitialVelX(), expected[i].velX);
        EXPECT_DOUBLE_EQ(read[i]->getInitialAngularVel(), expected[i].angularVel);
        EXPECT_EQ(read[i]->getDrawPriority(), expected[i].priority);
    }
}

// The plain copy has no clip or flip, so its flip-and-clip byte at offset 42 is 0 and the next
// byte is red: 0.5 times 255 is 127.5, written as 128, which reads back as 128/255 rather than
// 0.5. Area 250 returns as actual, display and initial area, and the width follows from it. The
// clipped copy keeps its flip and four clip values.
TEST(LevelRecord, FlipClipColourAndArea)
{
    const boost::shared_ptr<ElementEntity> definition = makeEntity(100);
    definition->setName("jelly", false);
    definition->setInitialArea(-1); // a definition's copies take their placed area as initial
    boost::shared_ptr<ElementEntity> plain(new ElementEntity(*definition));
    plain->setColour(DOZE::Colour(0.5f, 1.0f, 0.0f, 1.0f));
    plain->setActualArea(250);
    boost::shared_ptr<ElementEntity> clipped(new ElementEntity(*definition));
    clipped->setFlipY(true);
    clipped->setClip(1, 2, 3, 4);

    const std::string plainPath = scratchFile("plain.bin");
    writeList(plainPath, {plain});
    // Name (4 + 6), eight ints, the flip-and-clip byte 0, four colour bytes, the area, the
    // priority delta and three booleans.
    const std::vector<unsigned char> bytes = fileBytes(plainPath);
    // The parts add up to 71 bytes.
    ASSERT_EQ(bytes.size(), 10u + 8 * 4 + 1 + 4 + 8 + 4 + 3 * 4);
    EXPECT_EQ(bytes[42], 0);
    EXPECT_EQ(bytes[43], 128);
    const boost::shared_ptr<ElementEntity> readPlain = readList(plainPath, *definition, 1).at(0);
    EXPECT_NEAR(readPlain->getColour().r, 128.0 / 255.0, 1e-6);
    EXPECT_DOUBLE_EQ(readPlain->getActualArea(), 250.0);
    EXPECT_DOUBLE_EQ(readPlain->getDisplayArea(), 250.0);
    EXPECT_DOUBLE_EQ(readPlain->getInitialArea(), 250.0);
    EXPECT_DOUBLE_EQ(readPlain->getWidth(), readPlain->areaToWidth(250.0));
    EXPECT_FALSE(readPlain->getFlipY());

    const std::string clippedPath = scratchFile("clipped.bin");
    writeList(clippedPath, {clipped});
    const boost::shared_ptr<ElementEntity> readClipped = readList(clippedPath, *definition, 1).at(0);
    EXPECT_TRUE(readClipped->getFlipY());
    EXPECT_EQ(readClipped->getClipLeft(), 1);
    EXPECT_EQ(readClipped->getClipTop(), 2);
    EXPECT_EQ(readClipped->getClipRight(), 3);
    EXPECT_EQ(readClipped->getClipBottom(), 4);
}

// A copied entity gets its own copy of the part. Reading the record needs a maker for the part's
// kind: with none the entity has no move-direction part, with one it gets a NumberPart holding 77
// and no other part. The maker is cleared at the start and the end because it is shared by every
// test.
TEST(LevelRecord, OptionalPartsNeedAReader)
{
    const boost::shared_ptr<ElementEntity> definition = makeEntity(100);
    definition->setName("drifter", false);
    boost::shared_ptr<NumberPart> part(new NumberPart());
    part->value = 77;
    boost::shared_ptr<ElementEntity> placed(new ElementEntity(*definition));
    placed->setPart(EntityPart::MOVE_DIRECTION, part);
    boost::shared_ptr<ElementEntity> copy(new ElementEntity(*placed));
    ASSERT_TRUE(copy->getPart(EntityPart::MOVE_DIRECTION));
    EXPECT_NE(copy->getPart(EntityPart::MOVE_DIRECTION), part); // a deep copy
    const std::string path = scratchFile("parts.bin");
    writeList(path, {placed});

    EntityPart::setMaker(EntityPart::MOVE_DIRECTION, nullptr);
    const boost::shared_ptr<ElementEntity> unread = readList(path, *definition, 1).at(0);
    EXPECT_FALSE(unread->getPart(EntityPart::MOVE_DIRECTION));

    EntityPart::setMaker(EntityPart::MOVE_DIRECTION,
                         [] { return boost::shared_ptr<EntityPart>(new NumberPart()); });
    const boost::shared_ptr<ElementEntity> read = readList(path, *definition, 1).at(0);
    const NumberPart* readPart = dynamic_cast<const NumberPart*>(read->getPart(EntityPart::MOVE_DIRECTION).get());
    ASSERT_NE(readPart, nullptr);
    EXPECT_EQ(readPart->value, 77);
    EXPECT_FALSE(read->getPart(EntityPart::PATH_FOLLOW));
    EntityPart::setMaker(EntityPart::MOVE_DIRECTION, nullptr);
}

// writeXML names the definition in the entitydef attribute, and reading into another copy of the
// definition restores every value set here. An element with only an area keeps the definition's
// colour.
TEST(LevelRecord, XmlRoundTripAndMissingColour)
{
    const boost::shared_ptr<ElementEntity> definition = makeEntity(100);
    definition->setName("snail", false);
    definition->setColour(DOZE::Colour(0.25f, 0.5f, 0.75f, 1.0f));
    boost::shared_ptr<ElementEntity> placed(new ElementEntity(*definition));
    placed->setPos(DOZE::Vector2d(12.5, -3.25));
    placed->setAngle(45.5);
    placed->setTransferLevels(3);
    placed->setSpecial(2);
    placed->setFlipY(true);
    placed->setActualArea(640);
    placed->setDrawPriority(9);
    placed->setColour(DOZE::Colour(1.0f, 0.0f, 0.0f, 0.5f));
    DOZE::XmlElement element("entity");
    placed->writeXML(element);
    std::string name;
    element.queryStringAttribute("entitydef", name);
    EXPECT_EQ(name, "snail");

    boost::shared_ptr<ElementEntity> read(new ElementEntity(*definition));
    read->readXML(element);
    EXPECT_DOUBLE_EQ(read->getPos().x, 12.5);
    EXPECT_DOUBLE_EQ(read->getPos().y, -3.25);
    EXPECT_DOUBLE_EQ(read->getAngle(), 45.5);
    EXPECT_EQ(read->getTransferLevels(), 3);
    EXPECT_EQ(read->getSpecial(), 2);
    EXPECT_TRUE(read->getFlipY());
    EXPECT_DOUBLE_EQ(read->getActualArea(), 640.0);
    EXPECT_DOUBLE_EQ(read->getDisplayArea(), 640.0);
    EXPECT_EQ(read->getDrawPriority(), 9);
    EXPECT_EQ(read->getColour(), DOZE::Colour(1.0f, 0.0f, 0.0f, 0.5f));

    DOZE::XmlElement bare("entity");
    bare.setDoubleAttribute("area", 50.0);
    boost::shared_ptr<ElementEntity> fromBare(new ElementEntity(*definition));
    fromBare->readXML(bare);
    EXPECT_EQ(fromBare->getColour(), definition->getColour());
    EXPECT_DOUBLE_EQ(fromBare->getActualArea(), 50.0);
}
