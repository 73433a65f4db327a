// The log front end: formatting of any length and lines handed whole to their sink.
#include "KLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps each line it is handed, in order, so tests can count the calls that reached the sink and
// compare their text.
class RecordingSink : public KLogSink {
public:
    void writeLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

TEST(KLogFormat, FormatsLikePrintfAtAnyLength)
{
    EXPECT_EQ(KLog::format("%s has %d of %.1f%%", "goo", 3, 12.5), "goo has 3 of 12.5%");
    EXPECT_EQ(KLog::format("%s", ""), "");
    // At 5000 characters the result would differ if the formatted text were cut at any smaller
    // fixed buffer.
    const std::string longText(5000, 'x');
    EXPECT_EQ(KLog::format("<%s>", longText.c_str()), "<" + longText + ">");
}

TEST(KLogWrite, HandsOneFinishedLinePerCallToTheSink)
{
    RecordingSink sink;
    KLog::write(sink, "bad value %d in \"%s\", using %s", -4, "options.xml", "0");
    // The percent sign comes in as an argument, so it must pass through untouched rather than be
    // read as a conversion.
    KLog::write(sink, "%s", "100% done");
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0], "bad value -4 in \"options.xml\", using 0");
    EXPECT_EQ(sink.lines[1], "100% done");
}

} // namespace
