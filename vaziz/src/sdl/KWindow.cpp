/*
 * Base window defaults: setting the scale is ignored, and getting it returns 1.
 */
#include "KWindow.h"

KWindow::~KWindow() = default;

void KWindow::setWindowToActualScale(float) {}

float KWindow::getWindowToActualScale()
{
    return 1.0f;
}
