#ifndef PLAYERNAMEBUTTON_H
#define PLAYERNAMEBUTTON_H

#include <string>

#include "dozebutton.h"

// A button showing a player's name in black: down, a white bar edged in dark blue; over,
// only the edges; disabled, the name at half opacity.
class PlayerNameButton : public DOZE::Button {
public:
    PlayerNameButton() = default;
    ~PlayerNameButton() override = default;

    void draw() override;

    void setText(const std::string& newText) { text = newText; }
    const std::string& getText() const { return text; }

private:
    std::string text;
};

#endif
