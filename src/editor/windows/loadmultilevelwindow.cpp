#include "loadmultilevelwindow.h"

namespace {

const LevelFileWindow::Layout LAYOUT = {
    "Load Multi Level", "loadmultilevel", 450, 60, true, "Load"};

} // namespace

LoadMultiLevelWindow::LoadMultiLevelWindow() : LoadLevelWindow(LAYOUT, Files::MULTILEVELS) {}

LoadMultiLevelWindow::~LoadMultiLevelWindow() = default;
