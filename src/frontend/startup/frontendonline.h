#ifndef FRONTENDONLINE_H
#define FRONTENDONLINE_H

// The online services as the game wires them: the scripts' score-server and web requests,
// configured from the options (off, with one log line, while no score server is set), and
// the high-score levels' display names and deletion at shutdown, and the advertisement's
// page opened after shutdown.
//
// Installed by DGUIinit once the options and the script manager exist; removed by
// DGUIfini before the script manager goes.
void installOnlineServices();
void removeOnlineServices();

#endif
