#ifndef SCRIPTGAMEWINDOW_H
#define SCRIPTGAMEWINDOW_H

// What the script manager's own bindings ("bigger", "mult", "getGooArea",
// "addSpecialEaten") ask of the in-game window. The game window implements it and installs
// itself with ScriptManager::setGameWindow while it exists; with none installed those
// bindings do nothing and "getGooArea" answers 0. Main thread only.
class ScriptGameWindow {
public:
    virtual ~ScriptGameWindow() = default;

    virtual int getNumGreyGoos() const = 0;
    // Goo i (0 .. getNumGreyGoos() - 1) exists: its slot is not empty.
    virtual bool hasGreyGoo(int i) const = 0;
    // The actual area of goo i, which must exist.
    virtual double getGreyGooArea(int i) const = 0;
    virtual void setGreyGooArea(int i, double area) = 0;
    // Marks the current level as played with cheats: a win then stores no progress.
    virtual void setCheated(bool cheated) = 0;
    // Counts one special entity as eaten, as eating one does.
    virtual void addSpecialEntityEaten() = 0;
};

#endif
