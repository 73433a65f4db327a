/*
 * Builds and runs the entity gallery window. The constructor lays out the frame, pages, back
 * button, arrows and page label, and initSubWindows reads the gallery tally and sorts the kinds by
 * a needed image so kinds on one image map share a page. It then deals them into pages of 18 cells
 * in row-major order. Activation loads the current page's images and sets the title. The arrows
 * start a paired out/in slide that wraps round, and when a page finishes sliding out, GalleryPage
 * calls loadCurrentSubWindowImages so the next page's pictures are ready before it slides in.
 * Buttons are ignored while any page moves.
 */
#include "entitygallery.h"

#include "dozegraphicbutton.h"
#include "dozegraphicgroupbox.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozestringtable.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "galleryitem.h"
#include "gallerypage.h"
#include "optionswindow.h"
#include "screenhandover.h"
#include "totalentitieseaten.h"
#include "totalentitieseatenprofile.h"

#include <algorithm>

namespace {

// Transition lengths in seconds: the whole gallery leaving, and each half of a page flip.
constexpr double BACK_SLIDE_TIME = 0.25;
constexpr double PAGE_SLIDE_TIME = 0.35;
constexpr double DOWN_TINT = 0.8;
// Added to every cell's grid position inside its page.
constexpr int CELL_OFFSET_X = 12;
constexpr int CELL_OFFSET_Y = 20;

// A string table lookup with up to two substitution arguments, empty by default.
std::string text(const std::string& key, const std::string& a1 = std::string(), const std::string& a2 = std::string())
{
    return DOZE::StringTable::instance()->getString(key, a1, a2);
}

// Switches the widget to pixel position and size instead of virtual coordinates, then aligns it
// and offsets it by x, y.
void place(DOZE::Window& widget, int halign, int valign, int x, int y)
{
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(halign, valign);
    widget.setPixAlPos(x, y);
}

std::unique_ptr<DOZE::GraphicButton> makeArrow(const std::string& cell)
{
    // The same cell serves all four button states; only the pressed state differs, tinted to 80%.
    auto arrow = std::make_unique<DOZE::GraphicButton>();
    arrow->setGraphic(cell, cell, cell, cell);
    arrow->setDownColor(DOWN_TINT, DOWN_TINT, DOWN_TINT, 1.0);
    return arrow;
}

// The kind's definition behind a tally record; null when the row or definition is missing.
const ElementEntity* definitionOf(const EntityNum* record)
{
    // record->index is the key into EatenEntityDefs; the record itself must not be null.
    const boost::shared_ptr<EatenEntityDef> row = EatenEntityDefs::instance()->getDef(record->index);
    return row ? row->getDef().get() : nullptr;
}

} // namespace

EntityGallery::EntityGallery()
    : DOZE::FancyWindow(BIG, false, "")
{
    setName(NAME);
    // A placeholder until messageActivate replaces it with the eaten total.
    setTitle(text("galleryemptytitle"));
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    place(*this, ALIGN_CENTRE, ALIGN_CENTRE, 0, 0);
    setPixSize(WIDTH, HEIGHT);

    frameBox = std::make_unique<DOZE::GraphicGroupBox>(0);
    place(*frameBox, ALIGN_LEFT, ALIGN_TOP, 30, 60);
    frameBox->setPixSize(700, 390);
    addWindow(frameBox.get());

    initSubWindows();
    // Only the first page starts visible; the others stay hidden until a flip slides them in.
    for (const auto& page : pages)
        page->setVisible(false);
    if (!pages.empty())
        pages.front()->setVisible(true);

    backButton = std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL);
    backButton->setText(text("galleryback"));
    backButton->setTooltip(true, text("gallerybacktip"));
    place(*backButton, ALIGN_RIGHT, ALIGN_BOTTOM, 20, 12);
    backButton->setPixWidth(170);
    backButton->setListener(this);
    addWindow(backButton.get());

    leftArrow = makeArrow("big_arrow_button_left");
    place(*leftArrow, ALIGN_LEFT, ALIGN_BOTTOM, 236, 10);
    leftArrow->setListener(this);
    addWindow(leftArrow.get());

    rightArrow = makeArrow("big_arrow_button_right");
    place(*rightArrow, ALIGN_RIGHT, ALIGN_BOTTOM, 228, 10);
    rightArrow->setListener(this);
    addWindow(rightArrow.get());

    pageLabel = std::make_unique<DOZE::Label>();
    // Placeholder text, overwritten with the page count on the first activation.
    pageLabel->setText("none");
    place(*pageLabel, ALIGN_CENTRE, ALIGN_BOTTOM, 0, 54);
    pageLabel->setNeverContains(true);
    addWindow(pageLabel.get());
}

