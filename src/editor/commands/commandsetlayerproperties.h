#ifndef COMMANDSETLAYERPROPERTIES_H
#define COMMANDSETLAYERPROPERTIES_H

#include <string>

#include "command.h"

class CommandTarget;
class ElementEngine;
class Layer;

// Sets a layer's name, sorted draw, draw above and parallax ("Set Layer Properties"); the old
// values are read at each execution. Refused (logged) without an engine, with an empty name
// or with an index that is not a layer.
class CommandSetLayerProperties : public Command {
public:
    struct Properties {
        std::string name;
        bool sortedDraw = true;
        bool drawAbove = false;
        double parallaxX = 1.0;
        double parallaxY = 1.0;

        static Properties read(const Layer& layer);
        void apply(Layer& layer) const;
    };

    // editor: not null.
    CommandSetLayerProperties(CommandTarget* editor, ElementEngine* engine, int index,
                              const Properties& properties);

    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    // Sets the values, rebuilds the layer list and selects the layer.
    void set(const Properties& properties);

    CommandTarget* editor;
    ElementEngine* engine;
    int index;
    Properties newProperties;
    Properties oldProperties;
};

#endif
