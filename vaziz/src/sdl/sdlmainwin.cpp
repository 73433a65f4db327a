/*
 * Program entry: hands the game's callbacks and arguments to the main loop.
 */
#include "KGameEntry.h"
#include "KMainLoop.h"

int main(int argc, const char** argv)
{
    const KGameEntry game{vazizInit, vazizUpdate, vazizDraw, vazizFinish};
    return KMainLoop::runProcess(argc, argv, game);
}
