#ifndef TOTALENTITIESEATEN_H
#define TOTALENTITIESEATEN_H

#include <memory>
#include <string>

#include "profilestore.h"
#include "totalentitieseatenprofile.h"

class EatenEntities;
class ElementEntity;

// How many of each kind (tally row) the active profile has eaten in its lifetime, kept in
// the profile's eaten-totals file: preferences folder + Profiles::getEatenFilename + ".xml",
// root "eatenentities", one "eatenentity" ("name", "num") per row in name order. A copy of
// the counts (the gallery tally) is what the entity gallery shows.
//
// Not initialised: only the gallery tally exists; init starts the active tally of a
// profile, finish saves and drops it. Singleton; main thread only.
class TotalEntitiesEaten : public ProfileStore {
public:
    static constexpr const char* ROOT = "eatenentities";
    static constexpr const char* ENTRY = "eatenentity";

    static TotalEntitiesEaten* instance();
    static void deleteInstance();

    TotalEntitiesEaten(const TotalEntitiesEaten&) = delete;
    TotalEntitiesEaten& operator=(const TotalEntitiesEaten&) = delete;

    // An all-zero tally, then the profile's own file when it is there (an empty name reads
    // prefix + "ea" instead, when the prefix is not empty).
    void init(const std::string& profileName, const std::string& prefix) override;
    void finish() override;
    bool isInitialized() const override { return initialized; }
    bool save(const std::string& stem) override;
    // Under the active profile's file name; false without an active profile.
    bool saveActive();
    void load(const std::string& stem, bool absolute);
    // A file that cannot be read leaves the counts as they are; one cut short keeps the
    // counts that stand before the fault. Names that are no row are ignored.
    void readXML(const std::string& path, bool absolute);
    // Under the preferences folder; false when the file could not be written.
    bool writeXML(const std::string& path) const;

    // n more of the definition's row; nothing for a definition without a row.
    void addEntities(const ElementEntity& definition, int n);
    void addEatenEntities(EatenEntities& levelTally);
    // The active counts into the gallery tally's own records (0 without an active tally);
    // the gallery tally and its records live as long as the singleton.
    void copyActiveToGallery();
    int getTotalEntitiesEaten() const;
    // 0 when the name is not a row or no profile is initialised.
    int getNumEatenSpecificType(const std::string& rowName) const;
    // Null before init and after finish.
    TotalEntitiesEatenProfile* getEatenNumProfile() { return active.get(); }
    TotalEntitiesEatenProfile* getGalleryEatenNumProfile() { return gallery.get(); }

private:
    TotalEntitiesEaten();
    ~TotalEntitiesEaten() override = default;

    // n more of the row of that index; nothing for an index outside the rows.
    void addToRow(int rowIndex, int n);

    static TotalEntitiesEaten* pinstance;

    std::unique_ptr<TotalEntitiesEatenProfile> active;
    std::unique_ptr<TotalEntitiesEatenProfile> gallery;
    bool initialized = false;
};

#endif
