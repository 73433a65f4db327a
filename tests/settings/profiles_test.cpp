/*
 * Tests Profiles: how each profile's file names come from the install hash and a name hash, how
 * the profile list is read from and written to XML, the limits on adding, how an active profile is
 * forced or created, and how switching, renaming and removing save, load, move and delete each
 * profile's eaten, progress and mid-level files. TextStore stands in for the eaten-totals store by
 * holding one string that is read from and written to the profile's eaten file, so a test can see
 * whose data the store holds. The fixture resets the settings singletons and preferences around
 * every test; startProfiles wires the stores up and play puts a result into all three stores of
 * the active profile.
 */
#include <gtest/gtest.h>

#include "dozestringtable.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "options.h"
#include "profiles.h"
#include "profilestore.h"
#include "settingstestsupport.h"

using settingstest::fileExists;
using settingstest::preferences;
using settingstest::readFile;

namespace {

// Stands in for the eaten totals: keeps one line of text per profile in its file.
class TextStore : public ProfileStore {
public:
    // The eaten file is read only for a non-empty name whose files count as existing, which needs
    // both the eaten and the progress file; otherwise the store starts empty. The second argument
    // is not used.
    void init(const std::string& profileName, const std::string&) override
    {
        text.clear();
        if (!profileName.empty() && Profiles::profileNameFilesExist(profileName)) {
            text = readFile(Profiles::getFilePath(profileName, Profiles::FILE_EATEN));
        }
        initialized = true;
    }
    // Does nothing unless init ran. It saves under whichever profile is active at the time, so
    // Profiles must still report the old profile as active when it finishes the store during a
    // switch; the text is then cleared so the next init starts empty.
    void finish() override
    {
        if (!initialized) {
            return;
        }
        const Profiles* const profiles = Profiles::instance();
        if (profiles->hasActiveProfile()) {
            save(Profiles::getEatenFilename(profiles->getActiveProfile()));
        }
        text.clear();
        initialized = false;
    }
    // Writes preferences folder plus stem plus ".xml", the same layout getFilePath gives, and
    // reports success every time.
    bool save(const std::string& stem) override
    {
        settingstest::writeFile(preferences() + stem + ".xml", text);
        return true;
    }
    bool isInitialized() const override { return initialized; }

    // Public so tests can set a profile's eaten data and inspect what was loaded.
    std::string text;

private:
    bool initialized = false;
};

class ProfilesTest : public ::testing::Test {
protected:
    // Each test starts with no singletons, no profile list and no profile files.
    void SetUp() override
    {
        settingstest::resetSettingsSingletons();
        settingstest::clearPreferences();
        ScreenInfo::install(&screen);
    }
    void TearDown() override
    {
        // Singletons are reset before the files are cleared, so anything written while they shut
        // down is removed as well.
        settingstest::resetSettingsSingletons();
        ScreenInfo::install(nullptr);
        settingstest::clearPreferences();
    }

    // A fresh Profiles with the eaten store installed and every store initialised for the
    // active profile, as the start-up leaves them.
    Profiles& startProfiles()
    {
        Profiles& profiles = *Profiles::instance();
        // The store is installed before initUninitializedStores so that it is initialised along
        // with the others.
        profiles.setEatenStore(&eaten);
        profiles.initUninitializedStores();
        return profiles;
    }

    // Records a result in the active profile's stores.
    void play(const std::string& owner, int time)
    {
        // The owner in the text shows later which profile's eaten file was loaded.
        eaten.text = "<eatenentities owner=\"" + owner + "\" />";
        LevelProgress::instance()->setProgressVars(1, "rome", 1, false, true, time);
        MidLevelProgressData reached;
        reached.multiLevelName = "rome";
        reached.levelName = "rome1b";
        // The level time is given in milliseconds and the mid-level time in seconds: 61000 becomes
        // 61.0.
        reached.levelTime = time / 1000.0;
        MidLevelProgress::instance()->updateNextLevelInMulti(reached);
    }

    // Lists the names of the files that exist, in the order eaten, progress, mid-level; equality
    // with allStemsOf therefore means all three files are present.
    static std::vector<std::string> filesOf(const std::string& name)
    {
        std::vector<std::string> files;
        for (const auto kind : {Profiles::FILE_EATEN, Profiles::FILE_PROGRESS, Profiles::FILE_MIDLEVEL}) {
            if (fileExists(Profiles::getFilePath(name, kind))) {
                files.push_back(Profiles::getFilename(name, kind));
            }
        }
        return files;
    }

