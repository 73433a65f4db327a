#ifndef PATHFOLLOWWINDOW_H
#define PATHFOLLOWWINDOW_H

#include "contvarpathfollow.h"
#include "recordwindow.h"

// The path-follow record of an entity ("pathfollow").
class PathFollowWindow : public RecordWindow<ContVarPathFollow> {
public:
    PathFollowWindow();
    const boost::shared_ptr<ContVarPathFollow>& getContVarPathFollow() const { return getRecord(); }
};

#endif
