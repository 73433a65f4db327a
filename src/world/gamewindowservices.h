#ifndef GAMEWINDOWSERVICES_H
#define GAMEWINDOWSERVICES_H

#include "dozeservice.h"

class GrowthRules;
class Level;
class PlayEffects;
class PlayGoos;
class PlayInput;
class PlaySession;

// The services a game offers the world model and the entities, by role; a role is null
// where the game does not serve it. The game window serves every role; HeadlessGameWindow
// stands in where no window runs (tests, tools). A world object reaches the game of its
// level through the level's engine (of); the game window also installs itself while it
// exists, for the callers that have no level at hand (running). Main thread only.
class GameWindowServices {
public:
    // The installed game; null when none (no game is running: not a missing owner, so not
    // reported).
    static GameWindowServices* get() { return DOZE::Service<GameWindowServices>::installed(); }
    // Not owned; null uninstalls. The window uninstalls itself before it goes.
    static void install(GameWindowServices* game)
    {
        DOZE::Service<GameWindowServices>::install(game);
    }
    // The installed game; one that serves nothing when none is installed. Only for callers
    // with no level at hand.
    static const GameWindowServices& running();
    // The game that plays level: its engine's; the running one where the level (or its
    // engine) has none.
    static const GameWindowServices& of(const Level* level);

    PlaySession* playSession() const { return roles.session; }
    PlayGoos* playGoos() const { return roles.goos; }
    GrowthRules* growthRules() const { return roles.growth; }
    PlayEffects* playEffects() const { return roles.effects; }
    PlayInput* playInput() const { return roles.input; }

protected:
    struct Roles {
        PlaySession* session;
        PlayGoos* goos;
        GrowthRules* growth;
        PlayEffects* effects;
        PlayInput* input;
    };

    explicit GameWindowServices(const Roles& served) : roles(served) {}
    ~GameWindowServices() = default;
    GameWindowServices(const GameWindowServices&) = delete;
    GameWindowServices& operator=(const GameWindowServices&) = delete;

private:
    Roles roles;
};

#endif
