/*
 * Keeps the active profile's lifetime tally of eaten kinds, loads it from and saves it to an XML
 * settings file, and mirrors its counts into the gallery tally. init creates a zeroed active tally
 * and loads a file. Additions go through addToRow, which maps a row index to its name. finish
 * saves and drops the active tally. The gallery tally is created once with the singleton and is
 * only ever rewritten in place.
 */
#include "totalentitieseaten.h"

#include <algorithm>

#include "dozemath.h"
#include "dozesingleton.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "profiles.h"
#include "settingsfile.h"

DOZE_DEFINE_SINGLETON(TotalEntitiesEaten)

TotalEntitiesEaten::TotalEntitiesEaten()
    : gallery(std::make_unique<TotalEntitiesEatenProfile>())
{
}

void TotalEntitiesEaten::init(const std::string& profileName, const std::string& prefix)
{
    // A fresh zeroed tally comes first, so readXML, which needs an active tally, accepts the file,
    // and a missing file still leaves every row at 0.
    active = std::make_unique<TotalEntitiesEatenProfile>();
    if (!profileName.empty()) {
        // Whether or not the profile's other files are there.
        load(Profiles::getEatenFilename(profileName), false);
    } else if (!prefix.empty()) {
        load(prefix + "ea", false);
    }
    initialized = true;
}

void TotalEntitiesEaten::finish()
{
    if (!initialized) {
        return;
    }
    // Saves before dropping the tally, since writeXML returns false without one.
    saveActive();
    active.reset();
    initialized = false;
}

bool TotalEntitiesEaten::save(const std::string& stem) { return writeXML(stem + ".xml"); }

bool TotalEntitiesEaten::saveActive()
{
    const Profiles* profiles = Profiles::instance();
    if (!profiles->hasActiveProfile()) {
        return false;
    }
    return save(Profiles::getEatenFilename(profiles->getActiveProfile()));
}

void TotalEntitiesEaten::load(const std::string& stem, bool absolute) { readXML(stem + ".xml", absolute); }

void TotalEntitiesEaten::readXML(const std::string& path, bool absolute)
{
    DOZE::XmlDocument document;
    loadSettingsFile(document, preferencesPath(path, absolute));
    DOZE::XmlElement root = document.getRoot();
    if (active && root.isValid()) {
        // Starts from zeros again, so rows absent from the file read as 0 rather than keeping
        // earlier counts.
        active = std::make_unique<TotalEntitiesEatenProfile>();
        for (DOZE::XmlElement entry = root.iterateChildren(ENTRY); entry.isValid(); entry = root.iterateChildren(ENTRY)) {
            std::string name;
            // An entry without a readable name is skipped.
            if (entry.queryStringAttribute("name", name) != 0) {
                continue;
            }
            int num = 0;
            entry.queryIntAttribute("num", num);
            if (EntityNum* count = active->find(name)) {
                count->num = std::max(num, 0); // a count is never below none
            }
        }
    }
    // Runs whether or not the file was read, so the gallery matches the current active counts.
    copyActiveToGallery();
}

bool TotalEntitiesEaten::writeXML(const std::string& path) const
{
    if (!active) {
        return false;
    }
    DOZE::XmlElement root(ROOT);
    for (const auto& entry : active->getEntries()) {
        DOZE::XmlElement child(ENTRY);
        child.setAttribute("name", entry.first);
        child.setAttribute("num", entry.second.num);
        root.insertEndChild(child);
    }
    return saveSettingsFile(root, preferencesPath(path, false));
}

void TotalEntitiesEaten::addEntities(const ElementEntity& definition, int n)
{
    addToRow(definition.getEatenEntityIndex(), n);
}

void TotalEntitiesEaten::addEatenEntities(EatenEntities& levelTally)
{
    for (int i = 0; i < levelTally.getNumEntityNums(); ++i) {
        const EntityNum* record = levelTally.getEntityNumByIndex(i);
        addToRow(record->index, record->num);
    }
}

void TotalEntitiesEaten::addToRow(int rowIndex, int n)
{
    const boost::shared_ptr<EatenEntityDef> row = EatenEntityDefs::instance()->getDef(rowIndex);
    if (!row || !active) {
        return;
    }
    if (EntityNum* count = active->find(row->getName())) {
        // The saturating add keeps large or repeated additions from overflowing the int count.
        count->num = DOZE::addSaturated(count->num, n);
    }
}

void TotalEntitiesEaten::copyActiveToGallery()
{
    // In place: the gallery's cells keep the records of the gallery tally.
    for (const auto& entry : gallery->getEntries()) {
        // find cannot return null here, since the name comes from the gallery's own entries.
        gallery->find(entry.first)->num = getNumEatenSpecificType(entry.first);
    }
}

int TotalEntitiesEaten::getTotalEntitiesEaten() const { return active ? active->getTotal() : 0; }

int TotalEntitiesEaten::getNumEatenSpecificType(const std::string& rowName) const
{
    const EntityNum* count = active ? active->find(rowName) : nullptr;
    return count ? count->num : 0;
}
