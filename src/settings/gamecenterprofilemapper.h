#ifndef GAMECENTERPROFILEMAPPER_H
#define GAMECENTERPROFILEMAPPER_H

#include <map>
#include <string>

namespace DOZE {
class BinaryFile;
}

// Ties the identifier of a player signed in to a platform game service to a local profile
// named "prof" + a running number, kept in "gctoprof.bin" in the preferences folder:
// int 0, int pair count, then per pair (in identifier order) the identifier and the profile
// name as strings. The start-up does not create it.
class GameCenterProfileMapper {
public:
    static GameCenterProfileMapper* instance();
    static void deleteInstance();

    GameCenterProfileMapper(const GameCenterProfileMapper&) = delete;
    GameCenterProfileMapper& operator=(const GameCenterProfileMapper&) = delete;

    // Adds the file's pairs (a repeated identifier takes the later name). Neither the stored
    // count nor the string lengths are trusted: reading stops at the first pair the file
    // does not hold whole.
    void readBinary();
    // Replaces the file; false when it could not be written whole (the old file then stays).
    bool writeBinary() const;

    bool playerIDExists(const std::string& playerID) const;
    // Maps a new identifier to "prof" + the number of pairs held before, and writes the file.
    void addPlayerID(const std::string& playerID);
    // "none" when the identifier is not held.
    std::string convertPlayerIDtoProfileName(const std::string& playerID) const;
    // The first identifier mapped to the name, "none" when there is none.
    std::string convertProfileNameToPlayerID(const std::string& profileName) const;

    const std::string& getPathname() const { return path; }

private:
    GameCenterProfileMapper();
    ~GameCenterProfileMapper() = default;

    // Reads the pairs of an opened file into pairs; false when the file ended early.
    static bool readPairs(DOZE::BinaryFile& file, std::map<std::string, std::string>& pairs);
    bool writeTo(const std::string& filePath) const;

    static GameCenterProfileMapper* pinstance;

    std::map<std::string, std::string> playerToProfile;
    std::string path;
};

#endif
