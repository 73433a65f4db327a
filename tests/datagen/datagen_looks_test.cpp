// The placeholder looks of the creatures: every family of the game's manifest tells apart
// from every other, parts are read from picture names, labelled pills keep their letters clear
// of their outline, and the manifest and the texts
// read and write as the generator needs.
#include "assetwriter.h"
#include "demomanifest.h"
#include "familylook.h"
#include "generators.h"
#include "labelledpill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Silhouettes are compared on a raster of CELL-pixel squares over a FRAME-pixel square, the
// picture centred in it, so that shapes of other proportions differ too.
constexpr int FRAME = 160;
constexpr int CELL = 4;
// GRID is 160 / 4 = 40, so each silhouette is a 40 x 40 raster of 1600 cells, and a picture must
// fit within FRAME for its cells to stay inside it.
constexpr int GRID = FRAME / CELL;

// What a picture looks like from afar: its silhouette, and the mean colour of its opaque
// pixels.
struct Signature {
    // Row-major: the cell in column gx and row gy is at gy * GRID + gx.
    std::vector<bool> mask;
    // Mean channel values of the opaque pixels; they stay 0 for a picture with none.
    double r = 0, g = 0, b = 0;
};

// Marks every cell that holds at least one opaque pixel and sums those pixels' colours. The offset
// centres the picture: a 100-pixel-wide picture is shifted by (160 - 100) / 2 = 30, so its x = 0
// lands in cell 7 and x = 99 in cell 32.
Signature signatureOf(const Canvas& picture)
{
    Signature signature;
    signature.mask.assign(GRID * GRID, false);
    long count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba pixel = picture.pixel(x, y);
            // Pixels below half opacity count as background for both shape and colour.
            if (pixel.a < 128)
                continue;
            const int gx = (x + (FRAME - picture.width()) / 2) / CELL;
            const int gy = (y + (FRAME - picture.height()) / 2) / CELL;
            signature.mask[static_cast<size_t>(gy * GRID + gx)] = true;
            signature.r += pixel.r;
            signature.g += pixel.g;
            signature.b += pixel.b;
            ++count;
        }
    // An entirely transparent picture keeps a zero colour rather than dividing by zero.
    if (count > 0) {
        signature.r /= count;
        signature.g /= count;
        signature.b /= count;
    }
    return signature;
}

