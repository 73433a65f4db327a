#ifndef DOZE_MUSICSERVICE_H
#define DOZE_MUSICSERVICE_H

namespace DOZE {

// The menu's intro loop and the music system, advanced once per manager update (in this
// order). Installed through Service<MusicService>; the Null is silent.
class MusicService {
public:
    class Null;
    virtual ~MusicService() = default;

    virtual void updateIntroLoop(double dt) = 0;
    virtual void updateMusicSystem(double dt) = 0;
};

class MusicService::Null : public MusicService {
public:
    void updateIntroLoop(double) override {}
    void updateMusicSystem(double) override {}
};

} // namespace DOZE

#endif
