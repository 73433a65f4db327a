// The contact sheet: every creature of the registry at its natural size with its name, in
// name order, for a look over the whole cast at once. Written beside the assets folder.
#include "assetwriter.h"
#include "canvas.h"
#include "demomanifest.h"
#include "familylook.h"
#include "generators.h"
#include "palette.h"

#include <algorithm>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace
{

constexpr int COLUMNS = 12;
constexpr int PADDING = 8;
constexpr int LABEL_HEIGHT = 12;
// Each quad of the font is four vertices of 16 bytes.
constexpr int VERTEX_BYTES = 16;

void drawLabel(Canvas& canvas, int x, int y, const std::string& text)
{
    std::vector<char> buffer(text.size() * 300 * VERTEX_BYTES);
    std::string copy = text;
    unsigned char colour[4] = {0, 0, 0, 255};
    const int quads = stb_easy_font_print(static_cast<float>(x), static_cast<float>(y), copy.data(), colour,
                                          buffer.data(), static_cast<int>(buffer.size()));
    for (int q = 0; q < quads; ++q) {
        const float* first = reinterpret_cast<const float*>(buffer.data() + q * 4 * VERTEX_BYTES);
        const float* third = reinterpret_cast<const float*>(buffer.data() + (q * 4 + 2) * VERTEX_BYTES);
        canvas.fillRect(static_cast<int>(first[0]), static_cast<int>(first[1]),
                        static_cast<int>(third[0] - first[0]), static_cast<int>(third[1] - first[1]),
                        palette::INK);
    }
}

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
        tileWidth = std::max({tileWidth, look.naturalWidth,
                              stb_easy_font_width(const_cast<char*>(creature->definition.c_str()))});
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
        drawLabel(sheet, x + PADDING, y + tileHeight - PADDING - LABEL_HEIGHT + 2, creatures[i]->definition);
    }
    return writer.writePng("../contactsheet.png", sheet);
}
