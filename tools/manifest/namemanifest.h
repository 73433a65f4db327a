#ifndef NAMEMANIFEST_H
#define NAMEMANIFEST_H

#include <map>
#include <set>
#include <string>
#include <utility>

#include "dozenamelookups.h"

// The names that the program asks for, gathered while it runs: every lookup reported by the
// registries while the manifest listens, plus rows added by the tool (the creatures with
// their pictures, the catalogue's multilevels). Written as text, one "kind name" line per
// name, sorted, so the same program gives the same bytes:
//
//     cell mouse
//     animation ant_walk_legs
//     creature ant_base ant_stand_body own
//     multilevel lab2
//     once ballista_fire_body
class NameManifest
{
public:
    // Listens to the name lookups until destroyed.
    NameManifest();
    ~NameManifest();
    NameManifest(const NameManifest&) = delete;
    NameManifest& operator=(const NameManifest&) = delete;

    void add(DOZE::NameLookups::Kind kind, const std::string& name);
    // A definition of the registry, the picture that shows it first ("-" for none) and
    // whether it keeps intersection values of its own.
    void addCreature(const std::string& definition, const std::string& picture, bool ownLook);

    // An animation that the game plays once and waits on to be done.
    void addPlayedOnce(const std::string& animation);

    const std::set<std::string>& names(DOZE::NameLookups::Kind kind) const;
    std::string text() const;

private:
    std::map<DOZE::NameLookups::Kind, std::set<std::string>> byKind;
    std::set<std::string> creatures;
    std::set<std::string> playedOnce;
};

#endif
