// Filtered copies that the software renderer scales go through the window's scratch texture:
// the picture is the same to the last bit as SDL's own way, in every blend mode, with a
// colour, for both pixel formats the pictures use, and no frame after the first asks for
// memory of a copy's size. The memory it keeps is counted with the textures held and never
// exceeds the window's size.
#include "engine_core_fixture.h"
#include "KGraphicSDL.h"
#include "KScaleScratch.h"
#include "KTexelMatch.h"

#include <atomic>
#include <memory>
#include <vector>

namespace {

// SDL's allocations of at least BIG bytes, counted from the start of the process on: the
// smallest copy below is larger.
constexpr size_t BIG = 4000;
std::atomic<int> bigAllocations{0};
SDL_malloc_func originalMalloc;
SDL_calloc_func originalCalloc;
SDL_realloc_func originalRealloc;
SDL_free_func originalFree;

void* countedMalloc(size_t size)
{
    bigAllocations += size >= BIG;
    return originalMalloc(size);
}
void* countedCalloc(size_t count, size_t size)
{
    bigAllocations += count * size >= BIG;
    return originalCalloc(count, size);
}
void* countedRealloc(void* memory, size_t size)
{
    bigAllocations += size >= BIG;
    return originalRealloc(memory, size);
}

// Before SDL allocates anything.
const bool countingInstalled = [] {
    SDL_GetOriginalMemoryFunctions(&originalMalloc, &originalCalloc, &originalRealloc,
                                   &originalFree);
    return SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, originalFree) == 0;
}();

constexpr int PICTURE_W = 64;
constexpr int PICTURE_H = 48;

// Shrunk, enlarged, by uneven fractions, from a part, each with a colour of its own; inside
// the window, as KTexelMatch cuts them.
const KTexelMatch::Copy COPIES[] = {
    {{0, 0, PICTURE_W, PICTURE_H}, {5, 7, 40, 30}, false, SDL_FLIP_NONE, {255, 255, 255, 255}},
    {{0, 0, PICTURE_W, PICTURE_H}, {50, 3, 100, 75}, false, SDL_FLIP_NONE, {200, 100, 50, 128}},
    {{9, 5, 17, 13}, {12, 60, 101, 57}, false, SDL_FLIP_NONE, {255, 255, 255, 200}},
    {{3, 2, 50, 41}, {120, 20, 37, 93}, false, SDL_FLIP_NONE, {90, 255, 160, 255}},
};

// Texels of every texture the engine holds, as the soak run sums them for its state.
long long texelsHeld()
{
    long long texels = 0;
    KGraphicSDL::forEachTexture([&texels](SDL_Texture* texture) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        texels += static_cast<long long>(width) * height;
    });
    return texels;
}

// Opaque and see-through texels, every colour changing across and down.
std::vector<Uint32> pictureTexels(const SDL_PixelFormat& format)
{
    std::vector<Uint32> texels(size_t(PICTURE_W) * PICTURE_H);
    for (int y = 0; y < PICTURE_H; ++y) {
        for (int x = 0; x < PICTURE_W; ++x) {
            const Uint8 alpha = x < 8 ? 255 : Uint8(x * 4 + y);
            texels[size_t(y) * PICTURE_W + x] =
                SDL_MapRGBA(&format, Uint8(x * 4), Uint8(y * 5), Uint8(255 - x * 3 - y), alpha);
        }
    }
    return texels;
}

