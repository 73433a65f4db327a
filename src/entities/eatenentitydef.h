#ifndef EATENENTITYDEF_H
#define EATENENTITYDEF_H

#include <string>

#include <boost/shared_ptr.hpp>

class ElementEntity;

// One row of the eaten tallies: a kind of creature or object under its row name, with a
// copy of the definition that declared it (the gallery and the results draw it). The copy
// is made at its first use, of the definition as it is then: start-up makes every row, and
// few are ever drawn.
class EatenEntityDef {
public:
    EatenEntityDef(const boost::shared_ptr<ElementEntity>& declaring, const std::string& name,
                   int index);

    // The copy of the declaring definition, with the row's index.
    const boost::shared_ptr<ElementEntity>& getDef() const;
    const std::string& getName() const { return name; }

private:
    boost::shared_ptr<ElementEntity> declaring;
    mutable boost::shared_ptr<ElementEntity> copy;
    std::string name;
    int index;
};

// A row name with a definition: a queued row or a queued link to a row.
struct NameEntityDef {
    std::string name;
    boost::shared_ptr<ElementEntity> definition;
};

#endif
