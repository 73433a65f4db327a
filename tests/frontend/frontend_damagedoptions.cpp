// An options file nested 200,000 levels deep in the preferences folder, which crashed the
// program at every start: the program starts with the default options, says so in its debug
// log, ends cleanly on a close request and writes the defaults back.
#include "programrun.h"

#include "KWindow.h"

#include "dozexmldocument.h"
#include "hostilexml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(FrontendDamagedOptions, ADeeplyNestedOptionsFileStartsTheProgramOnItsDefaults)
{
    programrun::requireDisplay();
    const std::string optionsPath = programrun::freshPreferences() + "options.xml";
    std::ofstream(optionsPath) << hostilexml::nested(
        "<options ver13=\"true\"><display numruns=\"41\" />");
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const programrun::Result result = programrun::run(programrun::closeOnCue);
    ScreenInfo::install(nullptr);
    EXPECT_EQ(result.exitCode, 0);
    // The options are read right after the first line of start-up.
    std::vector<std::string> expected = programrun::startupLines();
    expected.insert(expected.begin() + 1,
                    {"XML file " + optionsPath + " refused: it nests deeper than 256 elements",
                     optionsPath + " is damaged; nothing of it is read"});
    expected.insert(expected.end(), programrun::shutdownLines().begin(), programrun::shutdownLines().end());
    programrun::expectLinesInOrder(programrun::readLines(result.debugFilePath), expected);

    // The defaults went back: this is the first run the file counts.
    DOZE::XmlDocument document;
    document.loadFile(optionsPath);
    ASSERT_TRUE(document.isLoadOkay());
    DOZE::XmlElement root = document.getRoot();
    std::string runs;
    root.iterateChildren("display").queryStringAttribute("numruns", runs);
    EXPECT_EQ(runs, "1");
}

} // namespace