class ScaleScratchTest : public EngineWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(countingInstalled) << SDL_GetError();
        EngineWindowTest::SetUp();
        scratch = KScaleScratch::of(renderer);
        ASSERT_NE(scratch, nullptr);
    }

    SDL_Texture* picture(Uint32 format)
    {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, PICTURE_W, PICTURE_H);
        EXPECT_NE(texture, nullptr) << SDL_GetError();
        const std::unique_ptr<SDL_PixelFormat, decltype(&SDL_FreeFormat)> layout(
            SDL_AllocFormat(format), SDL_FreeFormat);
        const std::vector<Uint32> texels = pictureTexels(*layout);
        SDL_UpdateTexture(texture, nullptr, texels.data(), PICTURE_W * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

    // A background of stripes for the copies to blend with, then the copies (of a picture).
    void drawFrame(SDL_Texture* texture)
    {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        for (int stripe = 0; stripe < WIDTH; stripe += 8) {
            SDL_SetRenderDrawColor(renderer, Uint8(stripe), Uint8(255 - stripe), 90, 255);
            const SDL_Rect rect{stripe, 0, 8, HEIGHT};
            SDL_RenderFillRect(renderer, &rect);
        }
        if (texture)
            KTexelMatch(renderer, texture).draw(COPIES, std::size(COPIES));
    }

    std::vector<Uint8> frame(SDL_Texture* texture)
    {
        drawFrame(texture);
        std::vector<Uint8> pixels;
        readPixels(renderer, WIDTH, HEIGHT, pixels);
        return pixels;
    }

    // A picture whose texels the scratch can read and sample (streaming, as the engine makes
    // its pictures on the software renderer), copied without blending.
    SDL_Texture* readablePicture()
    {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, PICTURE_W, PICTURE_H);
        EXPECT_NE(texture, nullptr) << SDL_GetError();
        const std::unique_ptr<SDL_PixelFormat, decltype(&SDL_FreeFormat)> layout(
            SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888), SDL_FreeFormat);
        texels = pictureTexels(*layout);
        SDL_UpdateTexture(texture, nullptr, texels.data(), PICTURE_W * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return texture;
    }

    // The picture stretched over left..right, top..bottom (output pixels), as sampled copies.
    std::vector<KTexelMatch::Copy> sampledCopies(SDL_Texture* texture, float left, float top,
                                                 float right, float bottom, const SDL_FRect& area)
    {
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Vertex stretched[4] = {{{left, top}, white, {0, 0}},
                                         {{right, top}, white, {1, 0}},
                                         {{left, bottom}, white, {0, 1}},
                                         {{right, bottom}, white, {1, 1}}};
        std::vector<KTexelMatch::Copy> copies;
        EXPECT_TRUE(KTexelMatch(renderer, texture).asCopies(stretched, area, copies));
        EXPECT_EQ(copies.size(), 1u);
        EXPECT_TRUE(copies.empty() || copies[0].sampled);
        return copies;
    }

    // The pixels KBilinear samples for the copy, as bytes R, G, B, A.
    std::vector<Uint8> sampledPixels(const KTexelMatch::Copy& copy) const
    {
        const SDL_Rect& to = copy.destination;
        std::vector<Uint32> argb(size_t(to.w) * to.h);
        KBilinear::sample({reinterpret_cast<const std::uint8_t*>(texels.data()), PICTURE_W * 4,
                           PICTURE_W, PICTURE_H},
                          copy.across, copy.down, copy.turned,
                          reinterpret_cast<std::uint8_t*>(argb.data()), to.w * 4, to.w, to.h);
        std::vector<Uint8> bytes;
        for (const Uint32 pixel : argb) {
            for (const int shift : {16, 8, 0, 24})
                bytes.push_back(Uint8(pixel >> shift));
        }
        return bytes;
    }

    KScaleScratch* scratch = nullptr;
    std::vector<Uint32> texels;
};

TEST_F(ScaleScratchTest, ShowsWhatSdlShowsInEveryBlendModeAndFormat)
{
    SDL_Window* sdlWindow = SDL_RenderGetWindow(renderer);
    const std::vector<Uint8> background = frame(nullptr);
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        for (const SDL_BlendMode blendMode :
             {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD, SDL_BLENDMODE_MUL,
              SDL_BLENDMODE_NONE}) {
            SCOPED_TRACE(testing::Message()
                         << SDL_GetPixelFormatName(format) << " blend " << blendMode);
            SDL_Texture* texture = picture(format);
            SDL_SetTextureBlendMode(texture, blendMode);
            const std::vector<Uint8> scratched = frame(texture);
            scratch->release();
            const std::vector<Uint8> direct = frame(texture);
            scratch->attachTo(sdlWindow);
            EXPECT_NE(scratched, background) << "nothing drawn";
            EXPECT_EQ(scratched, direct);
            SDL_DestroyTexture(texture);
        }
    }
}

TEST_F(ScaleScratchTest, AsksNoMemoryOfACopysSizeAfterTheFirstFrame)
{
    SDL_Texture* texture = picture(SDL_PIXELFORMAT_ARGB8888);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    drawFrame(texture);
    SDL_RenderFlush(renderer);
    const int before = bigAllocations;
    for (int frames = 0; frames < 3; ++frames) {
        drawFrame(texture);
        SDL_RenderFlush(renderer);
    }
    EXPECT_EQ(bigAllocations - before, 0);
    SDL_DestroyTexture(texture);
}

