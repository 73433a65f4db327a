#include "entityemitterwindow.h"

#include "editorlook.h"

namespace {

constexpr const char* LABELS[] = {"MinSizeMult:",   "MaxSizeMult:",   "EmitWidth:",
                                  "EmitHeight:",    "RedRange:",      "GreenRange:",
                                  "BlueRange:",     "OpacityRange:",  "InitialAngularVelRange:",
                                  "EmitMinPeriod:", "EmitMaxPeriod:", "PriorityRange:",
                                  "MaxEntities:"};
constexpr int FIRST_LABEL_Y = 40;
constexpr int FIELD_BELOW = 20;
constexpr int WIDTH = 430;

constexpr editorlook::RowLayout FULL{50, 800};
constexpr editorlook::RowLayout COMPACT{36, 560};

const editorlook::RowLayout& layout()
{
    return editorlook::rowLayoutFor(FULL, COMPACT);
}

// The size multipliers must be above 0; the sizes, ranges, periods and the count below them
// must not be negative.
constexpr int POSITIVE_ROWS = 2;

// Label k at 40 + step k, its field 20 below, in the order of EntityEmitter::fields().
std::vector<RecordRow> rows()
{
    std::vector<RecordRow> made;
    for (int k = 0; k < static_cast<int>(std::size(LABELS)); ++k)
        made.push_back({LABELS[k],
                        FIRST_LABEL_Y + layout().step * k,
                        FIRST_LABEL_Y + layout().step * k + FIELD_BELOW,
                        {},
                        k < POSITIVE_ROWS ? fieldvalues::ABOVE_MINIMUM : fieldvalues::NOT_NEGATIVE});
    return made;
}

} // namespace

EntityEmitterWindow::EntityEmitterWindow()
    : RecordWindow("Entity Emitter", "entityemitter", WIDTH, layout().height, rows())
{
}
