#ifndef REVISITSTEPS_H
#define REVISITSTEPS_H

#include "programsteps.h"

#include <functional>
#include <string>

class EntityGallery;

// Steps of a player's rounds through the program's screens: each round starts and ends on
// the settled main menu, goes there with the pointer and a click on each button on the way
// (a key where the player presses one) and comes back the way a player does. The program's
// own loop draws every frame of the way.
namespace revisit {

// The program's window and the updates a step may wait for a screen.
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int ARRIVE = 30;

// The button that where() finds, clicked; then the steps wait until arrived answers true.
void clickThenWait(ProgramSteps& steps, const std::function<DOZE::Window*()>& where,
                   const std::function<bool()>& arrived);
// The screen of that name on the screen, with no transition running.
std::function<bool()> settledScreen(const std::string& name);

EntityGallery* gallery();
// The gallery on the screen, its page not sliding.
bool galleryPageShown();
// From the options window into the gallery, and back.
void openGallery(ProgramSteps& steps);
void leaveGallery(ProgramSteps& steps);
// Every page in turn with the right arrow, round to the one shown first again; atEachPage
// runs on each once its slide is over.
void turnEveryPage(ProgramSteps& steps, const std::function<void()>& atEachPage);

// From the main menu and back to it: the options window with the display, sound and
// controls windows and the gallery; the level selection with a level's dialog, played until
// the pause and left to the level selection; the mode selection; the credits, skipped to the
// victory window; the score table with its level chooser. Each needs the main menu settled
// at its start.
void visitOptions(ProgramSteps& steps);
void visitLevelSelection(ProgramSteps& steps);
void visitModeSelection(ProgramSteps& steps);
void visitCredits(ProgramSteps& steps);
void visitScoreWindows(ProgramSteps& steps);

// Clicks through the main menu's options button to the settled options window; and its OK
// button back to the settled main menu.
void openOptions(ProgramSteps& steps);
void closeOptions(ProgramSteps& steps);

// Starts the program with the steps in a child process (a fresh preferences folder and an
// 800 x 600 window), and answers its exit status: 0 when the steps ended the program cleanly
// and nothing failed.
int runSteps(ProgramSteps& steps, int giveUp, const std::string& commandLine = std::string());

} // namespace revisit

#endif
