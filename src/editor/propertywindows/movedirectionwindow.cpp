#include "movedirectionwindow.h"

namespace {

// clang-format off
// In the order of ContVarMoveDirection::fields().
const std::vector<RecordRow> ROWS = {
    {"Priority:",                     40,  60,  {}},
    {"First Priority:",               90,  110, {}},
    {"First Controller",              140, 140, {}},
    {"MaxSpeed:",                     180, 200, {}},
    {"Accel:",                        230, 250, {}},
    {"Direction:",                    290, 310, {}},
    {"Direction Variation:",          350, 370, {}},
    {"change direction min period:",  410, 430, {}},
    {"change direction max period:",  470, 490, {}},
};
// clang-format on

} // namespace

MoveDirectionWindow::MoveDirectionWindow()
    : RecordWindow("Move Direction", "movedirection", 430, 600, ROWS)
{
}