// Shared cells over cells set in either mask: 30 shared of 40 in either gives 0.75. Two empty
// masks count as the same shape (1.0).
double overlap(const Signature& a, const Signature& b)
{
    int both = 0, either = 0;
    for (size_t i = 0; i < a.mask.size(); ++i) {
        both += a.mask[i] && b.mask[i];
        either += a.mask[i] || b.mask[i];
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

// Straight-line distance between the mean colours in RGB; with 0 to 255 channels it runs from 0 to
// about 441.7.
double colourDistance(const Signature& a, const Signature& b)
{
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Two families fail only when they match in both respects: an overlap above 0.9 and a colour
// distance under 30. Either difference on its own is enough to tell them apart.
TEST(DatagenLooks, NoTwoFamiliesOfTheGameShareColourAndShape)
{
    DemoManifest manifest;
    ASSERT_TRUE(manifest.load(GOO_TEST_MANIFEST));
    const FamilyLooks looks = FamilyLooks::ofManifest(manifest);
    // At least two families are needed for there to be any pair to compare.
    ASSERT_GT(looks.all().size(), 1u);
    std::vector<std::pair<std::string, Signature>> signatures;
    for (const auto& [family, look] : looks.all())
        signatures.emplace_back(family, signatureOf(paintCreature(look, PartRole::BODY, 0.0)));
    // Each unordered pair is compared once, since j starts after i.
    for (size_t i = 0; i < signatures.size(); ++i)
        for (size_t j = i + 1; j < signatures.size(); ++j) {
            const bool sameShape = overlap(signatures[i].second, signatures[j].second) > 0.9;
            const bool sameColour =
                colourDistance(signatures[i].second, signatures[j].second) < 30.0;
            EXPECT_FALSE(sameShape && sameColour)
                << signatures[i].first << " and " << signatures[j].first;
        }
}

TEST(DatagenLooks, EyesFaceRightAndLegsMoveBetweenFrames)
{
    // Only "ant" is looked at below; the head is painted at phase 0.0 as the still frame.
    const FamilyLooks looks({"ant", "bee"});
    const FamilyLook ant = looks.of("ant");
    const Canvas still = paintCreature(ant, PartRole::HEAD, 0.0);
    // The eyes' white lies in the front (right) half only.
    int whiteLeft = 0, whiteRight = 0;
    for (int y = 0; y < still.height(); ++y)
        for (int x = 0; x < still.width(); ++x) {
            const Rgba p = still.pixel(x, y);
            // Near-white, nearly opaque pixels stand for the eyes' white; the middle column, x =
            // width / 2, counts as the right half.
            if (p.a > 200 && p.r > 230 && p.g > 230 && p.b > 230)
                (x < still.width() / 2 ? whiteLeft : whiteRight) += 1;
        }
    EXPECT_EQ(whiteLeft, 0);
    EXPECT_GT(whiteRight, 0);
    // The limbs painted at phases 0.0 and 0.25 must differ, so a walk has visibly different
    // frames.
    EXPECT_NE(paintCreature(ant, PartRole::LIMBS, 0.0).pixels(),
              paintCreature(ant, PartRole::LIMBS, 0.25).pixels());
    // The painted canvas has exactly the family's natural size.
    EXPECT_EQ(still.width(), ant.naturalWidth);
    EXPECT_EQ(still.height(), ant.naturalHeight);
}

// Part words and words such as walk or stand are dropped from the family. A trailing number goes
// ("egg1" gives "egg"), case is folded ("Rock_Small" gives "rock"), and a name that is all digits
// stays whole. Names with no part word are WHOLE.
TEST(DatagenLooks, FamiliesAndPartsComeFromPictureNames)
{
    const struct {
        const char* name;
        const char* family;
        PartRole role;
    } CASES[] = {
        {"ant_walk_foot_upper_left", "ant", PartRole::LIMBS},
        {"ant_stand_arm_lower_left_1", "ant", PartRole::LIMBS},
        {"ala_stand_body_lower", "ala", PartRole::BODY},
        {"bambi_walk_head", "bambi", PartRole::HEAD},
        {"egg1", "egg", PartRole::WHOLE},
        {"asteroid_2", "asteroid", PartRole::WHOLE},
        {"Rock_Small", "rock", PartRole::WHOLE},
        {"2048", "2048", PartRole::WHOLE},
    };
    for (const auto& test : CASES) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(familyOf(test.name), test.family);
        EXPECT_EQ(partRole(test.name), test.role);
    }
}

// The fewest pixels between a pixel that labelled draws differently from plain (a letter or its
// shadow) and a pixel of plain's outline; -1 when they overlap.
int gapBetweenLabelAndOutline(const Canvas& labelled, const Canvas& plain)
{
    const Rgba outline = labelledpill::outlineColour();
    const auto same = [](Rgba a, Rgba b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    std::vector<std::pair<int, int>> letters, edge;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            // Pixels where the labelled pill differs from the plain one are the letters and their
            // shadow.
            if (!same(labelled.pixel(x, y), plain.pixel(x, y)))
                letters.emplace_back(x, y);
            if (same(plain.pixel(x, y), outline))
                edge.emplace_back(x, y);
        }
    // Starts above any possible gap, so this value comes back when there are no letter pixels or
    // no outline pixels.
    int least = plain.width() + plain.height();
    for (const auto& [lx, ly] : letters)
        for (const auto& [ex, ey] : edge)
            least = std::min(least, std::max(std::abs(lx - ex), std::abs(ly - ey)) - 1);
    return least;
}

TEST(DatagenLooks, PillLabelsKeepAGapToTheirOutline)
{
    const struct {
        const char* what;
        Canvas labelled, plain;
    } PILLS[] = {
        {"the main menu's Play", labelledpill::playPill(), labelledpill::playPill("")},
        {"the two-line Bonus levels", labelledpill::bonusLevelsPill("Bonus levels"),
         labelledpill::bonusLevelsPill("")},
    };
    for (const auto& pill : PILLS)
        EXPECT_GE(gapBetweenLabelAndOutline(pill.labelled, pill.plain), labelledpill::LABEL_GAP)
            << pill.what;
}

TEST(DatagenManifest, ReadsNamesAndCreatureRows)
{
    DemoManifest manifest;
    // The blank line and the one-word "broken" line add neither a name nor a creature. In a
    // creature row, "-" reads as no picture and "own" sets ownLook.
    manifest.parse("cell mouse\nanimation ant_walk_body\n\ncreature ant_base ant_walk_body own\n"
                   "creature ant_dino1 - shared\nbroken\n");
    EXPECT_EQ(manifest.names("cell").count("mouse"), 1u);
    EXPECT_EQ(manifest.names("animation").count("ant_walk_body"), 1u);
    EXPECT_TRUE(manifest.names("sound").empty());
    ASSERT_EQ(manifest.creatures().size(), 2u);
    EXPECT_EQ(manifest.creatures()[0].picture, "ant_walk_body");
    EXPECT_TRUE(manifest.creatures()[0].ownLook);
    EXPECT_EQ(manifest.creatures()[1].picture, "");
    EXPECT_FALSE(manifest.creatures()[1].ownLook);
}

TEST(DatagenStrings, KeepsTheHandWrittenTextsAndAddsTheMissingKeys)
{
    const std::string folder = testing::TempDir() + "datagen_strings";
    const AssetWriter handWritten(folder + "/hand");
    ASSERT_TRUE(handWritten.writeText("strings.xml",
                                      "<Workbook>\n <Worksheet>\n  <Table>\n   <Row>\n    "
                                      "<Cell><Data ss:Type=\"String\">ant_disp</Data>"
                                      "</Cell>\n    <Cell><Data ss:Type=\"String\">Worker "
                                      "Ant</Data></Cell>\n   </Row>\n  </Table>\n"
                                      " </Worksheet>\n</Workbook>\n"));
    // The generator reads its hand-written folder from this shared singleton, so it must be set
    // before generateStrings runs.
    DatagenInputs::instance().handWrittenFolder = folder + "/hand";
    DemoManifest::instance().parse(
        "string ant_disp\nstring alpha_don_disp\nstring level_complete\n"
        "string dinopart1_level\nstring ant_explode1_level\nstring lab2_level\n");
    ASSERT_TRUE(generateStrings(AssetWriter(folder + "/out")));
    std::ifstream in(folder + "/out/strings.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    // A hand-written text wins over a derived one: "Worker Ant" is kept and no plain "Ant"
    // appears.
    EXPECT_NE(xml.find(">Worker Ant<"), std::string::npos);
    EXPECT_EQ(xml.find(">Ant<"), std::string::npos);
    EXPECT_NE(xml.find(">Alpha Don<"), std::string::npos);
    EXPECT_NE(xml.find(">Level complete<"), std::string::npos);
    // Missing "_level" keys get a title with a "%1%" placeholder, as dinopart1 becomes "Dinosaurs
    // Part 1 %1%".
    EXPECT_NE(xml.find(">Dinosaurs Part 1 %1%<"), std::string::npos);
    EXPECT_NE(xml.find(">Ant Explode 1 %1%<"), std::string::npos);
    EXPECT_NE(xml.find(">Laboratory 2 %1%<"), std::string::npos);
    // The added rows must land inside the table, before its closing tag.
    EXPECT_LT(xml.find(">Level complete<"), xml.find("</Table>"));
    // Clears the shared manifest again so that later tests do not see these names.
    DemoManifest::instance().parse("");
}

} // namespace
