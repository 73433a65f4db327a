/*
 * Times a damage flash and maps the time since the hit and the damage size to an alpha. draw then
 * blits a tinted quad over the whole rectangle with that alpha.
 */
#include "injureoverlay.h"

#include <algorithm>

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozetimer.h"

namespace {

constexpr double RAMP_END = 0.06;
constexpr double HOLD_END = 0.12;
constexpr double BASE_FADE = 0.2;

} // namespace

void InjureOverlay::takeDamage(double amount)
{
    timeSinceDamage = 0.0;
    damage = amount;
}

void InjureOverlay::update() { timeSinceDamage += DOZE::Timer::dt; }

double InjureOverlay::getAlpha() const
{
    // Damage is mapped onto 0..1. For example, 0.055 gives d = 0.5, so strength is 1.0 and the
    // fade lasts 0.3 s.
    const double d = std::clamp((damage - 0.01) / 0.09, 0.0, 1.0);
    const double strength = d + 0.5;
    const double fade = BASE_FADE + 0.2 * d;
    const double t = timeSinceDamage;
    double a = 0.0;
    if (t < RAMP_END) {
        a = t / RAMP_END;
    } else if (t < HOLD_END) {
        a = 1.0;
    } else if (t < HOLD_END + fade) {
        a = 1.0 - (t - HOLD_END) / fade;
    }
    return strength * a;
}

void InjureOverlay::draw(int left, int top, int right, int bottom) const
{
    const double alpha = getAlpha();
    if (alpha <= 0.0) {
        return;
    }
    const DOZE::ImageMapCellPair* const pair = DOZE::ImageMaps::instance()->getPair("injureclear");
    if (!pair || !pair->imageMap) {
        return;
    }
    pair->setCell();
    DOZE::ImageMap* const map = pair->imageMap;
    map->setBlitColour(0.7f, 0.1f, 0.3f, static_cast<float>(alpha));
    const float l = static_cast<float>(left);
    const float t = static_cast<float>(top);
    const float r = static_cast<float>(right);
    const float b = static_cast<float>(bottom);
    map->blitAlphaQuad(l, t, r, t, r, b, l, b);
    // Resets the colour so later blits through the same map are not tinted.
    map->setBlitColourWhite();
}
