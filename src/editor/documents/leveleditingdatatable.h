#ifndef LEVELEDITINGDATATABLE_H
#define LEVELEDITINGDATATABLE_H

#include <map>
#include <string>

#include "leveleditingdata.h"

// The level editor's records by level name, kept in the file "leveleditingdata.xml" (root
// "leveleditingdatas", one "leveddata" element per record in name order).
class LevelEditingDataTable {
public:
    static constexpr const char* FILE_NAME = "leveleditingdata.xml";
    static constexpr const char* ROOT = "leveleditingdatas";

    // Adds the file's records; a later record of a name replaces an earlier one. A missing
    // or unreadable file leaves the table as it was and is logged, and the table then keeps
    // from overwriting that file (write answers false): what it held is not lost.
    void read(const std::string& path);
    // Writes every record through a temporary file and a rename; false when not written.
    bool write(const std::string& path) const;

    // The record of the level, made when missing.
    LevelEditingData& record(const std::string& levelName);
    // Null when the level has no record.
    const LevelEditingData* find(const std::string& levelName) const;
    const std::map<std::string, LevelEditingData>& getRecords() const { return records; }

private:
    std::map<std::string, LevelEditingData> records;
    bool unreadableFile = false;
};

#endif
