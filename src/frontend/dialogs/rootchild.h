#ifndef ROOTCHILD_H
#define ROOTCHILD_H

#include "dozemanager.h"
#include "dozewindow.h"

// The manager's top-level window of that name seen as T; null when there is no manager,
// no such window, or the window is not a T.
template <class T>
T* findRootChild(const char* name)
{
    if (!DOZE::Manager::instanceExists())
        return nullptr;
    return dynamic_cast<T*>(DOZE::Manager::instance()->getChild(name));
}

#endif
