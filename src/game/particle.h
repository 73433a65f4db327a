#ifndef PARTICLE_H
#define PARTICLE_H

#include "dozecolour.h"

class MultiLevel;
class ParticleEngine;
class SpriteToScreen;

namespace DOZE {
class ImageMap;
class SpriteBatch;
} // namespace DOZE

// One textured particle of a ParticleEngine's pool: it flies in a straight line, turns,
// grows or shrinks and fades out over its lifetime. Whoever emits it sets the fields
// directly between ParticleEngine::popInactive and pushActive; init resets all but the
// position and the velocity, which every emitter sets.
class Particle {
public:
    explicit Particle(ParticleEngine* engine);

    // Picture, colour, alpha, size, turning, age, lifetime and flags back to their defaults.
    void init();
    // The picture of that type from the engine's table; a type outside the table, or one
    // whose picture is missing, leaves the particle without a picture (it draws nothing).
    void setParticleType(int type);
    // Ages by the game step; once past its lifetime it is done and nothing else changes.
    void update();
    // Centred on its position, through the transform (null: the position is in screen
    // pixels). Nothing without a picture.
    void draw(const SpriteToScreen* transform) const;
    // The same picture through the shared batch: particles of one picture and blending in
    // a row go to the engine in one call. flushBatch draws what is still gathered.
    void drawBatch(const SpriteToScreen* transform) const;
    static void flushBatch();
    // Carries position, velocity and size from the previous stage into the current one.
    void convertOldToCurrentLevel(const MultiLevel& multiLevel);

    bool isDone() const { return done; }
    DOZE::ImageMap* getImage() const { return image; }
    int getCell() const { return cell; }

    double x = 0.0, y = 0.0;    // world units (screen pixels in the manager's pool)
    double vx = 0.0, vy = 0.0;  // units per second
    DOZE::Colour colour;        // blit colour
    float alpha = 1.0f;         // 1 - age / lifetime, from the last update
    float size = 1.0f;          // drawn width, world units
    float sizeSpeed = 0.0f;     // units per second
    float rotation = 1.0f;      // degrees
    float rotationSpeed = 0.0f; // degrees per second
    float age = 0.0f;           // seconds lived
    float life = 0.0f;          // lifetime, seconds
    bool additive = false;      // additive instead of normal blending

    // The batch shared by every particle, and the blending of the particle batched last.
    static DOZE::SpriteBatch lpBatch;
    static bool lastWasAdditive;

private:
    // Screen position and width through the transform (null: as they are).
    void toScreen(const SpriteToScreen* transform, double& screenX, double& screenY,
                  double& width) const;

    ParticleEngine* engine;
    DOZE::ImageMap* image = nullptr;
    int cell = -1;
    bool done = false;
};

#endif
