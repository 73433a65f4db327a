#ifndef DOZE_NAMELOOKUPS_H
#define DOZE_NAMELOOKUPS_H

#include <functional>
#include <string>

namespace DOZE
{

// A listener on the registries that hand out data by name (pictures, animations, sounds,
// texts, files): each lookup reports the kind, the name and whether it was found. Tools
// use it to list every name the program asks for, tests to prove that none is missing.
// Without a listener a report costs one test. Main thread only.
class NameLookups
{
public:
    enum Kind {
        IMAGE_MAP,
        IMAGE_CELL,
        ANIMATION,
        SOUND_EFFECT,
        LOOP_SOUND,
        STRING,
        CHUNKED_IMAGE,
        SCRIPT,
        ENTITY_DEFINITION,
        MULTILEVEL,
        LEVEL,
        NUM_KINDS
    };
    using Listener = std::function<void(Kind kind, const std::string& name, bool found)>;

    // An empty listener stops the reports.
    static void setListener(Listener listener);
    static void report(Kind kind, const std::string& name, bool found);
    // True while a listener is set: a caller whose found test costs work asks first.
    static bool isListening();

    // The kind's word in manifests ("cell", "animation", ...); empty for NUM_KINDS.
    static const char* kindName(Kind kind);
};

} // namespace DOZE

#endif
