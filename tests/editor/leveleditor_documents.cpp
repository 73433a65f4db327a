// The level editor's camera records in "leveleditingdata.xml".
#include "leveleditingdatatable.h"

#include "dozefilecommit.h"
#include "editordocument.h"
#include "killedcommit.h"
#include "elementengine.h"
#include "layer.h"
#include "level.h"
#include "multilevel.h"

#include "dozexmldocument.h"
#include "dozexmlelement.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives each test its own temporary folder, named suite.test, creates it if absent and returns it
// with a trailing slash so file names can be appended. Files from earlier runs stay, which is why
// the multilevel tests empty it first.
std::string folder()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::create_directories(path);
    return path.string() + "/";
}

// Reads a whole file in binary mode, so the tests can compare files byte for byte.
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
    // "b" appears twice with different values and "a" has no edcamy; the element name leveddata is
    // used as the table reads it.
    std::ofstream(path) << "<leveleditingdatas>"
                           "<leveddata levelname=\"b\" edcamx=\"1.5\" edcamy=\"-2\"/>"
                           "<leveddata levelname=\"a\" edcamx=\"3\"/>"
                           "<leveddata levelname=\"b\" edcamx=\"7\" edcamy=\"8.25\"/>"
                           "</leveleditingdatas>";
    LevelEditingDataTable table;
    table.read(path);
    // The two "b" entries merge into one record, leaving just "a" and "b".
    ASSERT_EQ(table.getRecords().size(), 2u);
    ASSERT_NE(table.find("b"), nullptr);
    // The later "b" entry's values, 7 and 8.25, replace the earlier 1.5 and -2.
    EXPECT_DOUBLE_EQ(table.find("b")->cameraX, 7.0);
    EXPECT_DOUBLE_EQ(table.find("b")->cameraY, 8.25);
    EXPECT_DOUBLE_EQ(table.find("a")->cameraY, 0.0) << "a missing attribute keeps its default";
    EXPECT_EQ(table.find("c"), nullptr);

    // record("c") creates a missing record and returns a reference to it, so the assignment lands
    // in the table.
    table.record("c").cameraX = -4.0;
    ASSERT_TRUE(table.write(path));
    DOZE::XmlDocument written;
    written.loadFile(path);
    DOZE::XmlElement root = written.getRoot();
    ASSERT_TRUE(written.isLoadOkay());
    std::string names;
    // Iteration must be reset before the loop; iterateChildren then yields each child of that
    // element name in turn and an invalid element at the end.
    root.resetIterateChildren();
    for (DOZE::XmlElement e = root.iterateChildren(LevelEditingData::ELEMENT); e.isValid();
         e = root.iterateChildren(LevelEditingData::ELEMENT)) {
        std::string name;
        e.queryStringAttribute("levelname", name);
        names += name;
    }
    // Records are written in name order, even though the file listed "b" before "a" and "c" was
    // added last.
    EXPECT_EQ(names, "abc");
    LevelEditingDataTable again;
    again.read(path);
    ASSERT_NE(again.find("c"), nullptr);
    EXPECT_DOUBLE_EQ(again.find("c")->cameraX, -4.0);
}

