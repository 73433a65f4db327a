#ifndef EATENENTITYDEF_H
#define EATENENTITYDEF_H

#include <string>

#include <boost/shared_ptr.hpp>

class ElementEntity;

// One row of the eaten tallies: a kind of creature or object under its row name, with a
// copy of the definition that declared it (the gallery and the results draw it).
class EatenEntityDef {
public:
    EatenEntityDef(const boost::shared_ptr<ElementEntity>& definition, const std::string& name)
        : definition(definition)
        , name(name)
    {
    }
    virtual ~EatenEntityDef() = default;

    virtual const boost::shared_ptr<ElementEntity>& getDef() const { return definition; }
    virtual const std::string& getName() const { return name; }

private:
    boost::shared_ptr<ElementEntity> definition;
    std::string name;
};

// A row name with a definition: a queued row or a queued link to a row.
struct NameEntityDef {
    std::string name;
    boost::shared_ptr<ElementEntity> definition;
};

#endif