EntityGallery::~EntityGallery() = default;

bool EntityGallery::EntityNumImageCmp(const EntityNum* a, const EntityNum* b)
{
    const ElementEntity* first = definitionOf(a);
    const ElementEntity* second = definitionOf(b);
    // A missing definition makes both orders false, so the pair counts as equal.
    if (first == nullptr || second == nullptr)
        return false;
    return first->getOneNeededImage() < second->getOneNeededImage();
}

std::unique_ptr<GalleryPage> EntityGallery::createSubWindow()
{
    auto page = std::make_unique<GalleryPage>(*this);
    page->setAlwaysActive(false);
    place(*page, ALIGN_LEFT, ALIGN_TOP, 25, 20);
    page->setPixSize(PAGE_WIDTH, PAGE_HEIGHT);
    page->setAlwaysOnTop(true);
    return page;
}

void EntityGallery::initSubWindows()
{
    // A null tally leaves records empty, which gives zero pages and no cells.
    TotalEntitiesEatenProfile* tally = TotalEntitiesEaten::instance()->getGalleryEatenNumProfile();
    std::vector<EntityNum*> records;
    if (tally != nullptr) {
        for (const auto& entry : tally->getEntries())
            records.push_back(tally->find(entry.first));
    }
    // Sorting needs a strict weak order; the comparison treats kinds without a definition
    // as equal to every other kind, which is not one, so those go last first.
    const auto withDefinition = std::stable_partition(records.begin(), records.end(),
                                                      [](const EntityNum* record) { return definitionOf(record); });
    // Stable, so kinds sharing the same image keep their tally order.
    std::stable_sort(records.begin(), withDefinition, EntityNumImageCmp);

    // For example, 40 records give 40 / 18 = 2.22, rounded up to 3 pages; no records give 0 pages.
    const int numPages = DOZE::roundUpToInt(static_cast<double>(records.size()) / CELLS_PER_PAGE);
    std::size_t next = 0;
    for (int pageIndex = 0; pageIndex < numPages; ++pageIndex) {
        std::unique_ptr<GalleryPage> page = createSubWindow();
        // Integer division of the 690 x 400 page gives cells of 115 x 133 pixels.
        const int cellWidth = page->getPixWidth() / COLUMNS;
        const int cellHeight = page->getPixHeight() / ROWS;
        for (int slot = 0; slot < CELLS_PER_PAGE && next < records.size(); ++slot, ++next) {
            auto cell = std::make_unique<GalleryItem>(records[next]);
            // Row-major: slot 7 is column 1, row 1, so x = 115 + 12 = 127 and y = 133 + 20 = 153.
            place(*cell, ALIGN_LEFT, ALIGN_TOP, (slot % COLUMNS) * cellWidth + CELL_OFFSET_X,
                  (slot / COLUMNS) * cellHeight + CELL_OFFSET_Y);
            cell->setPixSize(cellWidth, cellHeight);
            page->addWindow(cell.get());
            // Cells live in one flat list in page order, so page p holds indices p*18 to p*18+17;
            // loadCurrentSubWindowImages relies on this.
            cells.push_back(std::move(cell));
        }
        addWindow(page.get());
        pages.push_back(std::move(page));
    }
}

