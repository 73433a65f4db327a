/*
 * Reads back what a widget or a drawing puts on the engine's renderer, keeping colour and cover
 * for each pixel, and answers questions about single pixels and boxes. of takes the area from
 * pictureArea and passes ofDrawing a callback that draws the window's own picture, with its
 * children held out or, for a push button, through drawPicture. ofDrawing draws that over black
 * and then over white in the back buffer, and works cover and colour out of the two reads.
 * readScreen fills the same store from the whole back buffer instead. Every query reads through
 * argbAt, row by row over area.
 */
#include "drawnpicture.h"

#include "contrastratio.h"
#include "dozecolour.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozewindow.h"
#include "KDrawQueue.h"
#include "KWindowSDL.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// How far a channel may be from the colour looked for (of 255).
constexpr int COLOUR_TOLERANCE = 3;
constexpr int OPAQUE = 255;

// Takes the 8-bit channel at shift from 0xAARRGGBB: 24 is alpha, 16 red, 8 green and 0 blue.
int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFFu); }

// The window's picture without its children (held out of the hierarchy's drawing for the
// while) and without a push button's label.
void drawOwnPicture(DOZE::Window& window, DrawnPicture::Part part)
{
    auto* button = dynamic_cast<DOZE::TextButton*>(&window);
    // A push button asked for its picture alone is drawn through drawPicture, and no children are
    // held out.
    if (button != nullptr && part == DrawnPicture::PICTURE) {
        button->drawPicture();
        return;
    }
    // Children that draw in the normal hierarchy would draw with the window, so they are switched
    // off for its draw and back on after it; those already off stay off.
    std::vector<DOZE::Window*> heldOut;
    for (DOZE::Window* child : window.getChildren())
        if (child->getDrawInNormalHierarchy()) {
            child->setDrawInNormalHierarchy(false);
            heldOut.push_back(child);
        }
    window.draw();
    for (DOZE::Window* child : heldOut)
        child->setDrawInNormalHierarchy(true);
}

SDL_Renderer* engineRenderer()
{
    // Null when the manager's window is not an SDL one; the callers then read no pixels.
    auto* engineWindow = dynamic_cast<KWindowSDL*>(DOZE::Manager::instance()->getWindow());
    return engineWindow != nullptr ? engineWindow->getSDLRenderer() : nullptr;
}

void readPixels(SDL_Renderer* renderer, const SDL_Rect& rect, std::vector<std::uint32_t>& pixels)
{
    // On failure the buffer keeps what it held (zeros for a fresh one), and the error goes to
    // stderr.
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             rect.w * 4) != 0)
        std::fprintf(stderr, "drawnpicture: %s\n", SDL_GetError());
}

} // namespace

ScreenBox DrawnPicture::pictureArea(const DOZE::Window& window)
{
    const ScreenBox screen{0, 0, DOZE::Manager::currentScreenWidth(),
                           DOZE::Manager::currentScreenHeight()};
    const ScreenBox box = ScreenBox::of(window);
    // A window with an empty box is read over the whole screen; otherwise its box is cut to the
    // screen.
    return box.empty() ? screen : box.intersection(screen);
}

DrawnPicture DrawnPicture::of(DOZE::Window& window, Part part)
{
    return ofDrawing(pictureArea(window), [&] { drawOwnPicture(window, part); });
}

DrawnPicture DrawnPicture::ofDrawing(const ScreenBox& area, const std::function<void()>& draw)
{
    DrawnPicture picture;
    picture.area = area;
    SDL_Renderer* renderer = engineRenderer();
    if (picture.area.empty() || renderer == nullptr)
        return picture;
    // Drawn twice in the back buffer, which holds no alpha of its own: over black, each pixel
    // is its colour times its cover; over white, the cover shows in how much white is left.
    const SDL_Rect rect{picture.area.left, picture.area.top, picture.area.width(),
                        picture.area.height()};
    const std::size_t count = static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h);
    std::vector<std::uint32_t> overBlack(count), overWhite(count);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    // Ground 0 is the black pass and ground 255 the white one.
    for (auto [ground, pixels] : {std::pair{0, &overBlack}, std::pair{OPAQUE, &overWhite}}) {
        // Clipping is off while the area is filled and drawn, so nothing of it is cut away; the
        // caller's clip comes back after both passes.
        SDL_RenderSetClipRect(renderer, nullptr);
        // With no blending the fill replaces the last frame's pixels instead of mixing with them.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(ground), static_cast<Uint8>(ground),
                               static_cast<Uint8>(ground), OPAQUE);
        SDL_RenderFillRect(renderer, &rect);
        draw();
        // Batched and queued draws must reach the renderer before the read, or it would miss them.
        DOZE::Manager::endBatchDraws();
        KDrawQueue::flush();
        readPixels(renderer, rect, *pixels);
    }
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    picture.argb.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Cover comes from green alone: overWhite exceeds overBlack by 255 less the cover. Pure
        // red at half cover reads green 0 over black and 127 over white, so cover is 255 - 127 =
        // 128.
        const int cover =
            std::clamp(OPAQUE - (channel(overWhite[i], 8) - channel(overBlack[i], 8)), 0, OPAQUE);
        std::uint32_t argb = static_cast<std::uint32_t>(cover) << 24;
        for (int shift : {16, 8, 0}) {
            // Over black a channel is colour times cover / 255, so that factor is divided back
            // out: red 128 at cover 128 gives 128 * 255 / 128 = 255. A pixel with no cover is 0 in
            // every channel.
            const int value =
                cover == 0 ? 0 : std::min(OPAQUE, channel(overBlack[i], shift) * OPAQUE / cover);
            argb |= static_cast<std::uint32_t>(value) << shift;
        }
        picture.argb[i] = argb;
    }
    return picture;
}

