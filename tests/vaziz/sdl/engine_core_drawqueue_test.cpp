// Batched drawing: quads of one texture join across quads of other textures that they do not
// overlap, and the picture is the one that drawing them one by one gives; a clip rectangle
// changed within a batch holds for the quads after it.
#include "engine_core_fixture.h"
#include "KDrawQueue.h"
#include "KGraphic.h"

#include <memory>
#include <vector>

namespace {

struct Blit {
    int picture; // 0 or 1
    float x, y;  // top-left corner in window pixels
};

struct BatchCase {
    const char* name;
    std::vector<Blit> blits;
    int runs; // draw calls the batch makes
};

constexpr int SIDE = 16;

const BatchCase BATCH_CASES[] = {
    {"apart: the second picture's quads join", {{0, 0, 0}, {1, 40, 0}, {0, 80, 0}, {1, 120, 0}}, 2},
    {"overlapping: the order is kept", {{0, 0, 0}, {1, 8, 8}, {0, 4, 4}}, 3},
    {"one overlap among others", {{0, 0, 0}, {1, 40, 40}, {0, 100, 0}, {0, 44, 44}}, 3},
    {"edges that meet stay in order", {{0, 0, 0}, {1, SIDE, 0}, {0, 2 * SIDE, 0}}, 3},
    {"one picture throughout", {{0, 0, 0}, {0, 8, 8}, {0, 50, 50}}, 1},
};

class EngineDrawQueueTest : public EngineWindowTest,
                            public ::testing::WithParamInterface<BatchCase> {
protected:
    void SetUp() override
    {
        EngineWindowTest::SetUp();
        // Half-transparent red and blue, so that the order of overlapping quads shows.
        for (const unsigned int colour : {0x80FF0000u, 0x800000FFu}) {
            std::vector<unsigned int> pixels(SIDE * SIDE, colour);
            pictures.emplace_back(KPTK::createKGraphic());
            ASSERT_TRUE(pictures.back()->makePictureFromArray(pixels.data(), SIDE, SIDE));
        }
    }

    void TearDown() override
    {
        pictures.clear();
        EngineWindowTest::TearDown();
    }

    std::vector<Uint8> draw(bool batched, int* runs)
    {
        clearWindow(30, 30, 30);
        if (batched)
            window->beginBatchDraws();
        for (const Blit& blit : GetParam().blits)
            pictures[blit.picture]->blitAlphaRectFxF(0, 0, SIDE, SIDE, blit.x, blit.y, 0, 1, 1);
        if (runs)
            *runs = KDrawQueue::getRunCount();
        if (batched)
            window->endBatchDraws();
        return readWindow();
    }

    std::vector<std::unique_ptr<KGraphic>> pictures;
};

TEST_P(EngineDrawQueueTest, BatchDrawsTheSamePictureInFewerCalls)
{
    const std::vector<Uint8> oneByOne = draw(false, nullptr);
    int runs = 0;
    const std::vector<Uint8> batched = draw(true, &runs);
    EXPECT_EQ(runs, GetParam().runs);
    EXPECT_EQ(KDrawQueue::getRunCount(), 0) << "the end sends every run";
    EXPECT_TRUE(oneByOne == batched);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineDrawQueueTest, ::testing::ValuesIn(BATCH_CASES));

TEST_F(EngineWindowTest, DrawingOtherThanQuadsSendsTheHeldBackQuadsFirst)
{
    std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
    std::vector<unsigned int> pixels(SIDE * SIDE, 0xFFFF0000u);
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), SIDE, SIDE));
    clearWindow();
    window->beginBatchDraws();
    picture->blitAlphaRectFxF(0, 0, SIDE, SIDE, 0, 0, 0, 1, 1);
    // A green rectangle over the red quad must cover it.
    picture->drawRect(0, 0, SIDE, SIDE, 0, 1, 0, 1);
    EXPECT_EQ(KDrawQueue::getRunCount(), 0);
    window->endBatchDraws();
    const std::vector<Uint8> shown = readWindow();
    const Uint8* centre = &shown[(SIDE / 2 * WIDTH + SIDE / 2) * 4];
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 255);
}

TEST_F(EngineWindowTest, AClipRectangleChangedWithinABatchHoldsForTheQuadsAfterIt)
{
    std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
    std::vector<unsigned int> pixels(SIDE * SIDE, 0xFFFFFFFFu);
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), SIDE, SIDE));
    const struct {
        const char* change;
        bool clippedFirst;
        Uint8 right; // the quad at the right, drawn after the change: white or not drawn
    } cases[] = {
        {"the clip taken away", true, 255},
        {"a clip set to the left half", false, 0},
    };
    for (const auto& c : cases) {
        clearWindow();
        window->setClipRect(c.clippedFirst, 0, 0, WIDTH / 2, HEIGHT);
        window->beginBatchDraws();
        picture->blitAlphaRectFxF(0, 0, SIDE, SIDE, 0, 0, 0, 1, 1);
        window->setClipRect(!c.clippedFirst, 0, 0, WIDTH / 2, HEIGHT);
        picture->blitAlphaRectFxF(0, 0, SIDE, SIDE, WIDTH - SIDE, 0, 0, 1, 1);
        window->endBatchDraws();
        window->setClipRect(false, 0, 0, WIDTH, HEIGHT);
        const std::vector<Uint8> shown = readWindow();
        EXPECT_EQ(shown[(SIDE / 2 * WIDTH + SIDE / 2) * 4], 255) << c.change;
        EXPECT_EQ(shown[(SIDE / 2 * WIDTH + WIDTH - SIDE / 2) * 4], c.right) << c.change;
    }
}

} // namespace
