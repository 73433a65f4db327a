#ifndef DOZE_CHEATSERVICE_H
#define DOZE_CHEATSERVICE_H

namespace DOZE {

// The cheats: advanced once per manager update, and the safe-area frame they may ask the
// manager to draw. Installed through Service<CheatService>; the Null has no cheats.
class CheatService {
public:
    class Null;
    virtual ~CheatService() = default;

    virtual void updateCheats() = 0;
    // 0 no frame, 1 translucent, 2 opaque.
    virtual int getSafeAreaFrameMode() const = 0;
};

class CheatService::Null : public CheatService {
public:
    void updateCheats() override {}
    int getSafeAreaFrameMode() const override { return 0; }
};

} // namespace DOZE

#endif
