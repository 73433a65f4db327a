#ifndef ELEMENTENTITYDEFS_H
#define ELEMENTENTITYDEFS_H

#include <map>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "goosizerule.h"
#include "shotdefinitions.h"

class ElementEntity;

namespace DOZE {
class BinaryFile;
class XmlElement;
}

// The registry of entity definitions: configured ElementEntity prototypes under their
// unique names (byte order; a later definition of a name replaces the earlier one), which
// levels, shots and the HUD find by name and copy. The constructor builds every definition
// by running the definition tables in order; the tables get the registry by pointer and use
// its builders for the families that share most settings. "entityintersections.xml" in the
// editable-assets folder holds the sizes, shadows and collision shapes of the definitions
// built from scratch. While it exists, the registry answers the attack controllers' shot
// questions (ShotDefinitions) and gives goo start points the size rule of "goo"
// (GooSizeRule). Singleton; main thread only.
class ElementEntityDefs {
public:
    using Table = void (*)(ElementEntityDefs*);
    using DefTable = std::map<std::string, boost::shared_ptr<ElementEntity>>;

    static constexpr const char* INTERSECTIONS_XML = "entityintersections.xml";
    static constexpr const char* INTERSECTIONS_BINARY = "entityintersections.bin";
    // The export of every definition for the other player, beside the intersections file.
    static constexpr const char* FLASH_FOLDER = "flashlevels/";
    static constexpr const char* FLASH_FILE = "entitydefs.xml";

    // The AI category of "goo"; -1 until setAICategoriesFromStrings has run.
    static int gooAIcategory;

    // The tables that the next created registry runs, in order (the content layer installs
    // them at start-up). Without any the registry starts empty.
    static void setTables(const std::vector<Table>& tables);
    // The instance is published once every table has run.
    static ElementEntityDefs* instance();
    static void deleteInstance();

    ElementEntityDefs(const ElementEntityDefs&) = delete;
    ElementEntityDefs& operator=(const ElementEntityDefs&) = delete;

    // Empty / null for an unregistered name.
    boost::shared_ptr<ElementEntity> getDef(const std::string& name) const;
    ElementEntity* getDefRawPointer(const std::string& name) const;
    void addDef(const boost::shared_ptr<ElementEntity>& definition);
    void removeDef(const std::string& name);
    const DefTable& getDefs() const { return defs; }
    // Processor time of the whole process while the constructor ran the tables (with the
    // first use of the services they name), in milliseconds.
    double getBuildMilliseconds() const { return buildMilliseconds; }

    // The definition editor's passes before it writes the intersections, in name order.
    void calcSizeAndCoverage();
    void calcDiameters();
    void generateSmallScaleShapes();
    // The three passes above in that order: what every writer of the intersections runs
    // first (the editor's save, the demo data's generator), so that a save without a change
    // writes the file as it was.
    void calcDerivedValues();
    void setAICategoriesFromStrings();

    // Points the intersections files elsewhere (tools and tests).
    void setIntersectionsPaths(const std::string& xml, const std::string& binary);
    const std::string& getIntersectionsXmlPath() const { return intersectionsXmlPath; }
    // A missing or unreadable file changes nothing; each "entitydef" that names a
    // registered definition sets all its values, defaults for the missing ones.
    void readIntersectionsXML();
    // The last readIntersectionsXML found a file it could not read: writing the
    // definitions back would lose that file's values, so the editor does not save.
    bool intersectionsLoadFailed() const { return intersectionsReadFailed; }
    // Every definition that keeps its own values (not getUseOthersInterVars), in name
    // order; false when the file could not be written.
    bool writeIntersectionsXML() const;
    // The bytes writeIntersectionsXML writes; empty when they could not be made.
    std::string intersectionsXmlText() const;
    void readIntersectionsBinary();
    bool writeIntersectionsBinary() const;
    // FLASH_FOLDER + FLASH_FILE in the folder of the intersections file.
    std::string getFlashXmlPath() const;
    // Every definition whose name does not begin with "goo", in name order: its motion,
    // look, sounds, shapes and reactions. False when the file could not be written.
    bool writeIntersectionsFlashXML() const;
    // The export's touch shape of a definition: "rect" for names containing one of a fixed
    // list of parts of boxy things (box, crate, block, ...), "circle" for every other.
    static std::string getReactShape(const std::string& name);

    // Builders for the tables. A static object: a still picture, a static body, its own
    // tally row; registered.
    void createStaticEntity(const std::string& name, const std::string& displayNameKey,
                            const std::string& imagePairName, const DOZE::Colour& effectColour,
                            const std::string& eatenSound, bool reactNoneToAll);
    // A person of the future levels, standing and walking, returned unregistered.
    boost::shared_ptr<ElementEntity> createFuturePersonBase(const std::string& name,
                                                            const DOZE::Colour& headAndHands,
                                                            const DOZE::Colour& effectColour);
    // A person copied from a registered base, with its reactions, on the "future_person"
    // tally row; registered. Nothing when the base is not registered.
    void createFuturePerson1(const std::string& baseName, const std::string& newName);

private:
    // The shots are the registered definitions.
    class Shots : public ShotDefinitions {
    public:
        explicit Shots(ElementEntityDefs& owner) : registry(owner) {}
        bool hasDefinition(const std::string& name) const override;
        void setNeededImages(const std::string& name) override;

    private:
        ElementEntityDefs& registry;
    };

    // The rule of the definition "goo"; the Null's while there is none.
    class GooSize : public GooSizeRule {
    public:
        explicit GooSize(const ElementEntityDefs& owner) : registry(owner) {}
        double areaToWidth(double area) const override;
        double widthToArea(double width) const override;

    private:
        const ElementEntityDefs& registry;
        Null square;
    };

    ElementEntityDefs();
    ~ElementEntityDefs();

    // Applies one "entitydef" element: its values, then its shapes.
    void applyIntersections(ElementEntity& definition, DOZE::XmlElement& element);

    static ElementEntityDefs* pinstance;
    static std::vector<Table> tables;

    std::string intersectionsXmlPath;
    std::string intersectionsBinaryPath;
    bool intersectionsReadFailed = false;
    double buildMilliseconds = 0.0;
    DefTable defs;
    Shots shots{*this};
    GooSize gooSize{*this};
};

#endif
