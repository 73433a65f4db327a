#ifndef VISUALREPSPRITES_H
#define VISUALREPSPRITES_H

#include <functional>
#include <memory>
#include <vector>

#include "dozesprite.h"
#include "visualrep.h"

// The part that image and animation pictures share: a list of sprites drawn together and
// an optional small-size sprite shown instead while the entity is no wider than a threshold.
// Placement and colour go to every sprite and then to the small-size sprite.
class VisualRepSprites : public VisualRep {
public:
    VisualRepSprites() = default;
    // Copies of every sprite (with their animations) and of the small-size sprite.
    VisualRepSprites(const VisualRepSprites& other);
    ~VisualRepSprites() override = default;

    // Threshold 0, no small-size sprite, not small; the base fields stay.
    void init() override;

    DOZE::Sprite* getSprite(int i) const { return sprites[static_cast<size_t>(i)].get(); }
    int getNumSprites() const { return static_cast<int>(sprites.size()); }
    DOZE::Sprite* getMiniSprite() const { return miniSprite.get(); }
    bool isShowingMini() const { return showingMini; }

    void setPos(const DOZE::Vector2d& pos) override;
    void setAngle(double degrees) override;
    void setClipSource(bool on, int left, int top, int right, int bottom) override;
    void setFlip(bool x, bool y) override;
    void setWidth(double width) override;
    void setScaleDraw(double scale) override;
    void setNaturalSize(bool on) override;
    void setBlitColour(float r, float g, float b, float a) override;

    // Over the list (the small-size sprite does not count); 0 without sprites.
    double getLargestSourceWidth() const override;
    double getLargestSourceHeight() const override;

    void setNeededImages() override;
    void setMiniVars(double size, bool keep) override;

    // The shadow: the shown sprites moved by offset and drawn in one colour.
    void drawForceAllColour(SpriteToScreen* view, const DOZE::Colour& colour,
                            const DOZE::Vector2d& offset) override;

protected:
    void forEachSprite(const std::function<void(DOZE::Sprite&)>& action) const;
    // The sprites that draw now: the small-size sprite alone, or the list.
    void forEachShownSprite(const std::function<void(DOZE::Sprite&)>& action) const;
    void addSprite(std::unique_ptr<DOZE::Sprite> sprite)
    {
        sprites.push_back(std::move(sprite));
        forgetPlacement();
    }
    void setMini(double threshold, std::unique_ptr<DOZE::Sprite> sprite);
    // Called before the shown sprites draw (animation pictures sort by priority).
    virtual void prepareDraw() {}

    std::vector<std::unique_ptr<DOZE::Sprite>> sprites;

private:
    double miniThreshold = 0.0;
    std::unique_ptr<DOZE::Sprite> miniSprite;
    bool showingMini = false;
};

#endif
