// Lays out and draws a 2,000-character paragraph with KTrueText, and draws the same glyphs as
// pre-rendered textures at precomputed places with raw SDL calls, and prints the ratio.
#include "KImage.h"
#include "KTrueText.h"
#include "benchsupport.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr long kLeft = 10;
constexpr long kRight = 790;
constexpr long kTop = 10;
constexpr long kFontHeight = 16;
constexpr size_t kParagraphLength = 2000;

struct Sprite {
    SDL_Texture* texture;
    SDL_FRect destination;
};

struct Scene {
    std::unique_ptr<KWindow> window;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<KTrueText> font;
    std::string paragraph;
    std::map<unsigned long, SDL_Texture*> glyphTextures;
    std::vector<Sprite> sprites;
};

Scene* scene = nullptr;

std::string makeParagraph()
{
    static const char* const kWords[] = {"grey", "goo", "eats", "whatever", "is", "smaller", "than", "itself,",
                                         "grows", "by", "the", "area", "of", "its", "meal", "and", "moves", "on."};
    std::string text;
    for (size_t i = 0; text.size() < kParagraphLength; ++i) {
        text += kWords[i % (sizeof(kWords) / sizeof(kWords[0]))];
        text += ' ';
    }
    text.resize(kParagraphLength);
    return text;
}

std::string dataPath(const char* name)
{
    char* base = SDL_GetBasePath();
    const std::string path = std::string(base ? base : "") + name;
    SDL_free(base);
    return path;
}

// One texture per glyph, cut from the font's own saved page.
bool makeGlyphTextures(const std::string& pagePath)
{
    std::ifstream in(pagePath, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KImage page;
    if (!page.decodeImage(K_IMAGE_FORMAT_PNG, bytes.data(), static_cast<unsigned long>(bytes.size())))
        return false;
    for (const KTrueText::GlyphRecord& glyph : scene->font->getGlyphs()) {
        const int width = static_cast<int>(glyph.right - glyph.left) + 1;
        const int height = static_cast<int>(glyph.bottom - glyph.top) + 1;
        const uint32_t* topLeft = page.getPixels() + static_cast<size_t>(glyph.top) * page.getImageWidth()
            + static_cast<size_t>(glyph.left);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(topLeft), width, height, 32,
                                                                  static_cast<int>(page.getImageWidth() * 4),
                                                                  SDL_PIXELFORMAT_ABGR8888);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(scene->renderer, surface);
        SDL_FreeSurface(surface);
        if (!texture)
            return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        scene->glyphTextures[glyph.code] = texture;
    }
    return true;
}

// The places of the glyphs, wrapped at blanks as the left-aligned layout wraps them.
void placeGlyphs()
{
    KTrueText& font = *scene->font;
    const std::vector<KTrueText::GlyphRecord>& glyphs = font.getGlyphs();
    float x = kLeft;
    float y = kTop;
    size_t start = 0;
    while (start < scene->paragraph.size()) {
        size_t end = scene->paragraph.find(' ', start);
        end = end == std::string::npos ? scene->paragraph.size() : end;
        const std::string word = scene->paragraph.substr(start, end - start);
        if (x + font.getStringWidth(word.c_str()) > kRight) {
            x = kLeft;
            y += font.getHeightPix();
        }
        for (const char c : word + ' ') {
            const KTrueText::GlyphRecord& glyph = glyphs[font.getCharTableIndex(static_cast<unsigned char>(c))];
            scene->sprites.push_back({scene->glyphTextures[glyph.code],
                                      {std::floor(x + 0.5f) + glyph.xOffset, y + glyph.yOffset,
                                       glyph.right - glyph.left + 1, glyph.bottom - glyph.top + 1}});
            x += glyph.advance;
        }
        start = end + 1;
    }
}

bool setUpScene()
{
    scene = new Scene;
    if (!benchsupport::openWindow(scene->window, scene->renderer, kWidth, kHeight, "text layout"))
        return false;
    scene->paragraph = makeParagraph();
    scene->font = std::make_unique<KTrueText>(dataPath("assets/fonts/DejaVuSans.ttf").c_str());
    scene->font->setHeightPix(kFontHeight);
    const std::string pagePath = dataPath("engine_text_layout_page.png");
    if (!scene->font->render(pagePath.c_str(), K_IMAGE_FORMAT_PNG) || scene->font->getPageCount() != 1
        || !makeGlyphTextures(pagePath))
        return false;
    std::remove(pagePath.c_str());
    placeGlyphs();
    return true;
}

void layOutAndDrawWithKTrueText(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_RenderClear(scene->renderer);
        scene->font->drawMultiline(scene->paragraph.c_str(), kLeft, kRight, kTop, K_ALIGN_LEFT);
        SDL_RenderFlush(scene->renderer);
    }
    state.SetItemsProcessed(state.iterations() * kParagraphLength);
}

// What a hand-written renderer does: the glyphs already placed, one copy each.
void drawPrerenderedGlyphsWithRawSdl(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_RenderClear(scene->renderer);
        for (const Sprite& sprite : scene->sprites)
            SDL_RenderCopyF(scene->renderer, sprite.texture, nullptr, &sprite.destination);
        SDL_RenderFlush(scene->renderer);
    }
    state.SetItemsProcessed(state.iterations() * kParagraphLength);
}

} // namespace

// Repeated and interleaved, so that a busy machine slows both sides alike.
constexpr int kRepetitions = 9;
BENCHMARK(layOutAndDrawWithKTrueText)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(drawPrerenderedGlyphsWithRawSdl)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

int main(int argc, char** argv)
{
    const int status = benchsupport::runAndPrintRatio(
        argc, argv, setUpScene, "cannot set up the window, the font and its glyphs", "layOutAndDrawWithKTrueText",
        "drawPrerenderedGlyphsWithRawSdl", "KTrueText / raw SDL");
    if (status != 0)
        return status;
    for (const auto& [code, texture] : scene->glyphTextures)
        SDL_DestroyTexture(texture);
    scene->font.reset();
    scene->window.reset();
    delete scene;
    return 0;
}
