#include "entityemitterwindow.h"

namespace {

constexpr const char* LABELS[] = {"MinSizeMult:",   "MaxSizeMult:",   "EmitWidth:",
                                  "EmitHeight:",    "RedRange:",      "GreenRange:",
                                  "BlueRange:",     "OpacityRange:",  "InitialAngularVelRange:",
                                  "EmitMinPeriod:", "EmitMaxPeriod:", "PriorityRange:",
                                  "MaxEntities:"};
constexpr int FIRST_LABEL_Y = 40;
constexpr int ROW_STEP = 50;
constexpr int FIELD_BELOW = 20;

// The size multipliers must be above 0.
constexpr int POSITIVE_ROWS = 2;

// Label k at 40 + 50k, its field 20 below, in the order of EntityEmitter::fields().
std::vector<RecordRow> rows()
{
    std::vector<RecordRow> made;
    for (int k = 0; k < static_cast<int>(std::size(LABELS)); ++k)
        made.push_back({LABELS[k],
                        FIRST_LABEL_Y + ROW_STEP * k,
                        FIRST_LABEL_Y + ROW_STEP * k + FIELD_BELOW,
                        {},
                        k < POSITIVE_ROWS});
    return made;
}

} // namespace

EntityEmitterWindow::EntityEmitterWindow()
    : RecordWindow("Entity Emitter", "entityemitter", 430, 800, rows())
{
}
