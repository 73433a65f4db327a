#include "movedirectionwindow.h"

namespace {

// clang-format off
// After the controller rows, in the order of ContVarMoveDirection::fields().
const std::vector<RecordRow> OWN_ROWS = {
    {"Direction:",                    290, 310, {}},
    {"Direction Variation:",          350, 370, {}, fieldvalues::NOT_NEGATIVE},
    {"change direction min period:",  410, 430, {}},
    {"change direction max period:",  470, 490, {}},
};
// clang-format on

} // namespace

MoveDirectionWindow::MoveDirectionWindow()
    : RecordWindow("Move Direction", "movedirection", 430, 600, controllerRows(OWN_ROWS))
{
}
