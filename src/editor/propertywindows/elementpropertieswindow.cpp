#include "elementpropertieswindow.h"

#include "commandchangeelements.h"
#include "element.h"
#include "propertywindowhost.h"
#include "spritetoscreen.h"

#include <memory>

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
    if (element)
        fillFrom(element);
}

bool ElementPropertiesWindow::acceptAnswer()
{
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
    if (element) {
        const boost::shared_ptr<Element> preview = element->clone();
        if (previewShowsValues())
            setElementVars(preview);
        preview->draw(host->getSpriteToScreen().get());
    }
    DOZE::FancyWindow::draw();
}
