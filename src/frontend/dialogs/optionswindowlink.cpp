/*
 * Finds the options window by its name among the root's children.
 */
#include "optionswindowlink.h"

#include "rootchild.h"

OptionsWindowLink* OptionsWindowLink::find() { return findRootChild<OptionsWindowLink>(NAME); }
