#ifndef COMMANDSETMULTILEVELPROPERTIES_H
#define COMMANDSETMULTILEVELPROPERTIES_H

#include <string>

#include "command.h"

class MultiLevel;

// Sets the properties of a whole multilevel: time limit, victory, medal times, failure text
// key and script functions ("Set MultiLevel Properties"). The old values are read at
// construction. Refused (logged) without a multilevel.
class CommandSetMultiLevelProperties : public Command {
public:
    struct Properties {
        int timeLimit = 0;
        int victoryType = 0;
        int numSpecialEntities = 0;
        int goldTime = 0;
        int silverTime = 0;
        int bronzeTime = 0;
        std::string smallerFailureStringID;
        std::string tipScriptFunction;
        std::string comicStartFunction;
        std::string comicEndFunction;
        std::string musicLevelFunction;

        static Properties read(const MultiLevel& multiLevel);
        void apply(MultiLevel& multiLevel) const;
    };

    CommandSetMultiLevelProperties(MultiLevel* multiLevel, const Properties& properties);

    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    MultiLevel* multiLevel;
    Properties newProperties;
    Properties oldProperties;
};

#endif
