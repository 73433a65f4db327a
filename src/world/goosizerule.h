#ifndef GOOSIZERULE_H
#define GOOSIZERULE_H

// Converts a goo's area to its width and back, by the rules of the player's goo
// definition. The entity registry installs the real rule; until then a square of the
// area stands in (width = sqrt(area)).
class GooSizeRule {
public:
    virtual ~GooSizeRule() = default;
    virtual double areaToWidth(double area) const = 0;
    virtual double widthToArea(double width) const = 0;

    // The rule in use. The installed rule is not owned and must outlive its use; null puts
    // the stand-in back.
    static const GooSizeRule& get();
    static void install(const GooSizeRule* rule);
};

#endif
