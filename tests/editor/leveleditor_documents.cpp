// The level editor's camera records in "leveleditingdata.xml".
#include "leveleditingdatatable.h"

#include "dozexmldocument.h"
#include "dozexmlelement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string folder()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::create_directories(path);
    return path.string() + "/";
}

std::string bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LevelEditorEditingData, RecordsRoundTripInNameOrderAndALaterRecordWins)
{
    const std::string path = folder() + LevelEditingDataTable::FILE_NAME;
    std::ofstream(path) << "<leveleditingdatas>"
                           "<leveddata levelname=\"b\" edcamx=\"1.5\" edcamy=\"-2\"/>"
                           "<leveddata levelname=\"a\" edcamx=\"3\"/>"
                           "<leveddata levelname=\"b\" edcamx=\"7\" edcamy=\"8.25\"/>"
                           "</leveleditingdatas>";
    LevelEditingDataTable table;
    table.read(path);
    ASSERT_EQ(table.getRecords().size(), 2u);
    ASSERT_NE(table.find("b"), nullptr);
    EXPECT_DOUBLE_EQ(table.find("b")->cameraX, 7.0);
    EXPECT_DOUBLE_EQ(table.find("b")->cameraY, 8.25);
    EXPECT_DOUBLE_EQ(table.find("a")->cameraY, 0.0) << "a missing attribute keeps its default";
    EXPECT_EQ(table.find("c"), nullptr);

    table.record("c").cameraX = -4.0;
    ASSERT_TRUE(table.write(path));
    DOZE::XmlDocument written;
    written.loadFile(path);
    DOZE::XmlElement root = written.getRoot();
    ASSERT_TRUE(written.isLoadOkay());
    std::string names;
    root.resetIterateChildren();
    for (DOZE::XmlElement e = root.iterateChildren(LevelEditingData::ELEMENT); e.isValid();
         e = root.iterateChildren(LevelEditingData::ELEMENT)) {
        std::string name;
        e.queryStringAttribute("levelname", name);
        names += name;
    }
    EXPECT_EQ(names, "abc");
    LevelEditingDataTable again;
    again.read(path);
    ASSERT_NE(again.find("c"), nullptr);
    EXPECT_DOUBLE_EQ(again.find("c")->cameraX, -4.0);
}

TEST(LevelEditorEditingData, AnUnreadableFileIsNotWrittenOver)
{
    const std::string path = folder() + LevelEditingDataTable::FILE_NAME;
    std::ofstream(path) << "<leveleditingdatas><leveddata levelname=";
    const std::string before = bytes(path);
    LevelEditingDataTable table;
    table.read(path);
    table.record("x");
    EXPECT_FALSE(table.write(path));
    EXPECT_EQ(bytes(path), before);
}

TEST(LevelEditorEditingData, AMissingFileIsWritten)
{
    const std::string path = folder() + LevelEditingDataTable::FILE_NAME;
    std::filesystem::remove(path);
    LevelEditingDataTable table;
    table.read(path);
    EXPECT_TRUE(table.getRecords().empty());
    EXPECT_TRUE(table.write(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
