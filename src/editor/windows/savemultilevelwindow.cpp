#include "savemultilevelwindow.h"

namespace {

const LevelFileWindow::Layout LAYOUT = {
    "Save Multi Level As", "savemultilevel", 150, 40, false, "Save"};

} // namespace

SaveMultiLevelWindow::SaveMultiLevelWindow() : SaveLevelWindow(LAYOUT, Files::MULTILEVELS) {}

SaveMultiLevelWindow::~SaveMultiLevelWindow() = default;
