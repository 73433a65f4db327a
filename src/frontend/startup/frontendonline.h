#ifndef FRONTENDONLINE_H
#define FRONTENDONLINE_H

// The online services as the game wires them: the scripts' score-server and web requests,
// configured from the options (off, with one log line, while no score server is set), the
// high-score levels' display names, the deletion of the high-score levels and limits at
// shutdown, and the advertisement's page opened after shutdown.
//
// Installed by DGUIinit once the options and the script manager exist; removed by
// DGUIfini before the script manager goes.
void installOnlineServices();
void removeOnlineServices();

// The high-score windows ("highscorestartwindow", "highscorewindow",
// "highscoreprofilewindow", "highscorechangeprofilewindow"), hidden, registered with the
// manager after the screens; MainMenu::goToHighScoreWindow is their one entry. The table
// window hears of each level the game window loads. Deleted by DGUIfini before the screens.
void createOnlineWindows();
void deleteOnlineWindows();

#endif
