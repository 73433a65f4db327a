#include "iosgamecontroller.h"

IOSGameController* IOSGameController::pinstance = nullptr;

IOSGameController* IOSGameController::instance()
{
    if (!pinstance)
        pinstance = new IOSGameController();
    return pinstance;
}

void IOSGameController::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}
