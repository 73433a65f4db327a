#ifndef KMISCTOOLSHELPERMAC_H
#define KMISCTOOLSHELPERMAC_H

// The platform part of KMiscTools: where the per-user preferences live.
class KMiscToolsHelperMac {
public:
    static constexpr const char* GAME_FOLDER_NAME = "veriduvodaderivod2";

    KMiscToolsHelperMac() = delete;

    static void initMiscTools();
    // The per-user folder that holds the game's preferences folder, without a trailing
    // separator: on Linux the XDG data home, where SDL_GetPrefPath puts application folders.
    // The game's own folder (GAME_FOLDER_NAME) below it is created with every missing level.
    // At most 1023 characters; empty when the platform gives no such folder.
    static const char* getPreferencesFolder();
};

#endif
