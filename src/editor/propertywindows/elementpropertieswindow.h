#ifndef ELEMENTPROPERTIESWINDOW_H
#define ELEMENTPROPERTIESWINDOW_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "answerdialog.h"

class Element;
class ElementEngine;
class PropertyWindowHost;

// The protocol of the level editor's element property windows: setVars fills the widgets
// from one element of the level; the window draws an edited clone of it as a live preview;
// Ok commits an edited clone in its place through one undoable CommandChangeElements run by
// the editor's history and hides the window; Cancel only hides it. The element itself is
// never written. Each window takes the mouse of the whole screen while shown.
class ElementPropertiesWindow : public AnswerDialog {
public:
    // A labelled number field: the label at (10, labelY), the field 200 pixels wide at
    // (10, fieldY), holding an int (whole) or a double within the bound; refusals name it by
    // its label.
    struct FieldRow {
        const char* label;
        int labelY;
        int fieldY;
        bool whole;
        fieldvalues::Bound bound;
    };

    // createdTitle is the frame's title at creation, title the one it shows.
    ElementPropertiesWindow(PropertyWindowHost* host, const std::string& createdTitle,
                            const std::string& title, const std::string& name, int width,
                            int height);
    ~ElementPropertiesWindow() override;

    void draw() override;

    // The element must be of the window's kind.
    void setVars(ElementEngine* engine, const boost::shared_ptr<Element>& element);
    const boost::shared_ptr<Element>& getElement() const { return element; }
    // The engine of the level that holds the element; null before setVars.
    ElementEngine* getEngine() const { return engine; }
    // The widgets' values into an element of the window's kind (a copy).
    virtual void setElementVars(const boost::shared_ptr<Element>& copy) = 0;

protected:
    virtual void fillFrom(const boost::shared_ptr<Element>& source) = 0;
    // False: the preview draws the clone unchanged.
    virtual bool previewShowsValues() const { return true; }
    bool acceptAnswer() override;
    DOZE::TextInput* addField(const FieldRow& row);

    // A sub-dialog (colour, picture, record): placed on the host window at (150, 100) pixels,
    // taking every mouse position on the screen while shown, hidden.
    void placeSubDialog(DOZE::Window& dialog);
    // Shows it on top of the host window's children.
    void openSubDialog(DOZE::Window& dialog);
    // A shown sub-dialog's answer: either hides it; true for Ok, whose value the caller takes.
    static bool pollSubDialog(AnswerDialog& dialog);

private:
    PropertyWindowHost* host;
    ElementEngine* engine = nullptr;
    boost::shared_ptr<Element> element;
};

#endif
