// Lays out and draws a 2,000-character paragraph with KTrueText, and does the same work with
// FreeType and raw SDL: the layout from FreeType's advances and kerning, the glyphs drawn from
// one atlas in one geometry call (on the software renderer the upright glyphs copied, as the
// engine copies them). Prints the ratio of the two. The face has no kerning pairs, as
// KTrueText does not kern: both sides then draw the same picture.
#include "KImage.h"
#include "KTrueText.h"
#include "benchsupport.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr long LEFT = 10;
constexpr long RIGHT = 790;
constexpr long TOP = 10;
constexpr long FONT_HEIGHT = 16;
constexpr size_t PARAGRAPH_LENGTH = 2000;
const char* const FONT_FILE = "assets/fonts/DejaVuSansMono.ttf";

// What the raw side knows of a character: FreeType's advance and index, and its box on the atlas.
struct RawGlyph {
    FT_UInt index = 0;
    float advance = 0;
    float left = 0, top = 0, width = 0, height = 0; // on the atlas
    float xOffset = 0, yOffset = 0;                 // from the pen and the line top
};

struct Scene {
    std::unique_ptr<KWindow> window;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<KTrueText> font;
    std::string paragraph;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    SDL_Texture* atlas = nullptr;
    float atlasWidth = 0, atlasHeight = 0;
    float lineHeight = 0;
    std::unordered_map<unsigned char, RawGlyph> glyphs;
    std::vector<SDL_Vertex> vertices;
};

Scene* scene = nullptr;

std::string makeParagraph()
{
    static const char* const WORDS[] = {"grey", "goo",     "eats",  "whatever", "is",    "smaller",
                                        "than", "itself,", "grows", "by",       "the",   "area",
                                        "of",   "its",     "meal",  "and",      "moves", "on."};
    std::string text;
    for (size_t i = 0; text.size() < PARAGRAPH_LENGTH; ++i) {
        text += WORDS[i % (sizeof(WORDS) / sizeof(WORDS[0]))];
        text += ' ';
    }
    text.resize(PARAGRAPH_LENGTH);
    return text;
}

std::string dataPath(const char* name)
{
    char* base = SDL_GetBasePath();
    const std::string path = std::string(base ? base : "") + name;
    SDL_free(base);
    return path;
}

