/*
 * Shared base for element property windows. setVars binds an engine and an element and has the
 * subclass fill its controls. The subclass's setElementVars writes those controls onto a clone,
 * and acceptAnswer turns the original and clone pair into a CommandChangeElements committed to the
 * host's history. draw runs the same clone-and-write step for the preview. Sub-dialogs are placed
 * hidden on the host window, shown with openSubDialog and read back with pollSubDialog.
 */
#include "elementpropertieswindow.h"

#include "commandchangeelements.h"
#include "dozemanager.h"
#include "editorlook.h"
#include "element.h"
#include "propertywindowhost.h"
#include "spritetoscreen.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int FIELD_LEFT = 10;
constexpr int FIELD_WIDTH = 200;
constexpr int SUB_DIALOG_X = 150;
constexpr int SUB_DIALOG_Y = 100;

} // namespace

ElementPropertiesWindow::ElementPropertiesWindow(PropertyWindowHost* host_,
                                                 const std::string& createdTitle,
                                                 const std::string& title, const std::string& name,
                                                 int width, int height)
    : AnswerDialog(createdTitle, name, width, height, acting()), host(host_)
{
    setTitle(title);
}

ElementPropertiesWindow::~ElementPropertiesWindow() = default;

void ElementPropertiesWindow::setVars(ElementEngine* newEngine,
                                      const boost::shared_ptr<Element>& newElement)
{
    engine = newEngine;
    element = newElement;
    // With a null element the controls keep whatever they last showed, and acceptAnswer then only
    // hides the window.
    if (element)
        fillFrom(element);
}

DOZE::TextInput* ElementPropertiesWindow::addField(const FieldRow& row)
{
    kit.label(row.label, FIELD_LEFT, row.labelY);
    std::string name = row.label;
    // One trailing colon is dropped, so the label "Clip Left:" gives the field the name "Clip
    // Left".
    if (!name.empty() && name.back() == ':')
        name.pop_back();
    return kit.number({name, row.whole, row.bound}, FIELD_LEFT, row.fieldY, FIELD_WIDTH);
}

void ElementPropertiesWindow::placeSubDialog(DOZE::Window& dialog)
{
    dialog.setAlign(ALIGN_LEFT, ALIGN_TOP);
    // Higher up where the screen is too low for it there (above the margin that keeps the
    // frame in sight), but below the menu bar.
    const int bottom = DOZE::Manager::currentScreenHeight() - editorlook::SCREEN_MARGIN;
    // y is min(SUB_DIALOG_Y, bottom - height), raised to at least MENU_BAR_ROOM. For example, with
    // bottom at 400 and a dialog 350 high, y becomes 50, unless MENU_BAR_ROOM is larger.
    dialog.setPixAlPos(SUB_DIALOG_X,
                       std::max(editorlook::MENU_BAR_ROOM,
                                std::min(SUB_DIALOG_Y, bottom - dialog.getPixHeight())));
    dialog.setFullScreenContains(true);
    dialog.setVisible(false);
    host->getHostWindow()->addWindow(&dialog);
}

void ElementPropertiesWindow::openSubDialog(DOZE::Window& dialog)
{
    dialog.setVisible(true);
    host->getHostWindow()->moveChildToTopMes(&dialog);
}

bool ElementPropertiesWindow::pollSubDialog(AnswerDialog& dialog)
{
    // Once answered the dialog is hidden, so later polls return false until it is opened again.
    // Each answer is reported only once.
    if (!dialog.isVisible() || !(dialog.getOkPressed() || dialog.getCancelPressed()))
        return false;
    dialog.setVisible(false);
    return dialog.getOkPressed();
}

bool ElementPropertiesWindow::acceptAnswer()
{
    // Without an element there is nothing to change: Ok just closes the window and reports
    // success.
    if (!element) {
        setVisible(false);
        return true;
    }
    const boost::shared_ptr<Element> copy = element->clone();
    setElementVars(copy);
    auto command = std::make_unique<CommandChangeElements>(host->getCommandTarget(), engine);
    command->addChangeElement(element, copy);
    return commit(*host->getCommandHistory(), std::move(command));
}

void ElementPropertiesWindow::draw()
{
    // The preview is drawn before the frame so the frame sits over it. Only a clone is changed, so
    // the bound element stays as it is until Ok. When previewShowsValues is false the clone is
    // drawn unedited.
    if (element) {
        const boost::shared_ptr<Element> preview = element->clone();
        if (previewShowsValues())
            setElementVars(preview);
        preview->draw(host->getSpriteToScreen().get());
    }
    DOZE::FancyWindow::draw();
}
