/*
 * Moves and draws one pooled particle. update moves, turns, grows and fades it by the frame step,
 * and marks it done once its age passes its lifetime. draw and drawBatch blit its image cell
 * centred on its position. The batched path shares one static sprite batch among all particles, so
 * flushBatch must follow the last drawBatch of a frame.
 */
#include "particle.h"

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozespritebatch.h"
#include "dozetimer.h"
#include "multilevel.h"
#include "particleengine.h"
#include "spritetoscreen.h"

DOZE::SpriteBatch Particle::lpBatch;
bool Particle::lastWasAdditive = false;

Particle::Particle(ParticleEngine* ownerEngine) : engine(ownerEngine) { init(); }

void Particle::init()
{
    image = nullptr;
    cell = -1;
    colour = DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f);
    alpha = 1.0f;
    size = 1.0f;
    sizeSpeed = 0.0f;
    rotation = 1.0f;
    rotationSpeed = 0.0f;
    age = 0.0f;
    life = 0.0f;
    additive = false;
    done = false;
}

void Particle::setParticleType(int type)
{
    const DOZE::ImageMapCellPair* pair = engine != nullptr ? engine->getTypePicture(type) : nullptr;
    image = pair != nullptr ? pair->imageMap : nullptr;
    cell = pair != nullptr ? pair->cell : -1;
}

void Particle::update()
{
    const float step = static_cast<float>(DOZE::Timer::dt);
    age += step;
    // The check comes before the fade, so a lifetime of 0 is done at the first step with a
    // positive time step.
    if (age > life) {
        done = true;
        return;
    }
    x += vx * step;
    y += vy * step;
    rotation += rotationSpeed * step;
    // One wrap keeps the angle between -180 and 180 when a step turns less than a full circle: 170
    // plus 20 gives 190, which becomes -170.
    if (rotation > 180.0f) {
        rotation -= 360.0f;
    } else if (rotation < -180.0f) {
        rotation += 360.0f;
    }
    // Linear fade: with a life of 2 s, alpha at age 0.5 is 0.75.
    alpha = 1.0f - age / life;
    size += sizeSpeed * step;
}

void Particle::draw(const SpriteToScreen* transform) const
{
    if (image == nullptr) {
        return;
    }
    if (additive) {
        // Blending is set on the shared image for each particle. After an additive blit it is set
        // back to normal, so that later blits of the image are not additive.
        image->setAdditiveBlending();
    } else {
        image->setNormalBlending();
    }
    image->setCell(cell);
    image->setBlitColour(colour.r, colour.g, colour.b, colour.a);
    double screenX = 0.0;
    double screenY = 0.0;
    double width = 0.0;
    toScreen(transform, screenX, screenY, width);
    const int cellWidth = image->getCellWidth();
    // The scale is drawn width over cell width: 30 units over a 15 pixel cell gives 2. A cell
    // width of 0 skips the blit.
    if (cellWidth > 0) {
        image->blitAlphaFxFCenter(static_cast<float>(screenX), static_cast<float>(screenY),
                                  rotation, static_cast<float>(width / cellWidth), alpha, false,
                                  false);
    }
    if (additive) {
        image->setNormalBlending();
    }
}

void Particle::toScreen(const SpriteToScreen* transform, double& screenX, double& screenY,
                        double& width) const
{
    screenX = x;
    screenY = y;
    width = size;
    if (transform != nullptr) {
        screenX = transform->spriteToScreenX(x);
        screenY = transform->spriteToScreenY(y);
        width = transform->spriteToScreenWidth(size);
    }
}

void Particle::drawBatch(const SpriteToScreen* transform) const
{
    if (image == nullptr) {
        return;
    }
    // The batch is re-targeted only when the image or the blending differs from the particle
    // batched last.
    if (image != lpBatch.getImage() || additive != lastWasAdditive) {
        lpBatch.use(image, additive);
        lastWasAdditive = additive;
    }
    image->setCell(cell);
    const int cellWidth = image->getCellWidth();
    if (cellWidth <= 0 || alpha <= 0.0f) {
        return;
    }
    double screenX = 0.0;
    double screenY = 0.0;
    double width = 0.0;
    toScreen(transform, screenX, screenY, width);
    // The fade is folded into the colour's alpha: a colour alpha of 0.5 at a fade of 0.4 gives
    // 0.2.
    lpBatch.addCentred(cell, static_cast<float>(screenX), static_cast<float>(screenY), rotation,
                       static_cast<float>(width / cellWidth),
                       DOZE::Colour(colour.r, colour.g, colour.b, colour.a * alpha));
}

void Particle::flushBatch() { lpBatch.flush(); }

void Particle::convertOldToCurrentLevel(const MultiLevel& multiLevel)
{
    const DOZE::Vector2d pos = multiLevel.oldToCurrentLevelPoint(DOZE::Vector2d(x, y));
    x = pos.x;
    y = pos.y;
    // Size and velocity are distances, so they use the distance conversion, while the position
    // uses the point conversion.
    size = static_cast<float>(multiLevel.oldToCurrentLevelDistance(size));
    vx = multiLevel.oldToCurrentLevelDistance(vx);
    vy = multiLevel.oldToCurrentLevelDistance(vy);
}