    static std::vector<std::string> allStemsOf(const std::string& name)
    {
        return {Profiles::getEatenFilename(name), Profiles::getProgressFilename(name),
                Profiles::getMidLevelFilename(name)};
    }

    const FakeScreen screen{1920, 1080, {{1920, 1080, 32}}};
    TextStore eaten;
};

// Name hashes are seven zero-padded digits. A file name is the install hash, then the name hash,
// then a two-letter kind suffix, and a path adds the preferences folder and ".xml"; the path-like
// name still yields only digits.
TEST_F(ProfilesTest, FileNamesComeFromTheInstallHashAndTheNameHash)
{
    // Worked out with an independent implementation of the hash.
    struct Case {
        std::string name;
        std::string hash;
    };
    const Case cases[] = {
        {"Player 1", "0210365"},
        {"", "0005381"},
        {"a", "0177670"},
        {"Zo\xc3\xab", "9826716"},
        {"../../etc/passwd", "2109192"},
        {"A very long player name with spaces", "1365509"},
    };
    const std::string installHash = Options::instance()->getInstallHash();
    EXPECT_EQ(installHash, "82686");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Profiles::hashProfileName(c.name), c.hash);
        EXPECT_EQ(Profiles::getFilenamePrefix(c.name), installHash + c.hash);
        EXPECT_EQ(Profiles::getEatenFilename(c.name), installHash + c.hash + "ea");
        EXPECT_EQ(Profiles::getProgressFilename(c.name), installHash + c.hash + "pr");
        EXPECT_EQ(Profiles::getMidLevelFilename(c.name), installHash + c.hash + "ml");
        EXPECT_EQ(Profiles::getFilePath(c.name, Profiles::FILE_PROGRESS),
                  preferences() + installHash + c.hash + "pr.xml");
    }
    EXPECT_EQ(Profiles::instance()->getPathname(), preferences() + installHash + "p123.xml");
}

