#ifndef LEVELSTARTFAILURE_H
#define LEVELSTARTFAILURE_H

#include <string>

// Why a level could not start. The player is told the level and the cause in a notice on
// the level selection (the text of noticeKey); the debug file names the stage and the file.
struct LevelStartFailure {
    enum Cause {
        // A file of the level or of a stage has a name the file system cannot look up (too
        // long for it, or in a folder that may not be searched).
        UNUSABLE_NAME,
        // A file of the level or of a stage is not there.
        MISSING_FILES,
        // A file is there but does not read whole, or the level's file lists no stage.
        DAMAGED_FILES,
        // A stage has no goo start where the goos must be placed at one.
        NO_GOO_START,
        // Not a number of players the game window can play (1 to 4).
        PLAYERS,
    };

    std::string levelName;
    bool deadly = false;
    Cause cause = DAMAGED_FILES;
    // The debug file's account: the stage, the file and what is wrong with it.
    std::string detail;

    // The string-table key of the notice for the cause; its %1% is the level's name.
    static const char* noticeKey(Cause cause);
};

#endif
