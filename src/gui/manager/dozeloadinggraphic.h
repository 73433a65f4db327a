#ifndef DOZE_LOADINGGRAPHIC_H
#define DOZE_LOADINGGRAPHIC_H

namespace DOZE {

// The game's picture under the start-up loading bar, released when loading ends.
// Installed through Service<LoadingGraphic>; the Null draws nothing.
class LoadingGraphic {
public:
    class Null;
    virtual ~LoadingGraphic() = default;

    // Drawn on a background of that colour.
    virtual void drawLoadingGraphic(float r, float g, float b) = 0;
    virtual void deleteLoadingGraphic() = 0;
};

class LoadingGraphic::Null : public LoadingGraphic {
public:
    void drawLoadingGraphic(float, float, float) override {}
    void deleteLoadingGraphic() override {}
};

} // namespace DOZE

#endif
