// The comic manager's script globals.
#include "comicmanager.h"

#include "comic.h"
#include "debugfile.h"
#include "scriptarguments.h"
#include "scriptmanager.h"

#include <lua.hpp>

namespace {

// Registration and withdrawal both use this table, so an entry added here is bound and withdrawn
// together.
const ScriptMemberEntry<ComicManager> COMIC_FUNCTIONS[] = {
    {"createComic",             &ComicManager::luaCreateComic},
    {"createComicNonChunked",   &ComicManager::luaCreateComicNonChunked},
    {"setNumScrollPanels",      &ComicManager::luaSetNumScrollPanels},
    {"addSnapPoint",            &ComicManager::luaAddSnapPoint},
    {"addText",                 &ComicManager::luaAddText},
    {"alternateComicButtonPos", &ComicManager::luaAlternateComicButtonPos},
    {"addWhiteBlock",           &ComicManager::luaAddWhiteBlock},
    {"addMouseOver",            &ComicManager::luaAddMouseOver},
};

using ScriptArguments::rounded;
using ScriptArguments::text;

} // namespace

void ComicManager::bindScriptFunctions()
{
    ScriptManager::instance()->registerMembers(this, COMIC_FUNCTIONS);
    scriptFunctionsBound = true;
}

void ComicManager::withdrawScriptFunctions()
{
    // Only withdrawn when bound and the script manager still exists, so a manager destroyed after
    // the script manager makes no script call.
    if (scriptFunctionsBound && ScriptManager::instanceExists())
        ScriptManager::instance()->withdrawMembers(this, COMIC_FUNCTIONS);
    scriptFunctionsBound = false;
}

int ComicManager::createComic(lua_State* state, void (Comic::*load)(const std::string&))
{
    // At the cap, the pushed index is MAX_COMICS, which equals the list size. getComicByIndex
    // turns that into null, so later calls with it change nothing.
    if (comics.size() >= static_cast<std::size_t>(MAX_COMICS)) {
        DebugFile::instance()->writeFormat("Comics: more than %d comics; \"%s\" is not made", MAX_COMICS,
                                           text(state, 1).c_str());
        lua_pushinteger(state, MAX_COMICS);
        return 1;
    }
    auto comic = std::make_unique<Comic>();
    ((*comic).*load)(text(state, 1));
    // Cleared so that showingComic is true once any comic exists.
    finished = false;
    comics.push_back(std::move(comic));
    // The index counts from the current front, so it names the same comic only while nextComic has
    // popped nothing.
    lua_pushinteger(state, static_cast<lua_Integer>(comics.size()) - 1);
    return 1;
}

int ComicManager::luaCreateComic(lua_State* state) { return createComic(state, &Comic::loadChunkedImage); }

int ComicManager::luaCreateComicNonChunked(lua_State* state)
{
    return createComic(state, &Comic::loadNonChunkedImage);
}

int ComicManager::luaSetNumScrollPanels(lua_State* state)
{
    // The comic index is rounded, but the panel count is truncated. An index naming no comic does
    // nothing.
    if (Comic* comic = getComicByIndex(rounded(state, 1)))
        comic->setNumScrollPanels(ScriptArguments::truncated(state, 2));
    return 0;
}

// Accepted for the scripts that call it; snap points play no part.
int ComicManager::luaAddSnapPoint(lua_State*) { return 0; }

int ComicManager::luaAddText(lua_State* state)
{
    if (Comic* comic = getComicByIndex(rounded(state, 1)))
        comic->addText(text(state, 2), rounded(state, 3), rounded(state, 4), rounded(state, 5), rounded(state, 6));
    return 0;
}

int ComicManager::luaAlternateComicButtonPos(lua_State* state)
{
    // Only ever sets the alternate position; no script global clears it.
    if (Comic* comic = getComicByIndex(rounded(state, 1)))
        comic->setAlternateComicButtonPos(true);
    return 0;
}

int ComicManager::luaAddWhiteBlock(lua_State* state)
{
    if (Comic* comic = getComicByIndex(rounded(state, 1)))
        comic->addWhiteBlock(rounded(state, 2), rounded(state, 3), rounded(state, 4), rounded(state, 5));
    return 0;
}

int ComicManager::luaAddMouseOver(lua_State* state)
{
    if (Comic* comic = getComicByIndex(rounded(state, 1)))
        comic->addMouseOver(text(state, 2), rounded(state, 3), rounded(state, 4), rounded(state, 5),
                            rounded(state, 6), rounded(state, 7), rounded(state, 8));
    return 0;
}
