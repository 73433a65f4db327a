#include "cheats.h"

#include "dozesingleton.h"

namespace {

constexpr int NUM_FRAME_MODES = 3;

} // namespace

DOZE_DEFINE_SINGLETON(Cheats)

void Cheats::cycleSafeAreaFrameMode()
{
    safeAreaFrameMode = (safeAreaFrameMode + 1) % NUM_FRAME_MODES;
}
