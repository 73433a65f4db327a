#ifndef GOOSIZERULE_H
#define GOOSIZERULE_H

// Converts a goo's area to its width and back, by the rules of the player's goo
// definition, through DOZE::Service<GooSizeRule>. The entity registry installs the real
// rule while it exists; the Null is a square of the area (width = sqrt(area)).
class GooSizeRule {
public:
    class Null;
    virtual ~GooSizeRule() = default;
    virtual double areaToWidth(double area) const = 0;
    virtual double widthToArea(double width) const = 0;
};

class GooSizeRule::Null : public GooSizeRule {
public:
    double areaToWidth(double area) const override;
    double widthToArea(double width) const override { return width * width; }
};

#endif
