// Chunked images: description files, whole pictures and stretched drawing, read back.
#include "debuglogtest.h"
#include "dozechunkedimage.h"
#include "gui_pictures_support.h"
#include "vaziz/generic/fuzzseeds.h"

#include <gtest/gtest.h>

#include <string>

using DOZE::ChunkedImage;
using picturetest::Rgba;

namespace
{

// Pixels drawn from the test picture carry this blue value; texelXAt relies on it to tell them
// apart from the black background.
constexpr uint8_t MARKER = 200;
// Matches window.clear(0, 0, 0) and is passed to paintedColumns as the background colour.
constexpr Rgba BLACK{0, 0, 0, 255};

// A 64 x 48 picture in two halves, a chunk without "dstY" and a last small chunk at x 70.
const char* const DESCRIPTION = R"(<picture width="64" height="48">
  <file name="page">
    <chunk srcX1="0" srcY1="0" srcX2="32" srcY2="48" dstX="0" dstY="0"/>
    <chunk srcX1="32" srcY1="0" srcX2="64" srcY2="48" dstX="32" dstY="0"/>
    <chunk srcX1="0" srcY1="0" srcX2="8" srcY2="8" dstX="120"/>
    <chunk srcX1="40" srcY1="0" srcX2="48" srcY2="8" dstX="70" dstY="0"/>
  </file>
  <file/>
</picture>
)";

// Each test starts with page.png, a 64 x 48 coordinate picture, and page.xml in a fresh temp
// folder, and with a cleared window to read back from.
class ChunkedImageDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        folder = picturetest::makeTempFolder("chunked");
        // The description's file name "page" resolves to this picture in the same folder.
        ASSERT_TRUE(picturetest::writePng(folder + "page.png", 64, 48,
                                          picturetest::coordinatePicture(64, 48, MARKER)));
        ASSERT_TRUE(picturetest::writeText(folder + "page.xml", DESCRIPTION));
        // Clearing first means only what a test draws differs from BLACK.
        window.clear(0, 0, 0);
    }
    // Returns the red value as the source column, since that is what the tests' expectations show,
    // or -1 when the pixel's blue is not MARKER.
    int texelXAt(int x, int y) const
    {
        const Rgba p = window.pixel(x, y);
        return p.b == MARKER ? p.r : -1;
    }

    picturetest::TestWindow window;
    std::string folder;
};

TEST_F(ChunkedImageDrawing, ChunksGoToTheirPlacesAndIncompleteOnesAreSkipped)
{
    ChunkedImage image;
    image.loadXML(folder, "page");
    ASSERT_TRUE(image.isImageLoaded());
    EXPECT_EQ(image.getWidth(), 64);
    EXPECT_EQ(image.getHeight(), 48);
    image.blitAlphaRect(0, 0);
    // The two halves fill columns 0..63. The chunk without dstY is dropped, so nothing appears at
    // 120. The 8-wide chunk adds 70..77, giving 64 + 8 = 72 columns with a gap from 64 to 69.
    const std::vector<int> columns = window.paintedColumns(4, 0, 160, BLACK);
    ASSERT_EQ(columns.size(), 64u + 8u);
    EXPECT_EQ(columns.front(), 0);
    EXPECT_EQ(columns[63], 63);
    EXPECT_EQ(columns[64], 70);
    EXPECT_EQ(texelXAt(33, 4), 33);
    // That chunk starts at srcX1 40, so column 70 shows texel 40.
    EXPECT_EQ(texelXAt(70, 4), 40);
    EXPECT_EQ(texelXAt(120, 4), -1);
}