TEST_F(ProfilesTest, ReadsTheProfilesFile)
{
    struct Case {
        const char* name;
        std::string xml;
        std::vector<std::string> profiles;
        std::string active;
    };
    // An active name that is missing or absent from the list falls back to the last listed
    // profile. Any element with a name counts as a profile, comments are skipped, entries with no
    // name or an empty name are dropped, and an empty list leaves no active profile.
    const Case cases[] = {
        {"active named", "<profiles active=\"Bo\"><profile name=\"Al\"/><profile name=\"Bo\"/><profile name=\"Cy\"/></profiles>",
         {"Al", "Bo", "Cy"}, "Bo"},
        {"active not listed: the last", "<profiles active=\"Zed\"><profile name=\"Al\"/><profile name=\"Bo\"/></profiles>",
         {"Al", "Bo"}, "Bo"},
        {"no active attribute: the last", "<profiles><profile name=\"Al\"/><profile name=\"Bo\"/></profiles>",
         {"Al", "Bo"}, "Bo"},
        {"other tags count", "<profiles active=\"Cy\"><profile name=\"Al\"/><player name=\"Cy\"/><!-- note --></profiles>",
         {"Al", "Cy"}, "Cy"},
        {"names keep any characters", "<profiles active=\"&lt;A&amp;B&gt;\"><profile name=\"&lt;A&amp;B&gt;\"/><profile name=\"&quot;q&quot;\"/></profiles>",
         {"<A&B>", "\"q\""}, "<A&B>"},
        {"nameless entries are left out", "<profiles active=\"\"><profile/><profile name=\"\"/><profile name=\"Al\"/></profiles>",
         {"Al"}, "Al"},
        {"empty list", "<profiles active=\"Al\"></profiles>", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The instance is deleted after writing so the next instance() reads the file fresh.
        settingstest::writeFile(Profiles::instance()->getPathname(), c.xml);
        Profiles::deleteInstance();
        const Profiles& profiles = *Profiles::instance();
        EXPECT_EQ(profiles.getProfileNames(), c.profiles);
        EXPECT_EQ(profiles.getActiveProfile(), c.active);
        EXPECT_EQ(profiles.hasActiveProfile(), !c.active.empty());
    }
}

TEST_F(ProfilesTest, WrittenListReadsBackWithAwkwardNames)
{
    Profiles& profiles = *Profiles::instance();
    // Markup characters, quotes, path parts and non-ASCII bytes must survive writeXML and a
    // re-read, in their original order.
    const std::vector<std::string> names = {"<tag>", "a\"b'c&d", "../../x", "Zo\xc3\xab"};
    for (const std::string& name : names) {
        ASSERT_TRUE(profiles.addProfile(name));
    }
    profiles.setActiveProfile("a\"b'c&d");
    ASSERT_TRUE(profiles.writeXML());
    Profiles::deleteInstance();
    EXPECT_EQ(Profiles::instance()->getProfileNames(), names);
    EXPECT_EQ(Profiles::instance()->getActiveProfile(), "a\"b'c&d");
    // Nothing was written outside the preferences folder.
    for (const std::string& file : settingstest::preferenceFiles()) {
        EXPECT_EQ(file.find('/'), std::string::npos);
    }
}

TEST_F(ProfilesTest, AddingRefusesDuplicatesAndAnEighthProfile)
{
    Profiles& profiles = *Profiles::instance();
    EXPECT_TRUE(profiles.addProfile("Player 1"));
    EXPECT_FALSE(profiles.addProfile("Player 1"));
    // Names are compared case-sensitively, so this is a new profile; the limit is seven.
    EXPECT_TRUE(profiles.addProfile("player 1"));
    for (int i = 3; i <= 7; ++i) {
        EXPECT_TRUE(profiles.addProfile("P" + std::to_string(i)));
    }
    EXPECT_FALSE(profiles.addProfile("P8"));
    EXPECT_EQ(profiles.getProfileNames().size(), 7u);
    EXPECT_EQ(profiles.getMaxProfiles(), 7);
    // Nothing is written by adding.
    EXPECT_FALSE(fileExists(profiles.getPathname()));
}

TEST_F(ProfilesTest, ForcingPrefersTheDefaultName)
{
    Profiles& profiles = *Profiles::instance();
    // With no profiles there is nothing to force; once profiles exist, the default name wins over
    // the earlier-added "Al".
    profiles.forceActiveProfile();
    EXPECT_FALSE(profiles.hasActiveProfile());
    profiles.addProfile("Al");
    profiles.addProfile(profiles.getDefaultName());
    profiles.forceActiveProfile();
    EXPECT_EQ(profiles.getActiveProfile(), profiles.getDefaultName());
}

TEST_F(ProfilesTest, FirstStartCreatesTheDefaultProfile)
{
    Profiles& profiles = *Profiles::instance();
    ASSERT_FALSE(profiles.hasActiveProfile());
    // On an empty list this creates the default profile, makes it active and flags the first time
    // playing.
    profiles.ensureActiveProfile();
    EXPECT_TRUE(profiles.getFirstTimePlayingGame());
    EXPECT_EQ(profiles.getProfileNames(), std::vector<std::string>{profiles.getDefaultName()});
    EXPECT_EQ(profiles.getActiveProfile(), profiles.getDefaultName());
}

TEST_F(ProfilesTest, ProfileFilesExistOnlyWithEatenTotalsAndProgress)
{
    const std::string name = "Al";
    struct Case {
        std::vector<Profiles::FileKind> present;
        bool exists;
    };
    // A profile's files count as existing only when both eaten and progress are present; the
    // mid-level file adds nothing.
    const Case cases[] = {
        {{}, false},
        {{Profiles::FILE_PROGRESS}, false},
        {{Profiles::FILE_EATEN}, false},
        {{Profiles::FILE_PROGRESS, Profiles::FILE_MIDLEVEL}, false},
        {{Profiles::FILE_EATEN, Profiles::FILE_PROGRESS}, true},
    };
    for (const Case& c : cases) {
        settingstest::clearPreferences();
        for (const auto kind : c.present) {
            settingstest::writeFile(Profiles::getFilePath(name, kind), "<x/>");
        }
        EXPECT_EQ(Profiles::profileNameFilesExist(name), c.exists);
    }
}

TEST_F(ProfilesTest, SwitchingSavesTheOldProfileAndLoadsTheNewOne)
{
    Profiles& profiles = startProfiles();
    profiles.addProfile("Al");
    profiles.addProfile("Bo");
    profiles.setActiveProfile("Al");
    play("Al", 61000);

    // Leaving Al writes all three of Al's files, and the stores then hold Bo's empty state;
    // switching back reloads Al's 61000 ms result and eaten text.
    profiles.setActiveProfile("Bo");
    EXPECT_EQ(filesOf("Al"), allStemsOf("Al"));
    EXPECT_EQ(LevelProgress::instance()->getLevelProgressItem(1, "rome", 1, false), nullptr);
    EXPECT_FALSE(MidLevelProgress::instance()->multiLevelHasSavedProgress("rome", 0, 0, false));
    EXPECT_EQ(eaten.text, "");

    profiles.setActiveProfile("Al");
    const LevelProgressItem* const item =
        LevelProgress::instance()->getLevelProgressItem(1, "rome", 1, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->time, 61000);
    EXPECT_TRUE(MidLevelProgress::instance()->multiLevelHasSavedProgress("rome", 0, 0, false));
    EXPECT_EQ(eaten.text, "<eatenentities owner=\"Al\" />");
}

TEST_F(ProfilesTest, RenamingMovesTheFilesAndKeepsThePlace)
{
    struct Case {
        const char* name;
        bool renameActive;
    };
    // Run once with Bo active and once with Cy active at the time of the rename; singletons and
    // files are reset for each run.
    for (const Case c : {Case{"the active profile", true}, Case{"another profile", false}}) {
        SCOPED_TRACE(c.name);
        settingstest::resetSettingsSingletons();
        settingstest::clearPreferences();
        Profiles& profiles = startProfiles();
        for (const char* name : {"Al", "Bo", "Cy"}) {
            profiles.addProfile(name);
        }
        profiles.setActiveProfile("Bo");
        play("Bo", 42000);
        profiles.setActiveProfile("Cy");
        play("Cy", 99000);
        if (c.renameActive) {
            profiles.setActiveProfile("Bo");
        }

        // In both runs the renamed profile ends up active in its old place, so Bea's stores hold
        // Bo's 42000 ms result and the eaten file keeps Bo's text unchanged.
        profiles.changeProfileName("Bo", "Bea");

        EXPECT_EQ(profiles.getProfileNames(), (std::vector<std::string>{"Al", "Bea", "Cy"}));
        EXPECT_EQ(profiles.getActiveProfile(), "Bea");
        EXPECT_TRUE(filesOf("Bo").empty());
        EXPECT_EQ(filesOf("Bea"), allStemsOf("Bea"));
        EXPECT_EQ(readFile(Profiles::getFilePath("Bea", Profiles::FILE_EATEN)),
                  "<eatenentities owner=\"Bo\" />");
        const LevelProgressItem* const item =
            LevelProgress::instance()->getLevelProgressItem(1, "rome", 1, false);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->time, 42000);
        // The profile that was active kept its own data.
        EXPECT_EQ(readFile(Profiles::getFilePath("Cy", Profiles::FILE_EATEN)),
                  "<eatenentities owner=\"Cy\" />");

        // The list on disk has the new name in the old place.
        Profiles::deleteInstance();
        // A fresh instance reads the list back, which shows the rename was written to disk.
        EXPECT_EQ(Profiles::instance()->getProfileNames(),
                  (std::vector<std::string>{"Al", "Bea", "Cy"}));
        EXPECT_EQ(Profiles::instance()->getActiveProfile(), "Bea");
    }
}