void DrawnPicture::readScreen()
{
    area = {0, 0, DOZE::Manager::currentScreenWidth(), DOZE::Manager::currentScreenHeight()};
    SDL_Renderer* renderer = engineRenderer();
    if (area.empty() || renderer == nullptr) {
        argb.clear();
        return;
    }
    // Queued draws are flushed so that the read sees them; the back buffer holds no alpha, so each
    // pixel is then made opaque.
    KDrawQueue::flush();
    const SDL_Rect rect{0, 0, area.width(), area.height()};
    argb.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    readPixels(renderer, rect, argb);
    for (std::uint32_t& pixel : argb)
        pixel |= 0xFF000000u;
}

std::uint32_t DrawnPicture::argbAt(int x, int y) const
{
    // Outside area the pixel is 0, fully clear, so drawnAt and colouredAt are false there.
    if (x < area.left || x >= area.right || y < area.top || y >= area.bottom)
        return 0;
    return argb[static_cast<std::size_t>(y - area.top) * static_cast<std::size_t>(area.width()) +
                static_cast<std::size_t>(x - area.left)];
}

// An alpha of at least DRAWN_ALPHA (24 of 255) counts as drawn.
bool DrawnPicture::drawnAt(int x, int y) const { return channel(argbAt(x, y), 24) >= DRAWN_ALPHA; }

bool DrawnPicture::inkAt(int x, int y, const DrawnPicture* under) const
{
    return drawnAt(x, y) && (under == nullptr || under->argbAt(x, y) != argbAt(x, y));
}

double DrawnPicture::luminanceAt(int x, int y) const
{
    const std::uint32_t pixel = argbAt(x, y);
    const auto share = [&](int shift) {
        return channel(pixel, shift) / static_cast<double>(OPAQUE);
    };
    return contrastratio::luminance(share(16), share(8), share(0));
}

bool DrawnPicture::drawnAnywhereIn(const ScreenBox& region) const
{
    const ScreenBox part = region.intersection(area);
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            if (drawnAt(x, y))
                return true;
    return false;
}

bool DrawnPicture::drawnAllOver(const ScreenBox& region) const
{
    // Not cut to area: a pixel of region outside it reads clear, which makes the answer false; an
    // empty region gives true.
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
            if (!drawnAt(x, y))
                return false;
    return true;
}

bool DrawnPicture::colouredAt(int x, int y, const DOZE::Colour& colour) const
{
    const std::uint32_t pixel = argbAt(x, y);
    // A wanted 0.5 rounds to 128, so readings from 125 to 131 pass.
    const auto near = [&](int shift, float wanted) {
        return std::abs(channel(pixel, shift) - static_cast<int>(std::lround(wanted * OPAQUE))) <=
               COLOUR_TOLERANCE;
    };
    return channel(pixel, 24) == OPAQUE && near(16, colour.r) && near(8, colour.g) &&
           near(0, colour.b);
}

ScreenBox DrawnPicture::inkIn(const ScreenBox& region, const DrawnPicture* under) const
{
    const ScreenBox part = region.intersection(area);
    // The box starts inside out, with each bound at the far side, so the first ink pixel sets all
    // four; with no ink it stays empty and the default box is returned.
    ScreenBox ink{part.right, part.bottom, part.left, part.top};
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            if (inkAt(x, y, under)) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink.empty() ? ScreenBox{} : ink;
}
