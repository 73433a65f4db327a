#ifndef DOZE_PARTICLESERVICE_H
#define DOZE_PARTICLESERVICE_H

class ParticleEngine;

namespace DOZE {

class Window;

// The manager's particle pool: made with its root window, updated and drawn each frame,
// destroyed in its teardown. The implementation owns the pool. Installed through
// Service<ParticleService>; the Null has no particles.
class ParticleService {
public:
    class Null;
    virtual ~ParticleService() = default;

    virtual void createParticleEngine(Window* root, int count) = 0;
    virtual ParticleEngine* getParticleEngine() const = 0;
    virtual void updateParticleEngine() = 0;
    virtual void drawParticleEngine() = 0;
    virtual void deleteParticleEngine() = 0;
};

class ParticleService::Null : public ParticleService {
public:
    void createParticleEngine(Window*, int) override {}
    ParticleEngine* getParticleEngine() const override { return nullptr; }
    void updateParticleEngine() override {}
    void drawParticleEngine() override {}
    void deleteParticleEngine() override {}
};

} // namespace DOZE

#endif
