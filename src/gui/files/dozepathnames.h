#ifndef DOZE_PATHNAMES_H
#define DOZE_PATHNAMES_H

#include <string>
#include <vector>

namespace DOZE {

// Where the program's data lives and where per-user files go. Every folder ends with a
// slash. The data folders lie under the program's base folder: assets/ with levels/,
// scripts/, vectormaps/, graphics/, sounds/, music/ and fonts/ inside it; the editable
// assets (levels, scripts, the string table, animation definitions, entity intersections)
// are always found through getEditableAssets(), which is the data folder itself.
// The preferences folder is created, with every missing parent, on construction.
// Singleton; complete after construction and never changes.
class Pathnames {
public:
    static Pathnames* instance();
    static void deleteInstance();

    Pathnames(const Pathnames&) = delete;
    Pathnames& operator=(const Pathnames&) = delete;

    std::string getGameFolder() const { return gameFolder; }
    std::string getDataFolder() const { return dataFolder; }
    std::string getLevels() const { return levels; }
    std::string getVectorMaps() const { return vectorMaps; }
    std::string getGraphics() const { return graphics; }
    std::string getSound() const { return sound; }
    std::string getMusic() const { return music; }
    std::string getFonts() const { return fonts; }
    std::string getPreferences() const { return preferences; }
    std::string getEditableAssets() const { return editableAssets; }
    std::string getScripts() const { return scripts; }
    // Empty: the program keeps nothing on the desktop.
    std::string getDesktop() const { return desktop; }

    // Appends the names of the folder's files (no folders), sorted by byte comparison, to
    // names; entries already there stay in front. An unopenable folder adds nothing.
    static void getAllFilesInFolder(const std::string& folder, std::vector<std::string>& names);

    // Creates path and every missing parent (mode 0700); true when it exists afterwards.
    static bool createFolders(const std::string& path);

private:
    Pathnames();
    ~Pathnames() = default;
    void initPreferences();

    static Pathnames* pinstance;

    std::string gameFolder;
    std::string dataFolder;
    std::string levels;
    std::string vectorMaps;
    std::string graphics;
    std::string sound;
    std::string music;
    std::string fonts;
    std::string preferences;
    std::string editableAssets;
    std::string scripts;
    std::string desktop;
};

} // namespace DOZE

#endif