void EntityGallery::loadCurrentSubWindowImages()
{
    const int numPages = getNumPages();
    // Page numbers are shown from 1, so the first page reads as 1 of numPages.
    pageLabel->setText(text("gallerypagenumber", DOZE::intToString(currentPage + 1), DOZE::intToString(numPages)));
    const int numCells = static_cast<int>(cells.size());
    // Clamped to the cell count: on page 2 of 40 cells, first = 36 and end = min(54, 40) = 40;
    // with no cells both are 0 and nothing is marked.
    const int first = std::clamp(currentPage * CELLS_PER_PAGE, 0, numCells);
    const int end = std::clamp(first + CELLS_PER_PAGE, 0, numCells);
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    // Every flag is cleared first, so only kinds marked below (plus any the image maps always
    // keep) survive loadUnloadNeeded.
    maps->setAllNeeded(false);
    for (int i = first; i < end; ++i) {
        const EntityNum* record = cells[static_cast<std::size_t>(i)]->getEntityNum();
        // Kinds never eaten need no pictures.
        if (record->num <= 0)
            continue;
        const boost::shared_ptr<EatenEntityDef> row = EatenEntityDefs::instance()->getDef(record->index);
        if (row && row->getDef())
            row->getDef()->setNeededImages();
    }
    maps->loadUnloadNeeded();
}

void EntityGallery::setTotalEatenCount()
{
    setTitle(text("gallerytitle", DOZE::intToCommaString(TotalEntitiesEaten::instance()->getTotalEntitiesEaten())));
}

bool EntityGallery::subWindowTransitioning() const
{
    // With no pages nothing can be moving, so the back button still works.
    if (pages.empty())
        return false;
    // currentPage changes as soon as a flip starts, and the new page stays hidden until its
    // slide-in begins; this covers that gap.
    if (!pages[static_cast<std::size_t>(currentPage)]->isVisible())
        return true;
    return std::any_of(pages.begin(), pages.end(),
                       [](const std::unique_ptr<GalleryPage>& page) { return page->getTransition() != nullptr; });
}

void EntityGallery::messageActivate()
{
    loadCurrentSubWindowImages();
    setTotalEatenCount();
    DOZE::FancyWindow::messageActivate();
}

void EntityGallery::updateSelf()
{
    // Asks the manager every frame to fill the background behind the gallery.
    DOZE::Manager::instance()->setFillBack();
    DOZE::FancyWindow::updateSelf();
}

void EntityGallery::draw() { DOZE::FancyWindow::draw(); }

void EntityGallery::flipTo(int page, double outAngle, double inAngle)
{
    DOZE::Transition* out =
        DOZE::Transition::create(DOZE::Transition::SLIDE_TO, PAGE_SLIDE_TIME, outAngle, DOZE::Transition::OPACITY_FADE_OUT);
    out->setNextTransition(
        DOZE::Transition::create(DOZE::Transition::SLIDE_FROM, PAGE_SLIDE_TIME, inAngle, DOZE::Transition::OPACITY_FADE_IN));
    out->setNextWindow(pages[static_cast<std::size_t>(page)].get());
    pages[static_cast<std::size_t>(currentPage)]->setTransition(out);
    // Updated at once, so subWindowTransitioning and the image loader already see the target page.
    currentPage = page;
}

void EntityGallery::buttonReleased(DOZE::Button* button)
{
    // Even the back button is ignored mid-flip, so the gallery never leaves with a page half
    // moved.
    if (subWindowTransitioning())
        return;
    const int numPages = getNumPages();
    if (button == backButton.get()) {
        setTransition(DOZE::Transition::create(DOZE::Transition::SLIDE_TO, BACK_SLIDE_TIME, 90.0,
                                           DOZE::Transition::OPACITY_FADE_OUT));
        setAlwaysActive(false);
        // If the options window is not found, the gallery just slides away.
        if (auto* options = dynamic_cast<OptionsWindow*>(ScreenHandOver::find(OptionsWindow::NAME))) {
            options->setAlwaysActive(true);
            options->setCoveredInfront(false);
        }
    } else if (numPages == 0) {
        return;
    } else if (button == leftArrow.get()) {
        // Wraps round: left from page 0 goes to the last page, and right from the last page goes
        // back to page 0.
        flipTo(currentPage == 0 ? numPages - 1 : currentPage - 1, 0.0, 180.0);
    } else if (button == rightArrow.get()) {
        flipTo(currentPage + 1 == numPages ? 0 : currentPage + 1, 180.0, 0.0);
    }
}
