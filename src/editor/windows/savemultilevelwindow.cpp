/*
 * The save dialog with the SAVE_MULTILEVEL kind, so it saves the multilevel's files.
 */
#include "savemultilevelwindow.h"

SaveMultiLevelWindow::SaveMultiLevelWindow() : SaveLevelWindow(SAVE_MULTILEVEL) {}

SaveMultiLevelWindow::~SaveMultiLevelWindow() = default;
