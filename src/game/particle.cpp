#include "particle.h"

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozetimer.h"
#include "multilevel.h"
#include "particleengine.h"
#include "spritetoscreen.h"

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
    if (age > life) {
        done = true;
        return;
    }
    x += vx * step;
    y += vy * step;
    rotation += rotationSpeed * step;
    if (rotation > 180.0f) {
        rotation -= 360.0f;
    } else if (rotation < -180.0f) {
        rotation += 360.0f;
    }
    alpha = 1.0f - age / life;
    size += sizeSpeed * step;
}

void Particle::draw(const SpriteToScreen* transform) const
{
    if (image == nullptr) {
        return;
    }
    if (additive) {
        image->setAdditiveBlending();
    } else {
        image->setNormalBlending();
    }
    image->setCell(cell);
    image->setBlitColour(colour.r, colour.g, colour.b, colour.a);
    double screenX = x;
    double screenY = y;
    double width = size;
    if (transform != nullptr) {
        screenX = transform->spriteToScreenX(x);
        screenY = transform->spriteToScreenY(y);
        width = transform->spriteToScreenWidth(size);
    }
    const int cellWidth = image->getCellWidth();
    if (cellWidth > 0) {
        image->blitAlphaFxFCenter(static_cast<float>(screenX), static_cast<float>(screenY),
                                  rotation, static_cast<float>(width / cellWidth), alpha, false,
                                  false);
    }
    if (additive) {
        image->setNormalBlending();
    }
}

void Particle::convertOldToCurrentLevel(const MultiLevel& multiLevel)
{
    const DOZE::Vector2d pos = multiLevel.oldToCurrentLevelPoint(DOZE::Vector2d(x, y));
    x = pos.x;
    y = pos.y;
    size = static_cast<float>(multiLevel.oldToCurrentLevelDistance(size));
    vx = multiLevel.oldToCurrentLevelDistance(vx);
    vy = multiLevel.oldToCurrentLevelDistance(vy);
}