// Kept on purpose, the scratch is counted with the textures the engine holds, so that its
// growth on a larger copy tells as a new state and not as a leak; a picture stretched far
// past the window grows it no further than the window.
TEST_F(ScaleScratchTest, IsCountedWithTheTexturesHeldAndNeverOutgrowsTheWindow)
{
    SDL_Texture* texture = picture(SDL_PIXELFORMAT_ARGB8888);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const long long before = texelsHeld();
    drawFrame(texture);
    // The widest copy by the tallest.
    EXPECT_EQ(texelsHeld() - before, 101LL * 93);

    const float left = -3.0f * WIDTH;
    const float top = -2.0f * HEIGHT;
    const float right = 4.0f * WIDTH;
    const float bottom = 3.0f * HEIGHT;
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex stretched[4] = {{{left, top}, white, {0, 0}},
                                     {{right, top}, white, {1, 0}},
                                     {{left, bottom}, white, {0, 1}},
                                     {{right, bottom}, white, {1, 1}}};
    const KTexelMatch match(renderer, texture);
    std::vector<KTexelMatch::Copy> copies;
    ASSERT_TRUE(match.asCopies(stretched, {0, 0, WIDTH, HEIGHT}, copies));
    match.draw(copies.data(), copies.size());
    SDL_RenderFlush(renderer);
    EXPECT_GT(texelsHeld() - before, 101LL * 93) << "the whole-texel copy between the cut ones";
    EXPECT_LE(texelsHeld() - before, static_cast<long long>(WIDTH) * HEIGHT);
    SDL_DestroyTexture(texture);
}

// A sampled copy into a render target far larger than the window is drawn in tiles of at most
// the window's size: the scratch never outgrows the window, and the tiles meet seamlessly.
TEST_F(ScaleScratchTest, SamplesACopyIntoALargeTargetInTilesOfTheWindowsSize)
{
    constexpr int TARGET = 1000;
    SDL_Texture* texture = readablePicture();
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, TARGET, TARGET);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(renderer, target), 0) << SDL_GetError();
    const long long before = texelsHeld();
    const std::vector<KTexelMatch::Copy> copies =
        sampledCopies(texture, 3.3f, 1.6f, 987.4f, 991.7f, {0, 0, TARGET, TARGET});
    ASSERT_EQ(copies.size(), 1u);
    KTexelMatch(renderer, texture).draw(copies.data(), copies.size());
    SDL_RenderFlush(renderer);
    std::vector<Uint8> drawn;
    const SDL_Rect& to = copies[0].destination;
    drawn.resize(size_t(to.w) * to.h * 4);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &to, SDL_PIXELFORMAT_ABGR8888, drawn.data(), to.w * 4),
              0)
        << SDL_GetError();
    SDL_SetRenderTarget(renderer, nullptr);
    EXPECT_LE(texelsHeld() - before, static_cast<long long>(WIDTH) * HEIGHT);
    scratch->forEachTexture([](SDL_Texture* held) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(held, nullptr, nullptr, &width, &height);
        EXPECT_LE(width, WIDTH);
        EXPECT_LE(height, HEIGHT);
    });
    EXPECT_TRUE(drawn == sampledPixels(copies[0])) << "the tiles show what one sampling shows";
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(texture);
}

// A picture sampled for a copy is kept while the frames draw it: drawn again, it is neither
// sampled nor given memory anew and shows the same; a frame that does not draw it frees it.
TEST_F(ScaleScratchTest, KeepsASampledPictureWhileTheFramesDrawIt)
{
    SDL_Texture* texture = readablePicture();
    const std::vector<KTexelMatch::Copy> copies =
        sampledCopies(texture, 7.5f, 4.25f, 131.3f, 101.9f, {0, 0, WIDTH, HEIGHT});
    ASSERT_EQ(copies.size(), 1u);
    const long long before = texelsHeld();
    const auto drawFrame = [&] {
        clearWindow(20, 40, 60);
        KTexelMatch(renderer, texture).draw(copies.data(), copies.size());
        SDL_RenderFlush(renderer);
        return readWindow();
    };
    const std::vector<Uint8> first = drawFrame();
    scratch->frameShown();
    const long long kept = texelsHeld() - before;
    const SDL_Rect& to = copies[0].destination;
    EXPECT_EQ(kept, static_cast<long long>(to.w) * to.h);
    const int allocations = bigAllocations;
    for (int frames = 0; frames < 3; ++frames) {
        EXPECT_TRUE(drawFrame() == first);
        scratch->frameShown();
    }
    EXPECT_EQ(bigAllocations - allocations, 0);
    EXPECT_EQ(texelsHeld() - before, kept);
    clearWindow();
    scratch->frameShown();
    EXPECT_EQ(texelsHeld(), before) << "a frame without the copy frees its picture";
    SDL_DestroyTexture(texture);
}

} // namespace
