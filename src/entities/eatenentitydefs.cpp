/*
 * Queues row declarations and row links while the definition tables run. initDefs then turns the
 * queued additions into rows, in queue order, before it resolves any link. Because of that order,
 * a link can name a row that was queued after it. Lookups by index check their bounds, and lookups
 * by name scan the rows in order.
 */
#include "eatenentitydefs.h"

#include <algorithm>

#include "dozesingleton.h"
#include "elemententity.h"

DOZE_DEFINE_SINGLETON(EatenEntityDefs)

void EatenEntityDefs::addAndSetEaten(const std::string& rowName, const boost::shared_ptr<ElementEntity>& definition)
{
    pendingAdditions.push_back({rowName, definition});
}

void EatenEntityDefs::setEaten(const std::string& rowName, const boost::shared_ptr<ElementEntity>& definition)
{
    pendingLinks.push_back({rowName, definition});
}

void EatenEntityDefs::initDefs()
{
    for (const NameEntityDef& addition : pendingAdditions) {
        const int index = static_cast<int>(rows.size());
        // A name queued twice gets two rows, and getIndexFromName only ever finds the first of
        // them.
        addition.definition->setEatenEntityIndex(index);
        rows.push_back(boost::shared_ptr<EatenEntityDef>(
            new EatenEntityDef(addition.definition, addition.name, index)));
    }
    for (const NameEntityDef& link : pendingLinks) {
        // A name that matches no row gives -1, so that definition counts under no row.
        link.definition->setEatenEntityIndex(getIndexFromName(link.name));
    }
}

boost::shared_ptr<EatenEntityDef> EatenEntityDefs::getDef(int index) const
{
    if (index < 0 || index >= getNumDefs()) {
        return boost::shared_ptr<EatenEntityDef>();
    }
    return rows[static_cast<size_t>(index)];
}

int EatenEntityDefs::getIndexFromName(const std::string& rowName) const
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->getName() == rowName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool EatenEntityDefs::nameAlreadyInAddAndSetList(const std::string& rowName) const
{
    return std::any_of(pendingAdditions.begin(), pendingAdditions.end(),
                       [&](const NameEntityDef& addition) { return addition.name == rowName; });
}