TEST_F(ProfilesTest, RenamingToTheSameNameChangesNothing)
{
    Profiles& profiles = startProfiles();
    profiles.addProfile("Al");
    profiles.setActiveProfile("Al");
    play("Al", 5000);
    // Saving puts the progress file on disk, so its survival of the rename can be checked.
    LevelProgress::instance()->saveActive();
    profiles.changeProfileName("Al", "Al");
    EXPECT_EQ(profiles.getProfileNames(), std::vector<std::string>{"Al"});
    EXPECT_TRUE(fileExists(Profiles::getFilePath("Al", Profiles::FILE_PROGRESS)));
    // Renaming to the same name does not write the profile list.
    EXPECT_FALSE(fileExists(profiles.getPathname()));
}

TEST_F(ProfilesTest, RemovingDeletesTheFiles)
{
    Profiles& profiles = startProfiles();
    profiles.addProfile("Al");
    profiles.addProfile("Bo");
    profiles.setActiveProfile("Al");
    play("Al", 30000);
    profiles.setActiveProfile("Bo");
    play("Bo", 31000);
    ASSERT_EQ(filesOf("Al"), allStemsOf("Al"));

    // Removing an inactive profile deletes all three of its files and leaves the active profile as
    // it was.
    profiles.removeProfile("Al");
    EXPECT_TRUE(filesOf("Al").empty());
    EXPECT_EQ(profiles.getProfileNames(), std::vector<std::string>{"Bo"});
    EXPECT_EQ(profiles.getActiveProfile(), "Bo");

    // Removing the active profile saves nothing under it and leaves none active.
    profiles.removeProfile("Bo");
    EXPECT_FALSE(profiles.hasActiveProfile());
    EXPECT_TRUE(filesOf("Bo").empty());
    // With no profile active, the level-progress store is left uninitialised.
    EXPECT_FALSE(LevelProgress::instance()->isInitialized());
    Profiles::deleteInstance();
    // A fresh instance finds no profiles.
    EXPECT_TRUE(Profiles::instance()->getProfileNames().empty());
}