TEST(LevelEditorEditingData, AnUnreadableFileIsNotWrittenOver)
{
    const std::string path = folder() + LevelEditingDataTable::FILE_NAME;
    // The XML is cut off mid-attribute, so read cannot parse it, and write must then refuse and
    // leave the bytes unchanged.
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
    // A missing file reads as an empty table, and writing creates it.
    table.read(path);
    EXPECT_TRUE(table.getRecords().empty());
    EXPECT_TRUE(table.write(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// A multilevel save killed at any step: once recovered, the folder holds the old multilevel
// with its old stages or the new one with its new stages, each loading whole, and nothing
// else.
TEST(LevelEditorDocument, AMultiLevelSaveKilledAtAnyStepLeavesTheOldOrTheNewSet)
{
    using Files = std::map<std::string, std::string>;
    const std::string levels = folder();
    // The folder is emptied and rebuilt so no leftover file enters the onDisk snapshots.
    std::filesystem::remove_all(levels);
    std::filesystem::create_directories(levels + "multilevels");
    const char* const stages[] = {"s0", "s1", "s2"};
    // Each stage starts with one layer named "old", and the multilevel has time limit 100; the
    // later edits change every one of these files.
    std::string multi = "<multilevel timelimit=\"100\">";
    for (const char* stage : stages) {
        std::ofstream(levels + stage + ".xml")
            << "<level><elementengine><layer name=\"old\"/></elementengine></level>";
        multi += std::string("<level name=\"") + stage + "\" meterperpix=\"1\"/>";
    }
    std::ofstream(levels + "multilevels/m.xml") << multi + "</multilevel>";
    EditorDocument document(nullptr);
    document.setLevelsFolder(levels);
    document.loadMultiLevel("m");
    ASSERT_EQ(document.getMultiLevel()->getNumLevels(), 3);
    // The binary files: a whole save.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(document.getMultiLevel()->getLevel(i)->saveToFolder(levels, stages[i]));
    // The stages are saved once first so their binary files exist; after the reload, getDamage
    // must be empty, meaning the old set loads whole.
    document.loadMultiLevel("m");
    ASSERT_EQ(document.getDamage(), "");
    for (int i = 0; i < 3; ++i)
        document.getMultiLevel()->getLevel(i)->getElementEngine()->getLayer(0)->setName("new");
    document.getMultiLevel()->setTimeLimit(111);

    // Snapshots every regular file under the folder as path to bytes, so any stray file a killed
    // save leaves behind breaks equality with either set.
    const auto onDisk = [&levels] {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
            if (entry.is_regular_file())
                files[entry.path().string()] = bytes(entry.path().string());
        }
        return files;
    };
    // Makes the folder hold exactly the given set: files outside it are removed, and each file in
    // it is rewritten with truncation.
    const auto put = [&onDisk](const Files& set) {
        for (const auto& file : onDisk()) {
            if (set.count(file.first) == 0)
                std::filesystem::remove(file.first);
        }
        for (const auto& file : set)
            std::ofstream(file.first, std::ios::binary | std::ios::trunc) << file.second;
    };
    // The save in a child, killed before step killed (0: never); its wait status.
    const auto saveInChild = [&document](int killed) {
        return saveKilledAtStep(killed, [&document] { return document.saveMultiLevel("m"); });
    };
    const Files oldSet = onDisk();
    // An unkilled save must exit with status 0; its result on disk becomes newSet, which must
    // differ from oldSet.
    int status = saveInChild(0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const Files newSet = onDisk();
    ASSERT_NE(newSet, oldSet);
    bool finished = false;
    // Each pass restores the old set and kills the save one step later. The loop ends at the first
    // step number beyond the save's last step, when the child exits normally.
    for (int killed = 1; !finished; ++killed) {
        SCOPED_TRACE("killed at step " + std::to_string(killed));
        put(oldSet);
        status = saveInChild(killed);
        finished = WIFEXITED(status);
        ASSERT_TRUE(finished ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL)
            << "status " << status;
        // What the next start's first load does.
        DOZE::FileCommit::recover(levels);
        const Files found = onDisk();
        EXPECT_TRUE(found == oldSet || found == newSet);
        // Stops the loop if the save never finishes within 100 steps.
        ASSERT_LT(killed, 100);
    }
    // Either set loads whole.
    for (const Files* set : {&oldSet, &newSet}) {
        put(*set);
        EditorDocument reread(nullptr);
        reread.setLevelsFolder(levels);
        reread.loadMultiLevel("m");
        ASSERT_EQ(reread.getMultiLevel()->getNumLevels(), 3);
        EXPECT_EQ(reread.getDamage(), "");
        const bool isNew = set == &newSet;
        EXPECT_EQ(reread.getMultiLevel()->getTimeLimit(), isNew ? 111 : 100);
        for (int i = 0; i < 3; ++i) {
            const Level& stage = *reread.getMultiLevel()->getLevel(i);
            EXPECT_FALSE(stage.getLoadFailed()) << i;
            EXPECT_EQ(stage.getElementEngine()->getLayer(0)->getName(), isNew ? "new" : "old");
        }
    }
    std::filesystem::remove_all(levels);
}

// Two stages of one name load and save the same files: no save writes one over the other,
// under the multilevel's own name or another, nor a save of either row's level, until one of
// them is removed.
TEST(LevelEditorDocument, AMultiLevelHoldingAStageTwiceIsNotSaved)
{
    const std::string levels = folder();
    std::filesystem::remove_all(levels);
    std::filesystem::create_directories(levels + "multilevels");
    const std::string stage = levels + "s.xml";
    const std::string multi = levels + "multilevels/m.xml";
    std::ofstream(stage) << "<level><elementengine><layer name=\"old\"/></elementengine></level>";
    // Rows 0 and 2 both name the stage "s", so both would load from and save to s.xml.
    std::ofstream(multi) << "<multilevel><level name=\"s\"/><level name=\"other\"/>"
                            "<level name=\"s\"/></multilevel>";
    EditorDocument document(nullptr);
    document.setLevelsFolder(levels);
    document.loadMultiLevel("m");
    // The binary files: stages that load whole.
    ASSERT_TRUE(document.getMultiLevel()->getLevel(0)->saveToFolder(levels, "s"));
    ASSERT_TRUE(document.getMultiLevel()->getLevel(1)->saveToFolder(levels, "other"));
    document.loadMultiLevel("m");
    ASSERT_EQ(document.getMultiLevel()->getNumLevels(), 3);
    ASSERT_EQ(document.getDamage(), "");
    const std::string stageBytes = bytes(stage);
    const std::string otherBytes = bytes(levels + "other.xml");
    const std::string multiBytes = bytes(multi);
    // The message lists each name that appears more than once.
    EXPECT_EQ(document.getRepeatedStages(), "the stage \"s\"");
    // Rows 0 and 2 get different layer names, so a save of either one over the other would show in
    // s.xml.
    document.getMultiLevel()->getLevel(0)->getElementEngine()->getLayer(0)->setName("first");
    document.getMultiLevel()->getLevel(2)->getElementEngine()->getLayer(0)->setName("second");
    // The refusal holds under the multilevel's own name and under a new one; no file changes and
    // copy.xml is not created.
    for (const char* name : {"m", "copy"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(document.saveMultiLevel(name));
        EXPECT_EQ(document.getSaveFailure(),
                  std::string("MultiLevel \"") + name +
                      "\" not saved: it holds the stage \"s\" more than once, and one would be "
                      "saved over the other; remove the others in MultiLevels > levels");
        EXPECT_EQ(bytes(stage), stageBytes);
        EXPECT_EQ(bytes(multi), multiBytes);
        EXPECT_EQ(bytes(levels + "other.xml"), otherBytes);
        EXPECT_FALSE(std::filesystem::exists(levels + "multilevels/copy.xml"));
    }
    // Nor is the level of a row that name, under it; the other stage's level is.
    ASSERT_EQ(document.getCurrentLevelIndex(), 0);
    // Row 0 is current; saving its level under "s" is refused, and the same goes for row 2, while
    // row 1, whose name is not repeated, saves.
    EXPECT_FALSE(document.saveLevel("s"));
    EXPECT_EQ(document.getSaveFailure(),
              "Level \"s\" not saved: the multilevel holds the stage \"s\" more than once, and "
              "one would be saved over the other; remove the others in MultiLevels > levels");
    document.selectStage(2);
    EXPECT_FALSE(document.saveLevel("s"));
    EXPECT_EQ(bytes(stage), stageBytes);
    document.selectStage(1);
    EXPECT_TRUE(document.saveLevel("other")) << document.getSaveFailure();
    document.selectStage(0);

    // A second "other" row makes two repeated names, listed in the order they appear.
    document.getMultiLevel()->addLevel("other");
    EXPECT_EQ(document.getRepeatedStages(), "the stages \"s\", \"other\"");

    // Row 3 is removed before row 2 so that index 2 still refers to the second "s" when it is
    // removed.
    document.getMultiLevel()->removeLevel(3);
    document.getMultiLevel()->removeLevel(2);
    EXPECT_EQ(document.getRepeatedStages(), "");
    EXPECT_TRUE(document.saveMultiLevel("m")) << document.getSaveFailure();
    // Only row 0 is left for "s", so its "first" layer is what the save writes.
    EXPECT_NE(bytes(stage).find("\"first\""), std::string::npos) << "the row left is saved";
    EXPECT_TRUE(document.saveLevel("s")) << document.getSaveFailure();
    std::filesystem::remove_all(levels);
}

} // namespace
