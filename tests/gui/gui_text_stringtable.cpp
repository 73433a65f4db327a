/*
 * Tests the string table read from a spreadsheet XML workbook that is written to the temp folder
 * once for the suite: how rows become keys and texts, how arguments fill placeholders, what a
 * missing key gives, the number helpers, the Lua bindings and the language flags. The table is a
 * singleton pointed at the file and reloaded in SetUpTestSuite, so every test in the fixture
 * shares one loaded table and must restore the path and language if it changes them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <lua.hpp>

#include "debugfile.h"
#include "dozelanguages.h"
#include "dozeluafunctions.h"
#include "dozestringtable.h"
#include "dozetext.h"

namespace {

// Builds one row with the key in the first cell and the text in the second; the text goes in raw,
// so markup such as &lt;br&gt; must already be escaped.
std::string row(const std::string& key, const std::string& text)
{
    return "<Row><Cell><Data ss:Type=\"String\">" + key + "</Data></Cell><Cell><Data>" + text +
           "</Data></Cell></Row>\n";
}

// A small workbook; the second worksheet must be ignored.
const std::string WORKBOOK =
    "<?xml version=\"1.0\"?>\n"
    "<Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
    "<Worksheet><Table>\n" +
    row("ok_kan", "kan text") + row("ok", "plain text") + row("start", "first") + row("start", "second") +
    row("lines", "two&lt;br&gt;words") + row("dots", "wait\xE2\x80\xA6") + row("", "no key") +
    row("level", "Level %1% of %2%") + row("points", "%2% points") + row("echo", "%1% and %2%") +
    row("digitgroupseparator", ",") + row("numfrancssingular", "%1% franc") +
    row("numfrancsplural", "%1% francs") + row("x_kan_kan", "double") + row("x_kan", "once") +
    "<Row><Cell><Data>keyonly</Data></Cell></Row>\n"
    "<Row><Cell><Data>cellnodata</Data></Cell><Cell/></Row>\n"
    "</Table></Worksheet>\n"
    "<Worksheet><Table>" + row("later", "ignored") + "</Table></Worksheet>\n"
    "</Workbook>\n";

class StringTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The file is written before setPath and reload because the table reads it only when
        // reloaded; the path is static so TearDownTestSuite can remove it.
        path = (std::filesystem::temp_directory_path() / "gui_text_stringtable.xml").string();
        std::ofstream(path) << WORKBOOK;
        DOZE::StringTable::instance()->setPath(path);
        DOZE::StringTable::instance()->reload();
    }

    static void TearDownTestSuite()
    {
        DOZE::StringTable::deleteInstance();
        std::filesystem::remove(path);
    }

    // Empty defaults let a key be looked up in one call when no arguments are needed.
    static std::string text(const std::string& key, const std::string& a1 = "", const std::string& a2 = "")
    {
        return DOZE::StringTable::instance()->getString(key, a1, a2);
    }

    static std::string path;
};

// Out-of-class definition required for the static member.
std::string StringTableTest::path;

TEST_F(StringTableTest, ReadsRowsByTheirRules)
{
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"ok", "kan text"},          // "_kan" overrides, whichever row comes first
        {"start", "first"},          // first plain row wins
        {"lines", "two\nwords"},
        {"dots", "wait..."},
        {"x_kan_kan", "double"},     // "_kan" first occurs inside: a plain key
        {"x", "once"},
        {"keyonly", ""},
        {"cellnodata", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.key), c.expected) << c.key;
    }
    DOZE::StringTable* const table = DOZE::StringTable::instance();
    // Neither the ignored sheet's key, the empty key nor a raw _kan key is stored; the override
    // text is filed under the key without its suffix.
    EXPECT_FALSE(table->stringExists("later"));
    EXPECT_FALSE(table->stringExists(""));
    EXPECT_FALSE(table->stringExists("ok_kan"));
    const std::vector<std::string> all = table->getAllStrings();
    // Seventeen rows leave fourteen keys: ok_kan folds into ok, the second start row and the empty
    // key are dropped, and keyonly and cellnodata stay with empty texts. Texts come back in key
    // order.
    EXPECT_EQ(all.size(), 14u);
    EXPECT_EQ(all.front(), "");     // cellnodata sorts first
}

TEST_F(StringTableTest, SubstitutesArgumentsInTurn)
{
    // %1% takes the first argument and %2% the second.
    EXPECT_EQ(text("level", "3", "10"), "Level 3 of 10");
    // With no %1% in the text, the second argument is not put in either, and %2% stays as written.
    EXPECT_EQ(text("points", "1", "2"), "%2% points");
    EXPECT_EQ(text("echo", "%2%", "x"), "x and %2%"); // later placeholders see earlier arguments
    // Groups of three digits, counted from the right.
    EXPECT_EQ(DOZE::intToCommaString(1234567), "1,234,567");
    // These match the numfrancssingular and numfrancsplural rows, with %1% holding the grouped
    // number.
    EXPECT_EQ(DOZE::intToFrancs(1), "1 franc");
    EXPECT_EQ(DOZE::intToFrancs(2500), "2,500 francs");

    const struct {
        int value;
        const char* text;
    } grouped[] = {{999, "999"}, {1000, "1,000"}, {1234567890, "1,234,567,890"}, {-1234, "-1234"}};
    for (const auto& c : grouped) {
        EXPECT_EQ(DOZE::intToCommaString(c.value), c.text);
    }
}

TEST_F(StringTableTest, MissingKeysAreMarkedAndLogged)
{
    // An unknown key yields a fixed marker instead of an empty string, and a line naming the key
    // goes to the debug log.
    EXPECT_EQ(text("nosuchkey"), "#####");
    std::ifstream in(DebugFile::instance()->getPath());
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("##### nosuchkey not found in string table.\n"), std::string::npos) << log;
}

TEST_F(StringTableTest, ScriptFunctions)
{
    // A bare state with only these globals, so argument conversion is tested through real Lua
    // calls.
    lua_State* const state = luaL_newstate();
    lua_pushcfunction(state, DOZE::luaIntToFrancs);
    lua_setglobal(state, "intToFrancs");
    lua_pushcfunction(state, DOZE::luaIntToCommaString);
    lua_setglobal(state, "intToCommaString");
    lua_pushcfunction(state, DOZE::luaRandomInt);
    lua_setglobal(state, "randomInt");
    lua_pushcfunction(state, DOZE::luaDistanceBetweenPoints);
    lua_setglobal(state, "distanceBetweenPoints");
    // getString is a member function, so it is bound as a closure whose single upvalue holds the
    // table pointer as light userdata.
    lua_pushlightuserdata(state, DOZE::StringTable::instance());
    lua_pushcclosure(state, [](lua_State* s) {
        auto* table = static_cast<DOZE::StringTable*>(lua_touserdata(s, lua_upvalueindex(1)));
        return table->luaGetString(s);
    }, 1);
    lua_setglobal(state, "getString");

    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"return intToFrancs(1.4)", "1 franc"},
        {"return intToCommaString(999999.5)", "1,000,000"},
        {"return getString('level', 4, '9')", "Level 4 of 9"},
        {"return getString('level', {}, 'x')", "Level  of x"},
        {"return randomInt(2.6, 3.4)", "3"},
        {"return distanceBetweenPoints(0, 0, 3, 4)", "5.0"},
    };
    // Number arguments are rounded: 1.4 gives 1 franc, 999999.5 gives 1,000,000, and 2.6 and 3.4
    // both give 3, so randomInt has one choice. A table argument to getString becomes empty text,
    // and a number is taken as text.
    for (const auto& c : cases) {
        ASSERT_EQ(luaL_dostring(state, c.script), LUA_OK) << c.script << ": " << lua_tostring(state, -1);
        EXPECT_STREQ(lua_tostring(state, -1), c.result) << c.script;
        // Clears the stack so that index -1 refers to the next script's result.
        lua_settop(state, 0);
    }
    lua_close(state);
}

TEST_F(StringTableTest, GathersTheTextsOfEveryLanguageButJapanese)
{
    DOZE::StringTable* const table = DOZE::StringTable::instance();
    DOZE::Languages* const languages = DOZE::Languages::instance();
    // A second file, not yet read: gathering reloads the table from it.
    const std::string other = path + ".other.xml";
    std::ofstream(other) << "<Workbook><Worksheet><Table>" + row("b", "bee") + row("a", "ay") +
                                "</Table></Worksheet></Workbook>";
    table->setPath(other);
    // setPath alone reads nothing: the new file's key a is unknown until a reload.
    EXPECT_FALSE(table->stringExists("a"));

    languages->setOverrideCurrentLanguage(DOZE::Languages::ITALIAN);
    // Gathering goes through the languages and reads the file for each; afterwards Italian must be
    // current again and the table must hold the new file's texts.
    const std::vector<std::string> all = table->getAllStringsFromAllLanguages();
    // Seven languages (0 to 7 without 4), each the file's texts in key order.
    std::vector<std::string> expected;
    for (int language = 0; language < 7; ++language) {
        expected.insert(expected.end(), {"ay", "bee"});
    }
    EXPECT_EQ(all, expected);
    EXPECT_EQ(languages->getCurrentLanguage(), DOZE::Languages::ITALIAN);
    EXPECT_EQ(text("b"), "bee");

    // Restores English and the suite's workbook so later tests in the fixture see the original
    // table.
    languages->setOverrideCurrentLanguage(DOZE::Languages::ENGLISH);
    table->setPath(path);
    table->reload();
    std::filesystem::remove(other);
}

TEST(LanguagesTest, FontAndTranslationChoices)
{
    DOZE::Languages* const languages = DOZE::Languages::instance();
    EXPECT_EQ(languages->getCurrentLanguage(), DOZE::Languages::ENGLISH);
    // Language: international font, title translation, options translation, subtitles.
    const bool expected[8][4] = {
        {false, false, false, false},
        {true, false, false, true},
        {true, true, true, true},
        {true, false, true, true},
        {false, true, true, true},
        {true, true, true, true},
        {true, false, true, true},
        {true, true, true, true},
    };
    for (int language = 0; language < 8; ++language) {
        languages->setOverrideCurrentLanguage(language);
        EXPECT_EQ(languages->useInternationalFont(), expected[language][0]) << language;
        EXPECT_EQ(languages->showTitleTranslation(), expected[language][1]) << language;
        EXPECT_EQ(languages->showOptionsTranslation(), expected[language][2]) << language;
        EXPECT_EQ(languages->localizeSubtitles(), expected[language][3]) << language;
        // Only Japanese uses the Japanese font, a flag kept apart from the international font
        // column.
        EXPECT_EQ(languages->useJapaneseFont(), language == DOZE::Languages::JAPANESE) << language;
    }
    // -1 is no valid language; the options translation is still expected on.
    languages->setOverrideCurrentLanguage(-1);
    EXPECT_TRUE(languages->showOptionsTranslation());
    // Deletes the languages singleton so that the next use builds it anew.
    DOZE::Languages::deleteInstance();
}

} // namespace
