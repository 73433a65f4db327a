#ifndef GOOEATWARNINGS_H
#define GOOEATWARNINGS_H

#include <vector>

#include "dozevector2d.h"

class ElementEntity;
class PlayGoos;
class SpriteToScreen;

namespace DOZE {
class ImageMapCellPair;
}

// An entity to be marked at the screen's edge.
struct WarningEntity {
    DOZE::Vector2d pos; // sprite units
};

// Marks, at the edge of the screen, every entity outside the view that could eat the goo
// right now. The game window owns one, empties it each frame before the world update, lets
// every entity deadly to the goo add itself during its update and draws it over the level.
class GooEatWarnings {
public:
    // Entities this far or farther from the first camera are not recorded.
    static constexpr double RECORD_DISTANCE = 2000.0;
    // Markers fade in over the first units beyond the edge, then out until FADE_OUT more.
    static constexpr double FADE_IN = 50.0;
    static constexpr double FADE_OUT = 800.0;
    // Least distance of a marker from the left and right, and the top and bottom, of the
    // screen (pixels).
    static constexpr int MARGIN_X = 8;
    static constexpr int MARGIN_Y = 3;

    // Where one marker goes on screen: its top-left corner and its opacity.
    struct Marker {
        int x = 0;
        int y = 0;
        double opacity = 0.0;
    };

    // Looks up the "deadlywarning" picture; without it nothing is drawn. goos gives the
    // first camera.
    explicit GooEatWarnings(const PlayGoos* goos);
    GooEatWarnings(const GooEatWarnings&) = delete;
    GooEatWarnings& operator=(const GooEatWarnings&) = delete;

    // Records the entity's position when it is nearer than RECORD_DISTANCE to the first
    // camera.
    void add(const ElementEntity* entity);
    void clear() { warnings.clear(); }
    const std::vector<WarningEntity>& getWarnings() const { return warnings; }
    void draw(const SpriteToScreen* view) const;

    // The marker of an entity at pos for a picture of width x height pixels on a game
    // screen of gameWidth x gameHeight; false when pos lies inside the view.
    static bool placeMarker(const SpriteToScreen& view, const DOZE::Vector2d& pos, int width, int height,
                            int gameWidth, int gameHeight, Marker& marker);

private:
    const PlayGoos* goos;                      // not owned
    DOZE::ImageMapCellPair* picture = nullptr; // owned by the image maps
    std::vector<WarningEntity> warnings;
};

#endif