TEST_F(ProfilesTest, NamesSharingAHashNeverDeleteEachOthersFiles)
{
    // Two names with the same name hash, found by search: they share their files.
    const std::string first = "gT8MQJ72";
    const std::string second = "M3juaUlQ";
    // Both names map to the same file paths, so one profile's files are also the other's.
    ASSERT_EQ(Profiles::hashProfileName(first), Profiles::hashProfileName(second));
    Profiles& profiles = startProfiles();
    profiles.addProfile(first);
    profiles.addProfile(second);
    profiles.addProfile("Cy");
    profiles.setActiveProfile(second);
    play(second, 42000);
    profiles.setActiveProfile("Cy");
    ASSERT_EQ(filesOf(second), allStemsOf(second));

    // Removing a profile leaves the shared files in place while another listed name still uses
    // them.
    profiles.removeProfile(first);
    EXPECT_EQ(filesOf(second), allStemsOf(second));

    profiles.addProfile(first);
    // After the rename, the remaining name keeps its files and Dee has a complete set of its own.
    profiles.changeProfileName(first, "Dee");
    EXPECT_EQ(filesOf(second), allStemsOf(second));
    EXPECT_EQ(filesOf("Dee"), allStemsOf("Dee"));
}

TEST_F(ProfilesTest, RenamingWithoutAStoreMovesItsFile)
{
    Profiles& profiles = *Profiles::instance();
    profiles.addProfile("Al");
    for (const auto kind : {Profiles::FILE_EATEN, Profiles::FILE_PROGRESS, Profiles::FILE_MIDLEVEL}) {
        settingstest::writeFile(Profiles::getFilePath("Al", kind), "<kept/>");
    }
    // No eaten-totals store is installed: its file moves as it is.
    profiles.changeProfileName("Al", "Bo");
    EXPECT_EQ(readFile(Profiles::getFilePath("Bo", Profiles::FILE_EATEN)), "<kept/>");
    EXPECT_EQ(filesOf("Bo"), allStemsOf("Bo"));
    EXPECT_TRUE(filesOf("Al").empty());
}

TEST(ProfileTexts, EveryKeyOfTheProfileDialogsHasItsText)
{
    // Each key, and whether its text shows the name given as argument 1.
    const struct {
        const char* key;
        bool takesName;
    } keys[] = {
        {"player1name", false},       {"ok", false},
        {"cancel", false},            {"yes", false},
        {"no", false},                {"enternamelabel", false},
        {"namealreadyexists", false}, {"changeplayertitle", false},
        {"editname", false},          {"editnametip", false},
        {"deleteplayer", false},      {"deleteplayertip", false},
        {"newplayer", false},         {"newplayertip", false},
        {"mainmenutip", false},       {"deleteplayernotip", false},
        {"ingameloading", false},     {"deleteplayerlabel", true},
        {"deleteplayeryestip", true},
    };
    DOZE::StringTable* const strings = DOZE::StringTable::instance();
    for (const auto& entry : keys) {
        SCOPED_TRACE(entry.key);
        ASSERT_TRUE(strings->stringExists(entry.key));
        // "Zed42" is passed as argument 1; whether it appears in the text must match takesName,
        // and every text must be non-empty.
        const std::string text = strings->getString(entry.key, "Zed42");
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("Zed42") != std::string::npos, entry.takesName);
    }
}

} // namespace
