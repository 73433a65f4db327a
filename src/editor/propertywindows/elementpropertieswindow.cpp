#include "elementpropertieswindow.h"

#include "commandchangeelements.h"
#include "commandhistory.h"
#include "element.h"
#include "propertywindowhost.h"

#include <memory>

ElementPropertiesWindow::ElementPropertiesWindow(PropertyWindowHost* host_,
                                                 const std::string& createdTitle,
                                                 const std::string& title, const std::string& name,
                                                 int width, int height)
    : AnswerDialog(createdTitle, name, width, height, {}), host(host_)
{
    setTitle(title);
    setFullScreenContains(true);
}

ElementPropertiesWindow::~ElementPropertiesWindow() = default;

void ElementPropertiesWindow::setVars(ElementEngine* newEngine,
                                      const boost::shared_ptr<Element>& newElement)
{
    engine = newEngine;
    element = newElement;
    if (element)
        fillFrom(element);
}

void ElementPropertiesWindow::acceptAnswer()
{
    if (!element) {
        setVisible(false);
        return;
    }
    const boost::shared_ptr<Element> copy = element->clone();
    setElementVars(copy);
    auto command = std::make_unique<CommandChangeElements>(host->getCommandTarget(), engine);
    command->addChangeElement(element, copy);
    if (host->getCommandHistory()->addAndExecute(std::move(command)))
        setVisible(false);
}

void ElementPropertiesWindow::cancelAnswer() { setVisible(false); }

void ElementPropertiesWindow::draw()
{
    if (element) {
        const boost::shared_ptr<Element> preview = element->clone();
        if (previewShowsValues())
            setElementVars(preview);
        preview->draw(host->getSpriteToScreen());
    }
    DOZE::FancyWindow::draw();
}
