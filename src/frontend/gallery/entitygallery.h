#ifndef ENTITYGALLERY_H
#define ENTITYGALLERY_H

#include "dozefancywindow.h"
#include "dozelistener.h"

#include <memory>
#include <vector>

class GalleryItem;
class GalleryPage;
struct EntityNum;

namespace DOZE {
class GraphicButton;
class GraphicGroupBox;
class Label;
class TextButton;
}

// "entitygallery": every row of the eaten tally as a cell of a 6 x 3 grid, 18 cells per
// page, with arrows that slide the pages round, a page counter, a back button to the
// options window and the total eaten in the title. Cells follow the gallery copy of the
// tally, which the options window refreshes before opening the gallery; pages are built
// once, from the rows that exist at start-up. While it is open, image maps are loaded only
// for the eaten kinds of the visible page.
class EntityGallery : public DOZE::FancyWindow, public DOZE::Listener {
public:
    static constexpr const char* NAME = "entitygallery";
    static constexpr int WIDTH = 760;
    static constexpr int HEIGHT = 580;
    static constexpr int COLUMNS = 6;
    static constexpr int ROWS = 3;
    static constexpr int CELLS_PER_PAGE = COLUMNS * ROWS;
    static constexpr int PAGE_WIDTH = 690;
    static constexpr int PAGE_HEIGHT = 400;

    EntityGallery();
    ~EntityGallery() override;

    void updateSelf() override;
    void draw() override;
    // Refreshes the page label, the page's pictures and the title.
    void messageActivate() override;
    void buttonReleased(DOZE::Button* button) override;

    // The page counter, then the image maps: only those of the eaten kinds of the current
    // page (and the always-needed ones) stay loaded.
    void loadCurrentSubWindowImages();
    // Title "gallerytitle" with the active profile's total, digit-grouped.
    void setTotalEatenCount();
    // True while a page is sliding or the current page is not shown.
    bool subWindowTransitioning() const;
    // Whether a's cell comes before b's: by the name of one image each kind needs, so kinds
    // on the same image map sit together; false when a row or definition is missing.
    static bool EntityNumImageCmp(const EntityNum* a, const EntityNum* b);

    int getCurrentPage() const { return currentPage; }
    int getNumPages() const { return static_cast<int>(pages.size()); }
    const GalleryPage& getPage(int index) const { return *pages[static_cast<std::size_t>(index)]; }
    const std::vector<std::unique_ptr<GalleryItem>>& getCells() const { return cells; }
    DOZE::TextButton* getBackButton() const { return backButton.get(); }
    DOZE::GraphicButton* getLeftArrow() const { return leftArrow.get(); }
    DOZE::GraphicButton* getRightArrow() const { return rightArrow.get(); }
    DOZE::Label* getPageLabel() const { return pageLabel.get(); }

private:
    void initSubWindows();
    std::unique_ptr<GalleryPage> createSubWindow();
    // Slides the current page out towards outAngle and the new page in from the other side.
    void flipTo(int page, double outAngle, double inAngle);

    std::unique_ptr<DOZE::TextButton> backButton;
    std::unique_ptr<DOZE::GraphicButton> leftArrow;
    std::unique_ptr<DOZE::GraphicButton> rightArrow;
    std::unique_ptr<DOZE::Label> pageLabel;
    std::unique_ptr<DOZE::GraphicGroupBox> frameBox;
    std::vector<std::unique_ptr<GalleryPage>> pages;
    std::vector<std::unique_ptr<GalleryItem>> cells;
    int currentPage = 0;
};

#endif
