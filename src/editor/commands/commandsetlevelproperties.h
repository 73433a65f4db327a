#ifndef COMMANDSETLEVELPROPERTIES_H
#define COMMANDSETLEVELPROPERTIES_H

#include "command.h"

class Level;

// Sets a level's side view, water level, edges and growth rate ("Set Level Properties"), the
// attributes of its "level" element. The old values are read at construction, the water
// level rounded to a whole number as the level file keeps it. Refused (logged) without a
// level.
class CommandSetLevelProperties : public Command {
public:
    struct Properties {
        bool sideScroll = false;
        int waterLevel = 0;
        double edgeLeft = 0.0;
        double edgeTop = 0.0;
        double edgeRight = 0.0;
        double edgeBottom = 0.0;
        double growthRate = 0.0;

        static Properties read(const Level& level);
        void apply(Level& level) const;
    };

    CommandSetLevelProperties(Level* level, const Properties& properties);

    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    Level* level;
    Properties newProperties;
    Properties oldProperties;
};

#endif
