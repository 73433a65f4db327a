#ifndef COMICMANAGER_H
#define COMICMANAGER_H

#include <deque>
#include <memory>
#include <string>

class Comic;
class MouseOverTag;
struct lua_State;

namespace DOZE {
class Window;
}

// The comics of the loaded level, built by the level's comic scripts through eight script
// globals and shown one page at a time by the comic window. The front comic is the active
// one. The game window owns the manager.
class ComicManager {
public:
    // A level's comics: a script that creates more (a runaway loop) is refused with a log
    // line, so that the comics cannot outgrow the script's own memory limit.
    static constexpr int MAX_COMICS = 64;

    // The window whose world view the hover tag could follow (not owned; may be null).
    explicit ComicManager(DOZE::Window* gameWindow);
    // Withdraws the script globals when bound, and deletes the comics and the tag.
    ~ComicManager();
    ComicManager(const ComicManager&) = delete;
    ComicManager& operator=(const ComicManager&) = delete;

    // Binds "createComic", "createComicNonChunked", "setNumScrollPanels", "addSnapPoint",
    // "addText", "alternateComicButtonPos", "addWhiteBlock" and "addMouseOver" to this
    // manager in the main script state.
    void bindScriptFunctions();

    // Deletes every comic; no comic shows.
    void clearComics();
    // Places the comic window's button for the front comic.
    void initActiveComic();
    // The next page: the front comic goes and the next one is initialised; the last comic
    // stays in the list, drawn, but no longer counts as showing.
    void nextComic();
    bool showingComic() const { return !finished; }
    void update() {}
    // The front comic with its top-left corner at (x, y) on the screen.
    void draw(int x, int y, double opacity);
    void messageMousePos(int x, int y, bool overChild);

    int getNumComics() const { return static_cast<int>(comics.size()); }
    // Null when there is none.
    Comic* getActiveComic() const;
    // Steps forward index times from the front comic (0 or less: the front); null past the end.
    Comic* getComicByIndex(int index) const;
    MouseOverTag* getTag() const { return tag.get(); }

    // The script globals; each returns the number of results it pushed.
    int luaCreateComic(lua_State* state);
    int luaCreateComicNonChunked(lua_State* state);
    int luaSetNumScrollPanels(lua_State* state);
    int luaAddSnapPoint(lua_State* state);
    int luaAddText(lua_State* state);
    int luaAlternateComicButtonPos(lua_State* state);
    int luaAddWhiteBlock(lua_State* state);
    int luaAddMouseOver(lua_State* state);

private:
    // A new comic with its picture loaded by load, appended; clears finished and pushes the new
    // comic's index. Past MAX_COMICS nothing is loaded and the index pushed names no comic.
    int createComic(lua_State* state, void (Comic::*load)(const std::string&));
    void withdrawScriptFunctions();

    std::deque<std::unique_ptr<Comic>> comics;
    bool finished = true;
    std::unique_ptr<MouseOverTag> tag;
    bool scriptFunctionsBound = false;
};

#endif
