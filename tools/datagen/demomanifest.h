#ifndef DEMOMANIFEST_H
#define DEMOMANIFEST_H

#include <map>
#include <set>
#include <string>
#include <vector>

// The names the game asks for, as the manifest tool listed them: one "kind name" line per
// name, and "creature definition picture own|shared" lines for the registry's definitions.
class DemoManifest
{
public:
    struct Creature {
        std::string definition;
        std::string picture; // empty when nothing shows it
        bool ownLook = false;
    };

    // The manifest that the generators read; empty until load.
    static DemoManifest& instance();

    // Replaces the contents by the file's; false (and empty) when it cannot be read.
    bool load(const std::string& path);
    void parse(const std::string& text);

    const std::set<std::string>& names(const std::string& kind) const;
    const std::vector<Creature>& creatures() const { return creatureRows; }

private:
    std::map<std::string, std::set<std::string>> byKind;
    std::vector<Creature> creatureRows;
};

#endif
