/*
 * Owns the level's comics in a deque whose front is the page shown, plus the one hover tag that
 * every page draws through. finished is kept apart from the list: nextComic leaves the last comic
 * in place, so draw still has a page, while showingComic already reports false.
 */
#include "comicmanager.h"

#include "comic.h"
#include "mouseovertag.h"

namespace {

constexpr float TAG_BACK_OPACITY = 0.9f;

} // namespace

ComicManager::ComicManager(DOZE::Window* gameWindow)
    : tag(std::make_unique<MouseOverTag>(gameWindow))
{
    tag->setBackOpacityMult(TAG_BACK_OPACITY);
    tag->setVisible(true);
}

ComicManager::~ComicManager()
{
    // The script globals are withdrawn before the comics are deleted.
    withdrawScriptFunctions();
    clearComics();
}

void ComicManager::clearComics()
{
    finished = true;
    comics.clear();
}

void ComicManager::initActiveComic()
{
    if (!comics.empty())
        comics.front()->init();
}

void ComicManager::nextComic()
{
    if (comics.empty())
        return;
    // The last comic is kept rather than popped, so draw and messageMousePos still have a front
    // page.
    if (comics.size() == 1) {
        finished = true;
        return;
    }
    comics.pop_front();
    comics.front()->init();
}

void ComicManager::draw(int x, int y, double opacity)
{
    if (!comics.empty())
        comics.front()->draw(x, y, *tag, opacity);
}

void ComicManager::messageMousePos(int x, int y, bool overChild)
{
    if (!comics.empty())
        comics.front()->messageMousePos(x, y, overChild);
}

Comic* ComicManager::getActiveComic() const { return comics.empty() ? nullptr : comics.front().get(); }

Comic* ComicManager::getComicByIndex(int index) const
{
    // A negative index counts as the front. Example: -3 gives the front comic, and 5 with three
    // comics gives null.
    const std::size_t at = index > 0 ? static_cast<std::size_t>(index) : 0;
    return at < comics.size() ? comics[at].get() : nullptr;
}

