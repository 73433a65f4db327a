/*
 * Gathers names into a set per lookup kind, plus creature rows and played-once rows, and turns
 * them into text. The constructor routes every reported lookup through add and the destructor
 * clears that listener again. text writes the kinds in the map's key order, then the creature
 * rows, then the played-once rows, each set already sorted and free of repeats.
 */
#include "namemanifest.h"

NameManifest::NameManifest()
{
    // The lambda holds this, so the listener has to be cleared before the object goes, which the
    // destructor does; the third argument is ignored.
    DOZE::NameLookups::setListener(
        [this](DOZE::NameLookups::Kind kind, const std::string& name, bool) { add(kind, name); });
}

NameManifest::~NameManifest()
{
    DOZE::NameLookups::setListener(nullptr);
}

// Empty names are dropped as well, and a name seen twice is kept once because the set ignores the
// repeat.
void NameManifest::add(DOZE::NameLookups::Kind kind, const std::string& name)
{
    // A name with a blank in it could not be read back; none of the game's has one.
    if (!name.empty() && name.find_first_of(" \t\n") == std::string::npos)
        byKind[kind].insert(name);
}

void NameManifest::addCreature(const std::string& definition, const std::string& picture,
                               bool ownLook)
{
    // For "ant_base" with no picture and its own look the row is "ant_base - own"; the dash keeps
    // every row at three fields.
    creatures.insert(definition + " " + (picture.empty() ? "-" : picture) + " " +
                     (ownLook ? "own" : "shared"));
}

void NameManifest::addPlayedOnce(const std::string& animation) { playedOnce.insert(animation); }

const std::set<std::string>& NameManifest::names(DOZE::NameLookups::Kind kind) const
{
    // A kind never seen gets this empty set, so the lookup inserts nothing into byKind and text
    // writes no line for it.
    static const std::set<std::string> none;
    const auto found = byKind.find(kind);
    return found == byKind.end() ? none : found->second;
}

std::string NameManifest::text() const
{
    std::string text;
    for (const auto& [kind, names] : byKind)
        for (const std::string& name : names)
            text += std::string(DOZE::NameLookups::kindName(kind)) + " " + name + "\n";
    for (const std::string& creature : creatures)
        text += "creature " + creature + "\n";
    for (const std::string& animation : playedOnce)
        text += "once " + animation + "\n";
    return text;
}
