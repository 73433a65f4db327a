/*
 * Builds one tally row. getDef copies the declaring definition on its first call and gives only
 * that copy the row's index.
 */
#include "eatenentitydef.h"

#include "elemententity.h"

EatenEntityDef::EatenEntityDef(const boost::shared_ptr<ElementEntity>& declaring,
                               const std::string& name, int index)
    : declaring(declaring)
    , name(name)
    , index(index)
{
}

const boost::shared_ptr<ElementEntity>& EatenEntityDef::getDef() const
{
    if (!copy) {
        copy.reset(new ElementEntity(*declaring));
        copy->setEatenEntityIndex(index);
    }
    return copy;
}
