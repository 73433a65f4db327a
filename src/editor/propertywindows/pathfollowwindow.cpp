#include "pathfollowwindow.h"

namespace {

// clang-format off
// In the order of ContVarPathFollow::fields().
const std::vector<RecordRow> ROWS = {
    {"Priority:",        40,  60,  {}},
    {"First Priority:",  90,  110, {}},
    {"First Controller", 140, 140, {}},
    {"MaxSpeed:",        180, 200, {}},
    {"Accel:",           230, 250, {}},
    {"Path:",            280, 300, {}},
    {"Loop",             330, 330, {}},
    {"",                 360, 360, {"FOLLOW_EXACT", "FOLLOW_CLOSE", "FOLLOW_WIDE"}},
    {"Aim Ahead:",       460, 480, {}},
};
// clang-format on

} // namespace

PathFollowWindow::PathFollowWindow() : RecordWindow("Path Follow", "pathfollow", 430, 640, ROWS) {}
