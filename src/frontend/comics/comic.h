#ifndef COMIC_H
#define COMIC_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ComicMouseOver;
class ComicText;
class MouseOverTag;
class WhiteBlock;

namespace DOZE {
class ChunkedImage;
}

// One comic page: its picture, white blocks, texts and hover regions. Script rectangles of
// texts and blocks are given on an 800 x 600 page and scaled by 1.28 to the 1024 x 768 page
// when the manager's tablet-layout flag is set (texts only on a screen that is not small).
class Comic {
public:
    static constexpr double LARGE_PAGE_SCALE = 1.28;

    Comic();
    ~Comic();
    Comic(const Comic&) = delete;
    Comic& operator=(const Comic&) = delete;

    // The picture from the graphics folder: described by name + ".xml", or one file.
    void loadChunkedImage(const std::string& name);
    void loadNonChunkedImage(const std::string& name);

    void setNumScrollPanels(int panels) { scrollPanels = panels; }
    int getNumScrollPanels() const { return scrollPanels; }
    void addSnapPoint(int x, int y) { snapPoints.emplace_back(x, y); }
    void setAlternateComicButtonPos(bool alternate) { alternateButtonPos = alternate; }
    bool getAlternateComicButtonPos() const { return alternateButtonPos; }
    void addText(const std::string& text, int x1, int y1, int x2, int y2);
    void addWhiteBlock(int x1, int y1, int x2, int y2);
    void addMouseOver(const std::string& text, int x1, int y1, int x2, int y2, int tagX, int tagY);

    // Places the comic window's continue button for this page.
    void init();
    void update() {}
    // The pointer at (x, y) of the page; over a child of the comic window no region is
    // hovered. Later regions win where regions overlap.
    void messageMousePos(int x, int y, bool overChild);
    // The page's top-left corner at (x, y) on the screen.
    void draw(int x, int y, MouseOverTag& tag, double opacity);

    const std::vector<std::unique_ptr<ComicText>>& getTexts() const { return texts; }
    const std::vector<std::unique_ptr<WhiteBlock>>& getWhiteBlocks() const { return whiteBlocks; }
    int getNumMouseOvers() const { return static_cast<int>(mouseOvers.size()); }
    // -1 when none.
    int getHoveredMouseOver() const { return hovered; }
    const DOZE::ChunkedImage* getPicture() const { return picture.get(); }

private:
    std::unique_ptr<DOZE::ChunkedImage> picture;
    int hovered = -1;
    bool alternateButtonPos = false;
    std::vector<std::unique_ptr<ComicText>> texts;
    std::vector<std::unique_ptr<WhiteBlock>> whiteBlocks;
    std::vector<std::unique_ptr<ComicMouseOver>> mouseOvers;
    std::vector<std::pair<int, int>> snapPoints;
    int scrollPanels = -1;
};

#endif
