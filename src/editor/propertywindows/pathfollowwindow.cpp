#include "pathfollowwindow.h"

namespace {

// clang-format off
// After the controller rows, in the order of ContVarPathFollow::fields().
const std::vector<RecordRow> OWN_ROWS = {
    {"Path:",      280, 300, {}},
    {"Loop",       330, 330, {}},
    {"",           360, 360, {"FOLLOW_EXACT", "FOLLOW_CLOSE", "FOLLOW_WIDE"}},
    {"Aim Ahead:", 460, 480, {}, fieldvalues::NOT_NEGATIVE},
};
// clang-format on

} // namespace

PathFollowWindow::PathFollowWindow()
    : RecordWindow("Path Follow", "pathfollow", 430, 640, controllerRows(OWN_ROWS))
{
}
