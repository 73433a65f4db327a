#ifndef DOZE_ANIMATIONDEFS_H
#define DOZE_ANIMATIONDEFS_H

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DOZE
{

class AnimationDef;
class XmlDocument;

// The registry of animation definitions by name (byte order), read from
// "animationdefs.xml" in the editable-assets folder when first used and written back by the
// animation editor. "animationdefs.bin" in the same folder is the binary twin. Frames name
// cells of the image-map registry, which is created first when needed. Singleton, deleted by
// the GUI manager.
class AnimationDefs
{
public:
    static AnimationDefs* instance();
    static void deleteInstance();
    // The files that the next created registry reads; empty (the default) means
    // "animationdefs.xml" and "animationdefs.bin" in the editable-assets folder. For tools
    // and tests that must not read the game's data.
    static void setDataPaths(const std::string& xml, const std::string& binary);
    AnimationDefs(const AnimationDefs&) = delete;
    AnimationDefs& operator=(const AnimationDefs&) = delete;

    // The definition of that name, or null; never adds an entry.
    static AnimationDef* get(const std::string& name);
    AnimationDef* operator[](const std::string& name) const;
    bool animationExists(const std::string& name) const;
    // Every registered name, in name order.
    std::vector<std::string> getNames() const;
    // Changes whenever the names may have changed, in any registry made so far (see
    // ImageMaps::getPairNamesVersion).
    static unsigned getNamesVersion() { return namesVersion; }
    // The registered name; empty when not registered.
    std::string getName(const AnimationDef* definition) const;
    // False for an empty or taken name (its own name included).
    bool changeName(const AnimationDef* definition, const std::string& newName);
    // Do nothing when the name is taken.
    void addAnimation(const std::string& name);
    void addCopiedAnimation(const std::string& name, const AnimationDef* source);
    void deleteAnimation(const std::string& name);

    // Replace entries of the same name; a missing or unreadable file changes nothing.
    void readXML();
    // The last readXML found a file it could not read: writing the registry back would
    // lose that file's animations, so the editor does not save.
    bool xmlLoadFailed() const { return loadFailed; }
    void readBinary();
    // Write the whole registry; false when the file could not be written.
    bool writeXML() const;
    // The bytes writeXML writes; empty when they could not be made.
    std::string xmlText() const;
    bool writeBinary() const;

    const std::string& getXmlPath() const { return xmlPath; }
    const std::string& getBinaryPath() const { return binaryPath; }
    // Points the registry at other files (for tools and tests); nothing is read.
    void setPaths(const std::string& xml, const std::string& binary);

private:
    AnimationDefs();
    ~AnimationDefs();
    void add(const std::string& name, std::unique_ptr<AnimationDef> definition);
    void buildDocument(XmlDocument& document) const;

    static AnimationDefs* pinstance;
    static std::string dataXmlPath;
    static std::string dataBinaryPath;
    static unsigned namesVersion;

    std::string xmlPath;
    std::string binaryPath;
    bool loadFailed = false;
    std::map<std::string, std::unique_ptr<AnimationDef>> definitions;
};

} // namespace DOZE

#endif
