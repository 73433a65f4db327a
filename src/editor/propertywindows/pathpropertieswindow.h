#ifndef PATHPROPERTIESWINDOW_H
#define PATHPROPERTIESWINDOW_H

#include "elementpropertieswindow.h"

namespace DOZE {
class TextInput;
}

// A path's name, by which path-follow records find it. The preview draws the path unchanged.
class PathPropertiesWindow : public ElementPropertiesWindow {
public:
    explicit PathPropertiesWindow(PropertyWindowHost* host);
    void setElementVars(const boost::shared_ptr<Element>& copy) override;
    DOZE::TextInput* getNameField() const { return nameField; }

protected:
    void fillFrom(const boost::shared_ptr<Element>& source) override;
    bool previewShowsValues() const override { return false; }

private:
    DOZE::TextInput* nameField;
};

#endif
