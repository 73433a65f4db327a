/*
 * Lists the path-follow settings as a field table and builds a path follower bound to the named
 * path of the stage. The path is looked up once, when the controller is made, and a failed lookup
 * is only logged. Because the name is stored with its length, this record has no fixed size.
 */
#include "contvarpathfollow.h"

#include "controllerpathfollow.h"
#include "level.h"
#include "pathengine.h"
#include "debugfile.h"

// File order.
const SettingFieldTable<ContVarPathFollow>& ContVarPathFollow::fields()
{
    static const SettingFieldTable<ContVarPathFollow> table = {
        {"priority",      &ContVarPathFollow::priority},
        {"firstpriority", &ContVarPathFollow::firstPriority},
        {"first",         &ContVarPathFollow::first},
        {"maxspeed",      &ContVarPathFollow::maxSpeed},
        {"accel",         &ContVarPathFollow::accel},
        {"pathname",      &ContVarPathFollow::pathName},
        {"loop",          &ContVarPathFollow::loop},
        {"type",          &ContVarPathFollow::type},
        {"aimahead",      &ContVarPathFollow::aimAhead},
    };
    return table;
}

boost::shared_ptr<EntityPart> ContVarPathFollow::clone() const
{
    return boost::shared_ptr<EntityPart>(new ContVarPathFollow(*this));
}

boost::shared_ptr<EntityController> ContVarPathFollow::makeController(Level* stage) const
{
    boost::shared_ptr<ControllerPathFollow> controller(new ControllerPathFollow());
    configure(*controller);
    boost::shared_ptr<ElementPath> path;
    // Without a stage or path engine the path stays empty, and the same warning is written.
    if (stage && stage->getPathEngine()) {
        path = stage->getPathEngine()->getPath(pathName);
    }
    controller->setPath(path);
    if (!path) {
        DebugFile::instance()->writeFormat(
            "path follower: no path \"%s\" in the level; the entity stays where it is",
            pathName.c_str());
    }
    controller->setLoop(loop);
    controller->setType(type);
    controller->setAimAheadOfEntity(aimAhead);
    return controller;
}
