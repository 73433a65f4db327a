#ifndef PROFILES_H
#define PROFILES_H

#include <array>
#include <string>
#include <vector>

class ProfileStore;

// The named player profiles (at most seven), the active one, and the names of each profile's
// files. The list lives in preferences folder + install hash + "p123.xml". Each profile's
// eaten totals, level progress and mid-level progress live in preferences folder + install
// hash + 7-digit name hash + "ea" / "pr" / "ml" + ".xml", so a name never reaches a path.
// Names compare exactly (bytes, case matters).
//
// The three per-profile stores follow the active profile: switching, renaming and removing
// save, reload, rename or delete their files. Main thread only.
class Profiles {
public:
    enum FileKind { FILE_EATEN, FILE_PROGRESS, FILE_MIDLEVEL };
    using FileKinds = std::array<FileKind, 3>;
    static constexpr int MAX_PROFILES = 7;

    // Creates the singleton on first use; it reads the profiles file and forces an active
    // profile when the file named none.
    static Profiles* instance();
    static void deleteInstance();

    Profiles(const Profiles&) = delete;
    Profiles& operator=(const Profiles&) = delete;

    // The eaten-totals store lives with the entities; the start-up installs it (not owned).
    // Without one, eaten totals are left out of every switch.
    void setEatenStore(ProfileStore* store) { eatenStore = store; }
    // The store of that kind, null for eaten totals when none is installed.
    ProfileStore* getStore(FileKind kind) const;
    // Initialises, for the active profile, each store that is not initialised.
    void initUninitializedStores();
    // The start-up's profile step: without an active profile, marks the first time playing,
    // adds the default profile and makes it active.
    void ensureActiveProfile();

    // Replaces the list and the active name from the profiles file.
    void readXML();
    // Replaces the profiles file; false when it could not be written.
    bool writeXML() const;
    std::string getPathname() const;

    bool hasActiveProfile() const { return !activeProfile.empty(); }
    const std::string& getActiveProfile() const { return activeProfile; }
    const std::vector<std::string>& getProfileNames() const { return profileNames; }
    // The default name when it is listed, else the first profile; nothing for an empty list.
    void forceActiveProfile();
    const std::string& getDefaultName() const { return defaultName; }
    void createDefaultProfile();
    // False when the list is full, already holds the name or the name is blanks alone.
    // Writes nothing.
    bool addProfile(const std::string& name);
    bool profileExists(const std::string& name) const;
    // Finishes the stores, makes the name active (the list is not consulted) and loads its
    // stores. Writes nothing to the profiles file.
    void setActiveProfile(const std::string& name);
    // Finishes the stores when the name is active and leaves no profile active, drops the
    // name from the list, writes the list and deletes the profile's files.
    void removeProfile(const std::string& name);
    // Saves the profile's data under the new name's files, puts the new name in the old
    // one's place, writes the list and deletes the old files. The renamed profile ends active.
    // A new name of blanks alone changes nothing.
    void changeProfileName(const std::string& oldName, const std::string& newName);
    int getMaxProfiles() const { return MAX_PROFILES; }
    void setFirstTimePlayingGame(bool value) { firstTimePlaying = value; }
    bool getFirstTimePlayingGame() const { return firstTimePlaying; }

    // 7 decimal digits, zero-padded.
    static std::string hashProfileName(const std::string& name);
    // Install hash + name hash.
    static std::string getFilenamePrefix(const std::string& name);
    // File stems (no folder, no ".xml").
    static std::string getEatenFilename(const std::string& name);
    static std::string getProgressFilename(const std::string& name);
    static std::string getMidLevelFilename(const std::string& name);
    static std::string getFilename(const std::string& name, FileKind kind);
    // Preferences folder + stem + ".xml".
    static std::string getFilePath(const std::string& name, FileKind kind);
    // True when the profile's eaten-totals and progress files are both in the preferences
    // folder (the mid-level file is not needed): the name dialog's test of a name taken by
    // files left behind. The stores each load their own file whenever it is there.
    static bool profileNameFilesExist(const std::string& name);

private:
    Profiles();

    // True (and logged) for a name that is empty once the blanks at its ends are taken off.
    static bool isBlankName(const std::string& name);
    ~Profiles() = default;

    void finishStores(const FileKinds& order);
    void initStores(const FileKinds& order, const std::string& name);
    // Moves the old name's files to the new name's: a kind whose store holds the data is
    // saved under the new name and its old file deleted once saved; a kind without a store
    // has its file renamed. A failed save keeps the old file.
    void moveFiles(const std::string& oldName, const std::string& newName);
    // True when a listed profile's name has the same hash, so its files are these too.
    bool filesSharedByListedProfile(const std::string& name) const;
    // Deletes the name's files unless a listed profile shares them.
    void deleteFiles(const std::string& name, const FileKinds& order) const;

    static Profiles* pinstance;

    ProfileStore* eatenStore = nullptr;
    bool firstTimePlaying = false;
    std::string defaultName = "Player 1";
    std::string activeProfile;
    std::vector<std::string> profileNames;
};

#endif
