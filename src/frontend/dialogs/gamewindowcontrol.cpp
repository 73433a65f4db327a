/*
 * Finds the game window and the level-loading window by name among the root's children.
 */
#include "gamewindowcontrol.h"

#include "rootchild.h"

GameWindowControl* GameWindowControl::find() { return findRootChild<GameWindowControl>(NAME); }

LevelLoadingControl* LevelLoadingControl::find() { return findRootChild<LevelLoadingControl>(NAME); }
