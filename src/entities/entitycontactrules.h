#ifndef ENTITYCONTACTRULES_H
#define ENTITYCONTACTRULES_H

#include "contactrules.h"

// The eating rule as the physics world asks it: each entity's reaction toward the other,
// combined by the combine table. Installed by the game's start-up (ContactRules::install).
class EntityContactRules : public ContactRules {
public:
    Effect getEffect(ElementEntityBase& a, ElementEntityBase& b) override;
    void runEffect(const boost::shared_ptr<ElementEntityBase>& a,
                   const boost::shared_ptr<ElementEntityBase>& b) override;
};

#endif
