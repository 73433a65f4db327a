/*
 * Declares the move-direction record dialog, whose getter returns the very record object the
 * dialog edits.
 */
#ifndef MOVEDIRECTIONWINDOW_H
#define MOVEDIRECTIONWINDOW_H

#include "contvarmovedirection.h"
#include "recordwindow.h"

// The move-direction record of an entity ("movedirection").
class MoveDirectionWindow : public RecordWindow<ContVarMoveDirection> {
public:
    MoveDirectionWindow();
    const boost::shared_ptr<ContVarMoveDirection>& getContVarMoveDirection() const
    {
        return getRecord();
    }
};

#endif
