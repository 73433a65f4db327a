// The contact sheet: every creature of the registry at its natural size with its name, in
// name order, for a look over the whole cast at once. Written beside the assets folder.
#include "assetwriter.h"
#include "canvas.h"
#include "canvastext.h"
#include "demomanifest.h"
#include "familylook.h"
#include "generators.h"
#include "palette.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr int COLUMNS = 12;
constexpr int PADDING = 8;
constexpr int LABEL_HEIGHT = 12;

} // namespace

bool generateContactSheet(const AssetWriter& writer)
{
    const DemoManifest& manifest = DemoManifest::instance();
    const FamilyLooks looks = FamilyLooks::ofManifest(manifest);
    std::vector<const DemoManifest::Creature*> creatures;
    for (const DemoManifest::Creature& creature : manifest.creatures())
        if (!creature.picture.empty())
            creatures.push_back(&creature);
    int tileWidth = 0, tileHeight = 0;
    for (const DemoManifest::Creature* creature : creatures) {
        const FamilyLook look = looks.of(familyOf(creature->picture));
        tileWidth =
            std::max({tileWidth, look.naturalWidth, canvastext::width(creature->definition)});
        tileHeight = std::max(tileHeight, look.naturalHeight);
    }
    tileWidth += 2 * PADDING;
    tileHeight += LABEL_HEIGHT + 2 * PADDING;
    const int rows = std::max(1, (static_cast<int>(creatures.size()) + COLUMNS - 1) / COLUMNS);
    Canvas sheet(COLUMNS * tileWidth, rows * tileHeight, palette::PAPER);
    for (size_t i = 0; i < creatures.size(); ++i) {
        const int x = static_cast<int>(i % COLUMNS) * tileWidth, y = static_cast<int>(i / COLUMNS) * tileHeight;
        // Creatures shown by a still picture stand without legs, as in the game.
        const PartRole role =
            manifest.names("cell").count(creatures[i]->picture) != 0 ? PartRole::BODY : PartRole::WHOLE;
        sheet.paste(paintCreature(looks.of(familyOf(creatures[i]->picture)), role, 0.0), x + PADDING, y + PADDING);
        canvastext::draw(sheet, x + PADDING, y + tileHeight - PADDING - LABEL_HEIGHT + 2,
                         creatures[i]->definition, palette::INK);
    }
    return writer.writePng("../contactsheet.png", sheet);
}
