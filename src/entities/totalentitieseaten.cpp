#include "totalentitieseaten.h"

#include "dozesingleton.h"

DOZE_DEFINE_SINGLETON(TotalEntitiesEaten)

int TotalEntitiesEaten::getNumEatenSpecificType(const std::string& name) const
{
    const auto found = eaten.find(name);
    return found == eaten.end() ? 0 : found->second;
}
