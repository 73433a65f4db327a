#include "cheats.h"

Cheats* Cheats::pinstance = nullptr;

namespace {

constexpr int NUM_FRAME_MODES = 3;

} // namespace

Cheats* Cheats::instance()
{
    if (pinstance == nullptr)
        pinstance = new Cheats();
    return pinstance;
}

void Cheats::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

void Cheats::cycleSafeAreaFrameMode()
{
    safeAreaFrameMode = (safeAreaFrameMode + 1) % NUM_FRAME_MODES;
}
