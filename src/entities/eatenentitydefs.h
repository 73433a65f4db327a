#ifndef EATENENTITYDEFS_H
#define EATENENTITYDEFS_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "eatenentitydef.h"

// The rows of the eaten tallies. While the definition tables run, each declares rows
// (addAndSetEaten) and links variants to rows declared by others (setEaten); initDefs then
// fixes the rows in declaration order and gives every queued definition its row index, so
// that a base creature and its variants count as one kind. Singleton; main thread only.
class EatenEntityDefs {
public:
    static EatenEntityDefs* instance();
    static void deleteInstance();

    EatenEntityDefs(const EatenEntityDefs&) = delete;
    EatenEntityDefs& operator=(const EatenEntityDefs&) = delete;

    void addAndSetEaten(const std::string& rowName, const boost::shared_ptr<ElementEntity>& definition);
    void setEaten(const std::string& rowName, const boost::shared_ptr<ElementEntity>& definition);
    // Rows from the queued additions (each with a copy of its definition), then the links;
    // a link to a name that no row has leaves its definition at -1.
    void initDefs();

    // Empty for an index outside the rows.
    boost::shared_ptr<EatenEntityDef> getDef(int index) const;
    int getNumDefs() const { return static_cast<int>(rows.size()); }
    // The first row of that name; -1 when none.
    int getIndexFromName(const std::string& rowName) const;
    bool nameAlreadyInAddAndSetList(const std::string& rowName) const;

private:
    EatenEntityDefs() = default;
    ~EatenEntityDefs() = default;

    static EatenEntityDefs* pinstance;

    std::vector<NameEntityDef> pendingAdditions;
    std::vector<NameEntityDef> pendingLinks;
    std::vector<boost::shared_ptr<EatenEntityDef>> rows;
};

#endif
