/*
 * Reuses the level loader with the LOAD_MULTILEVEL kind.
 */
#include "loadmultilevelwindow.h"

LoadMultiLevelWindow::LoadMultiLevelWindow() : LoadLevelWindow(LOAD_MULTILEVEL) {}

LoadMultiLevelWindow::~LoadMultiLevelWindow() = default;
