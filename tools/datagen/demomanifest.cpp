/*
 * Reads the manifest's text into a map from kind to a sorted set of names, plus a list of creature
 * rows. load hands a file's bytes to parse, which clears both before refilling them. The one
 * instance returned by instance is what the generators read.
 */
#include "demomanifest.h"

#include <fstream>
#include <sstream>

DemoManifest& DemoManifest::instance()
{
    static DemoManifest manifest;
    return manifest;
}

bool DemoManifest::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open parses an empty string, so the contents end up empty rather than keeping an
    // earlier load's.
    parse(in ? text.str() : std::string());
    return static_cast<bool>(in);
}

void DemoManifest::parse(const std::string& text)
{
    byKind.clear();
    creatureRows.clear();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind >> name))
            continue;
        if (kind != "creature") {
            byKind[kind].insert(name);
            continue;
        }
        Creature creature;
        creature.definition = name;
        std::string look;
        words >> creature.picture >> look;
        if (creature.picture == "-")
            creature.picture.clear();
        creature.ownLook = look == "own";
        creatureRows.push_back(creature);
    }
}

const std::set<std::string>& DemoManifest::names(const std::string& kind) const
{
    static const std::set<std::string> none;
    const auto found = byKind.find(kind);
    return found == byKind.end() ? none : found->second;
}
