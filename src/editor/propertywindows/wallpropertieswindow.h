/*
 * Declares the wall property window: a single list box of wall types, read from a wall and written
 * into its edited copy. Tests or callers can reach the list through getTypeList.
 */
#ifndef WALLPROPERTIESWINDOW_H
#define WALLPROPERTIESWINDOW_H

#include "elementpropertieswindow.h"

namespace DOZE {
class ListBox;
}

// A wall's type: "goo_only", "everything" or "edge".
class WallPropertiesWindow : public ElementPropertiesWindow {
public:
    explicit WallPropertiesWindow(PropertyWindowHost* host);
    void setElementVars(const boost::shared_ptr<Element>& copy) override;
    DOZE::ListBox* getTypeList() const { return typeList; }

protected:
    void fillFrom(const boost::shared_ptr<Element>& source) override;

private:
    DOZE::ListBox* typeList;
};

#endif