// A chunk outside a picture, or that would lie outside one at its place, is refused when the
// description is read, with a line naming the file and the chunk: its size would overflow.
TEST_F(ChunkedImageDrawing, ChunksOutsideAPictureAreRefusedWhenRead)
{
    // Each case becomes chunk 1 of its own file, after a valid 8 x 8 chunk 0 at the origin. The
    // refused cases have a source past 64, a negative start, reversed corners, a span that
    // overflows int, a destination whose end overflows, or a negative dstY.
    const struct {
        const char* chunk;
        bool kept;
    } cases[] = {
        {R"(srcX1="0" srcY1="0" srcX2="64" srcY2="48" dstX="0" dstY="0")", true},
        {R"(srcX1="0" srcY1="0" srcX2="16385" srcY2="8" dstX="0" dstY="0")", false},
        {R"(srcX1="-1" srcY1="0" srcX2="8" srcY2="8" dstX="0" dstY="0")", false},
        {R"(srcX1="8" srcY1="0" srcX2="4" srcY2="8" dstX="0" dstY="0")", false},
        {R"(srcX1="-2147483648" srcY1="0" srcX2="2147483647" srcY2="383" dstX="512" dstY="0")", false},
        {R"(srcX1="0" srcY1="0" srcX2="8" srcY2="8" dstX="2147483647" dstY="0")", false},
        {R"(srcX1="0" srcY1="0" srcX2="8" srcY2="8" dstX="0" dstY="-8")", false},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        // A distinct file per case keeps one case's description from being read for another.
        const std::string name = "chunk" + std::to_string(file++);
        ASSERT_TRUE(picturetest::writeText(folder + name + ".xml",
                                           R"(<picture width="64" height="48"><file name="page">)"
                                           R"(<chunk srcX1="0" srcY1="0" srcX2="8" srcY2="8" dstX="0" dstY="0"/>)"
                                           "<chunk " + std::string(c.chunk) + "/></file></picture>"));
        const std::string line = name + ".xml: chunk 1 of file page lies outside its picture; skipped";
        // The debug log builds up across tests, so only the increase is compared.
        const int before = debuglogtest::countLines(line);
        ChunkedImage image;
        image.loadXML(folder, name);
        EXPECT_EQ(debuglogtest::countLines(line), before + (c.kept ? 0 : 1));
        // All cases draw into the same window, so it is cleared before each one.
        window.clear(0, 0, 0);
        image.blitAlphaRect(0, 0);
        // The kept case covers the whole 64-wide picture. A refused one leaves only chunk 0's 8
        // columns.
        EXPECT_EQ(window.paintedColumns(4, 0, 160, BLACK).size(), c.kept ? 64u : 8u)
            << "the first chunk is drawn either way";
    }

    // What the fuzzer found: a chunk from -2147483648 to 2147483647.
    const std::vector<unsigned char> fuzzed =
        fuzzSeed("fuzz_gui_chunkedimage", "chunk_side_overflow.xml");
    // An empty result would mean the seed was not found, and the check below would prove nothing.
    ASSERT_FALSE(fuzzed.empty());
    ASSERT_TRUE(picturetest::writeText(folder + "fuzzed.xml", std::string(fuzzed.begin(), fuzzed.end())));
    // The expected line must match the file name and chunk index inside the seed.
    const std::string line = "fuzzed.xml: chunk 1 of file pagea lies outside its picture; skipped";
    const int before = debuglogtest::countLines(line);
    ChunkedImage image;
    image.loadXML(folder, "fuzzed");
    EXPECT_EQ(debuglogtest::countLines(line), before + 1);
}

TEST_F(ChunkedImageDrawing, StretchedDrawingScalesEveryChunk)
{
    ChunkedImage image;
    image.loadXML(folder, "page");
    // Half size: each 32-pixel half becomes 16 pixels wide, the small chunk moves to 35.
    image.blitAlphaRectSize(10, 20, 32, 24, 1.0f);
    const std::vector<int> columns = window.paintedColumns(22, 0, 160, BLACK);
    ASSERT_EQ(columns.size(), 32u + 4u);
    EXPECT_EQ(columns.front(), 10);
    EXPECT_EQ(columns[31], 41);
    EXPECT_EQ(columns[32], 45);
    // Column 26 is 16 scaled pixels in, so it shows source column 32. The tolerance of 1 allows
    // for filtering.
    EXPECT_NEAR(texelXAt(26, 22), 32, 1);
    // Row 45 lies below the 24 drawn rows (20..43), which shows the height was scaled too.
    EXPECT_EQ(window.paintedColumns(45, 0, 160, BLACK).size(), 0u);
}

TEST_F(ChunkedImageDrawing, WholePicturesAndMissingFiles)
{
    ChunkedImage whole;
    whole.loadNonChunked(folder, "page");
    EXPECT_EQ(whole.getWidth(), 64);
    EXPECT_EQ(whole.getHeight(), 48);
    // Full colour keeps the blue at MARKER, so texelXAt can still read the drawn pixels.
    whole.setBlitColour(1, 1, 1, 1);
    whole.blitAlphaRectFx(50, 50, 1.0f);
    const std::vector<int> columns = window.paintedColumns(60, 0, 160, BLACK);
    ASSERT_EQ(columns.size(), 64u);
    EXPECT_EQ(columns.front(), 50);
    EXPECT_NEAR(texelXAt(50, 60), 0, 1);
    // Columns 50..113 hold source columns 0..63.
    EXPECT_NEAR(texelXAt(113, 60), 63, 1);

    ASSERT_TRUE(picturetest::writeText(
        folder + "lost.xml", R"(<picture width="10" height="10"><file name="nofile">)"
                             R"(<chunk srcX1="0" srcY1="0" srcX2="8" srcY2="8" dstX="0" dstY="0"/>)"
                             R"(</file></picture>)"));
    ChunkedImage lost;
    lost.loadXML(folder, "lost");
    // The description itself loads even though its file has no picture, and drawing it then paints
    // nothing.
    EXPECT_TRUE(lost.isImageLoaded());
    window.clear(0, 0, 0);
    lost.blitAlphaRect(0, 0);
    EXPECT_TRUE(window.paintedColumns(4, 0, 160, BLACK).empty());

    ChunkedImage none;
    none.loadXML(folder, "absent");
    EXPECT_FALSE(none.isImageLoaded());
    // This call has no expectation; the test only needs it to return when nothing is loaded.
    none.blitAlphaRectSize(0, 0, 100, 100, 1.0f);
}

} // namespace