// The atlas: the font's own saved page as one texture.
bool makeAtlas(const std::string& pagePath)
{
    std::ifstream in(pagePath, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KImage page;
    if (!page.decodeImage(K_IMAGE_FORMAT_PNG, bytes.data(), static_cast<unsigned long>(bytes.size())))
        return false;
    const int width = static_cast<int>(page.getImageWidth());
    const int height = static_cast<int>(page.getImageHeight());
    scene->atlas = SDL_CreateTexture(scene->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width,
                                     height);
    if (!scene->atlas || SDL_UpdateTexture(scene->atlas, nullptr, page.getPixels(), width * 4) != 0)
        return false;
    SDL_SetTextureBlendMode(scene->atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scene->atlas, SDL_ScaleModeLinear);
    scene->atlasWidth = static_cast<float>(width);
    scene->atlasHeight = static_cast<float>(height);
    return true;
}

// FreeType's advance of every character of the paragraph at the font's size, and its box on
// the atlas.
bool measureGlyphs()
{
    if (FT_Init_FreeType(&scene->library) != 0 ||
        FT_New_Face(scene->library, dataPath(FONT_FILE).c_str(), 0, &scene->face) != 0 ||
        FT_Set_Pixel_Sizes(scene->face, 0, FONT_HEIGHT) != 0)
        return false;
    KTrueText& font = *scene->font;
    for (const char c : scene->paragraph) {
        const unsigned char code = static_cast<unsigned char>(c);
        if (scene->glyphs.count(code))
            continue;
        if (FT_Load_Char(scene->face, code, FT_LOAD_TARGET_LIGHT) != 0)
            return false;
        const KTrueText::GlyphRecord& record = font.getGlyphs()[font.getCharTableIndex(code)];
        RawGlyph glyph;
        glyph.index = FT_Get_Char_Index(scene->face, code);
        glyph.advance = static_cast<float>(scene->face->glyph->advance.x >> 6);
        glyph.left = record.left;
        glyph.top = record.top;
        glyph.width = record.right - record.left + 1;
        glyph.height = record.bottom - record.top + 1;
        glyph.xOffset = record.xOffset;
        glyph.yOffset = record.yOffset;
        scene->glyphs[code] = glyph;
    }
    scene->lineHeight = static_cast<float>(font.getHeightPix());
    return true;
}

// The pen move from one glyph to the next: the advance plus the pair's kerning.
float penMove(const RawGlyph& glyph, const RawGlyph* next)
{
    float move = glyph.advance;
    if (next) {
        FT_Vector kerning{};
        FT_Get_Kerning(scene->face, glyph.index, next->index, FT_KERNING_DEFAULT, &kerning);
        move += static_cast<float>(kerning.x >> 6);
    }
    return move;
}

void addQuad(const RawGlyph& glyph, float x, float y)
{
    const float u[2] = {glyph.left / scene->atlasWidth, (glyph.left + glyph.width) / scene->atlasWidth};
    const float v[2] = {glyph.top / scene->atlasHeight,
                        (glyph.top + glyph.height) / scene->atlasHeight};
    for (int k = 0; k < 4; ++k) {
        SDL_Vertex vertex;
        vertex.position = {x + (k & 1) * glyph.width, y + (k >> 1) * glyph.height};
        vertex.color = {255, 255, 255, 255};
        vertex.tex_coord = {u[k & 1], v[k >> 1]};
        scene->vertices.push_back(vertex);
    }
}

bool setUpScene()
{
    scene = new Scene;
    if (!benchsupport::openWindow(scene->window, scene->renderer, WIDTH, HEIGHT, "text layout"))
        return false;
    scene->paragraph = makeParagraph();
    scene->font = std::make_unique<KTrueText>(dataPath(FONT_FILE).c_str());
    scene->font->setHeightPix(FONT_HEIGHT);
    const std::string pagePath = dataPath("engine_text_layout_page.png");
    const bool rendered = scene->font->render(pagePath.c_str(), K_IMAGE_FORMAT_PNG) && scene->font->getPageCount() == 1
        && makeAtlas(pagePath);
    std::remove(pagePath.c_str());
    return rendered && measureGlyphs();
}

void layOutAndDrawWithKTrueText()
{
    scene->font->drawMultiline(scene->paragraph.c_str(), LEFT, RIGHT, TOP, K_ALIGN_LEFT);
}

// What a hand-written renderer does: lines broken at blanks by the width of the words, each
// glyph a quad from the atlas, all in one geometry call.
void layOutAndDrawWithRawSdl()
{
    scene->vertices.clear();
    const std::string& text = scene->paragraph;
    float x = LEFT;
    float y = TOP;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        end = end == std::string::npos ? text.size() : end;
        // The word's width, without the blank after it.
        float wordWidth = 0;
        for (size_t i = start; i < end; ++i) {
            const RawGlyph& glyph = scene->glyphs[static_cast<unsigned char>(text[i])];
            wordWidth += i + 1 < end ? penMove(glyph, &scene->glyphs[static_cast<unsigned char>(text[i + 1])]) : glyph.advance;
        }
        if (x + wordWidth > RIGHT) {
            x = LEFT;
            y += scene->lineHeight;
        }
        for (size_t i = start; i <= end && i < text.size(); ++i) {
            const RawGlyph& glyph = scene->glyphs[static_cast<unsigned char>(text[i])];
            addQuad(glyph, std::floor(x + 0.5f) + glyph.xOffset, y + glyph.yOffset);
            const RawGlyph* next = i + 1 < text.size() ? &scene->glyphs[static_cast<unsigned char>(text[i + 1])] : nullptr;
            x += penMove(glyph, next);
        }
        start = end + 1;
    }
    benchsupport::drawQuads(scene->renderer, scene->atlas, scene->vertices);
}

} // namespace

int main(int argc, char** argv)
{
    const benchsupport::Comparison comparison{"KTrueText / raw SDL",
                                              setUpScene,
                                              "cannot set up the window, the font and its atlas",
                                              layOutAndDrawWithKTrueText,
                                              layOutAndDrawWithRawSdl,
                                              static_cast<long>(PARAGRAPH_LENGTH)};
    const int status = benchsupport::runComparison(argc, argv, comparison);
    if (status != 0)
        return status;
    SDL_DestroyTexture(scene->atlas);
    FT_Done_Face(scene->face);
    FT_Done_FreeType(scene->library);
    scene->font.reset();
    scene->window.reset();
    delete scene;
    return 0;
}
