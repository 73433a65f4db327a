#include "totalentitieseaten.h"

TotalEntitiesEaten* TotalEntitiesEaten::pinstance = nullptr;

TotalEntitiesEaten* TotalEntitiesEaten::instance()
{
    if (pinstance == nullptr)
        pinstance = new TotalEntitiesEaten();
    return pinstance;
}

void TotalEntitiesEaten::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

int TotalEntitiesEaten::getNumEatenSpecificType(const std::string& name) const
{
    const auto found = eaten.find(name);
    return found == eaten.end() ? 0 : found->second;
}
