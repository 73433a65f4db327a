/*
 * Keeps a map in memory from player identifiers to profile names. The constructor loads it once
 * from a file in the preferences folder, and it is rewritten whole after each new identifier.
 * readPairs serves both loading and writeBinary's check, so both accept exactly the same layout.
 * Lookups work in either direction. The reverse lookup scans the map in identifier order.
 */
#include "gamecenterprofilemapper.h"

#include <cstdint>
#include <cstdio>

#include "debugfile.h"
#include "dozebinaryfile.h"
#include "dozepathnames.h"
#include "dozesingleton.h"

namespace {

// Both lookups return this on a miss.
const char* const NO_MATCH = "none";
// The shortest stored pair: two empty strings of a 4-byte length and a zero each.
const std::int64_t SHORTEST_PAIR_BYTES = 2 * (4 + 1);

} // namespace

DOZE_DEFINE_SINGLETON(GameCenterProfileMapper)

GameCenterProfileMapper::GameCenterProfileMapper()
    : path(DOZE::Pathnames::instance()->getPreferences() + "gctoprof.bin")
{
    readBinary();
}

bool GameCenterProfileMapper::readPairs(DOZE::BinaryFile& file,
                                        std::map<std::string, std::string>& pairs)
{
    // The first int is read and discarded. writeTo always writes 0 there.
    file.readInt(); // reserved
    const int count = file.readInt();
    if (!file.isGood()) {
        return false;
    }
    for (int pair = 0; pair < count; ++pair) {
        // A huge or corrupt count cannot read past the data. For example, a count of 1000 in a
        // 50-byte file leaves 42 bytes after the two ints, so reading stops after at most 4
        // ten-byte pairs.
        if (file.bytesLeft() < SHORTEST_PAIR_BYTES) {
            return false;
        }
        const std::string playerID = file.readString();
        const std::string profileName = file.readString();
        if (!file.isGood()) {
            return false;
        }
        // Pairs read before a failure stay in the map, and readBinary keeps them.
        pairs[playerID] = profileName;
    }
    return true;
}

void GameCenterProfileMapper::readBinary()
{
    DOZE::BinaryFile file;
    // A missing or unreadable file leaves the map empty, with no log entry.
    if (!file.openReadFile(path)) {
        return;
    }
    if (!readPairs(file, playerToProfile)) {
        DebugFile::instance()->writeFormat("%s ends inside its pairs; %d pairs read", path.c_str(),
                                           static_cast<int>(playerToProfile.size()));
    }
    file.close();
}

bool GameCenterProfileMapper::writeTo(const std::string& filePath) const
{
    DOZE::BinaryFile file;
    if (!file.openWriteFile(filePath)) {
        return false;
    }
    file.writeInt(0);
    file.writeInt(static_cast<int>(playerToProfile.size()));
    for (const auto& pair : playerToProfile) {
        file.writeString(pair.first);
        file.writeString(pair.second);
    }
    const bool written = file.isGood();
    file.close();
    return written;
}

bool GameCenterProfileMapper::writeBinary() const
{
    // Written beside the file, read back whole, then renamed over it: a crash or a full disk
    // never leaves a half-written map in place of the old one.
    const std::string temporary = path + ".tmp";
    std::map<std::string, std::string> readBack;
    DOZE::BinaryFile check;
    // Each step runs only if the one before succeeded. The read-back must use every byte and equal
    // the map, so a truncated or padded file is never renamed into place.
    const bool complete = writeTo(temporary) && check.openReadFile(temporary) &&
                          readPairs(check, readBack) && check.bytesLeft() == 0 &&
                          readBack == playerToProfile;
    check.close();
    if (!complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        DebugFile::instance()->writeFormat("%s could not be written; the previous file stays",
                                           path.c_str());
        return false;
    }
    return true;
}

bool GameCenterProfileMapper::playerIDExists(const std::string& playerID) const
{
    return playerToProfile.count(playerID) != 0;
}

void GameCenterProfileMapper::addPlayerID(const std::string& playerID)
{
    if (playerIDExists(playerID)) {
        return;
    }
    // The number is the count held before this insertion, so with 2 pairs held the new one is
    // prof2. If the write fails, the pair is kept only in memory until a later write succeeds.
    const std::string profileName = "prof" + std::to_string(playerToProfile.size());
    playerToProfile[playerID] = profileName;
    writeBinary();
}

std::string GameCenterProfileMapper::convertPlayerIDtoProfileName(const std::string& playerID) const
{
    const auto found = playerToProfile.find(playerID);
    return found != playerToProfile.end() ? found->second : NO_MATCH;
}

std::string GameCenterProfileMapper::convertProfileNameToPlayerID(
    const std::string& profileName) const
{
    // This is a linear scan in identifier order. When several identifiers share a name, the one
    // that sorts first as a std::string is returned.
    for (const auto& pair : playerToProfile) {
        if (pair.second == profileName) {
            return pair.first;
        }
    }
    return NO_MATCH;
}
