// Draws every picture the manifest names that no hand-made family drew: creature cells and
// animations in the families' placeholder looks, and image maps asked for by name.
#include "catalogue.h"
#include "demomanifest.h"
#include "familylook.h"
#include "generators.h"
#include "imagemapsheet.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

constexpr int SHEET_WIDTH = 2048;
// Pictures per sheet, so that no sheet grows past 2048 pixels high.
constexpr int PICTURES_PER_SHEET = 360;
constexpr int ANIMATION_FRAMES = 4;
constexpr double ANIMATION_SECONDS = 0.6;

// Fills numbered sheets "creatures_generated<n>" one after the other; a picture already on
// one of them is placed once.
class SheetSeries
{
public:
    void add(const std::string& cellName, const Canvas& picture)
    {
        for (ImageMapSheet& sheet : sheets)
            if (sheet.addCellSharingPicture(cellName, picture))
                return;
        if (sheets.empty() || sheets.back().placedPictureCount() >= PICTURES_PER_SHEET)
            sheets.push_back(ImageMapSheet::packed("creatures_generated" + std::to_string(sheets.size()), SHEET_WIDTH));
        sheets.back().addCell(cellName, picture);
    }

    bool write(const AssetWriter& writer) const
    {
        bool ok = true;
        for (const ImageMapSheet& sheet : sheets)
            ok = sheet.writePng(writer) && ok;
        return ok;
    }

private:
    std::vector<ImageMapSheet> sheets;
};

// A still picture does not walk: shown whole, it has no legs.
PartRole stillRole(const std::string& cellName)
{
    const PartRole role = partRole(cellName);
    return role == PartRole::WHOLE ? PartRole::BODY : role;
}

// Parts drawn under the body play at a lower priority, the head above it.
int priorityOf(PartRole role)
{
    switch (role) {
    case PartRole::LIMBS: return 0;
    case PartRole::HEAD:
    case PartRole::MARKING: return 2;
    default: return 1;
    }
}

// The pictures of one family's parts are shared: each is painted once.
class PaintedParts
{
public:
    const Canvas& get(const FamilyLook& look, PartRole role, int frame)
    {
        const auto key = std::make_tuple(look.family, role, frame);
        auto found = painted.find(key);
        if (found == painted.end())
            found = painted.emplace(key, paintCreature(look, role, static_cast<double>(frame) / ANIMATION_FRAMES)).first;
        return found->second;
    }

private:
    std::map<std::tuple<std::string, PartRole, int>, Canvas> painted;
};

// An animation loops unless the game plays it once and waits for its end (an attack).
AnimationEntry animationOf(const std::string& name, const FamilyLook& look, PartRole role, SheetSeries& sheets,
                           PaintedParts& parts)
{
    AnimationEntry animation;
    animation.name = name;
    animation.time = ANIMATION_SECONDS;
    animation.looping = DemoManifest::instance().names("once").count(name) == 0;
    animation.priority = priorityOf(role);
    animation.extentX1 = -look.naturalWidth / 2;
    animation.extentX2 = look.naturalWidth - look.naturalWidth / 2;
    animation.extentY1 = -look.naturalHeight / 2;
    animation.extentY2 = look.naturalHeight - look.naturalHeight / 2;
    for (int frame = 0; frame < ANIMATION_FRAMES; ++frame) {
        const std::string cell = name + "_f" + std::to_string(frame);
        sheets.add(cell, parts.get(look, role, frame));
        animation.frames.push_back({cell, "", 0, 1.0});
    }
    return animation;
}

} // namespace

bool generateManifestPictures(const AssetWriter& writer)
{
    const DemoManifest& manifest = DemoManifest::instance();
    const FamilyLooks looks = FamilyLooks::ofManifest(manifest);
    Catalogue& catalogue = Catalogue::instance();
    SheetSeries sheets;
    PaintedParts parts;
    for (const std::string& cell : manifest.names("cell"))
        if (!catalogue.hasCell(cell))
            sheets.add(cell, parts.get(looks.of(familyOf(cell)), stillRole(cell), 0));
    for (const std::string& name : manifest.names("animation"))
        if (!catalogue.hasAnimation(name))
            catalogue.addAnimation(animationOf(name, looks.of(familyOf(name)), partRole(name), sheets, parts));
    bool ok = sheets.write(writer);
    // A map asked for by its own name: one sheet of that name showing its family.
    for (const std::string& map : manifest.names("imagemap")) {
        if (catalogue.hasImageMap(map))
            continue;
        ImageMapSheet sheet = ImageMapSheet::packed(map, 128);
        sheet.addCell("", paintCreature(looks.of(familyOf(map)), PartRole::WHOLE, 0.0));
        ok = sheet.writePng(writer) && ok;
    }
    return ok;
}
