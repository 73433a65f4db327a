/*
 * Loads, looks up and saves the level editor's per-level records, which are kept in a map keyed by
 * level name. read fills the map and notes whether an existing file could not be parsed. write
 * checks that note and declines, so the records alone never replace a file whose contents were not
 * read.
 */
#include "leveleditingdatatable.h"

#include "debugfile.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"

#include <filesystem>

void LevelEditingDataTable::read(const std::string& path)
{
    DOZE::XmlDocument document;
    document.loadFile(path);
    DOZE::XmlElement root = document.getRoot();
    if (!document.isLoadOkay() || !root.isValid()) {
        std::error_code error;
        // A missing file is not flagged, so write may create it. Any error that exists reports
        // through the error code also counts as missing here.
        unreadableFile = std::filesystem::exists(path, error);
        if (unreadableFile) {
            DebugFile::instance()->writeFormat(
                "Level editing data %s: unreadable; kept as it is, no camera positions",
                path.c_str());
        }
        return;
    }
    // A later successful read clears the flag, so writing is allowed again.
    unreadableFile = false;
    root.resetIterateChildren();
    for (DOZE::XmlElement child = root.iterateChildren(LevelEditingData::ELEMENT); child.isValid();
         child = root.iterateChildren(LevelEditingData::ELEMENT)) {
        LevelEditingData data;
        data.readXML(child);
        // Each element is read into a fresh record, so an element without "levelname" is stored
        // under the empty name. A repeated name replaces the earlier record.
        records[data.levelName] = data;
    }
}

bool LevelEditingDataTable::write(const std::string& path) const
{
    if (unreadableFile) {
        DebugFile::instance()->writeFormat(
            "Level editing data %s: not written over an unreadable file", path.c_str());
        return false;
    }
    DOZE::XmlElement root(ROOT);
    // The map is iterated in key order, so records are written sorted by level name.
    for (const auto& entry : records) {
        DOZE::XmlElement element(LevelEditingData::ELEMENT);
        entry.second.writeXML(element);
        root.insertEndChild(element);
    }
    DOZE::XmlDocument document;
    document.setRoot(root);
    if (!document.saveFile(path)) {
        DebugFile::instance()->writeFormat("Level editing data %s: could not be written",
                                           path.c_str());
        return false;
    }
    return true;
}

LevelEditingData& LevelEditingDataTable::record(const std::string& levelName)
{
    LevelEditingData& data = records[levelName];
    // Sets the key as the record's name, so a newly made record writes its own name back into the
    // file.
    data.levelName = levelName;
    return data;
}

const LevelEditingData* LevelEditingDataTable::find(const std::string& levelName) const
{
    const auto found = records.find(levelName);
    return found == records.end() ? nullptr : &found->second;
}
