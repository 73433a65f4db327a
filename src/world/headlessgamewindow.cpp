/*
 * Answers the headless game's goo and camera queries from its public lists, and records meals and
 * shots in vectors for the owner to inspect. A goo is found by index or by pointer identity, and a
 * goo's camera is the one at the same index in cameras.
 */
#include "headlessgamewindow.h"

#include <limits>

#include "elemententitybase.h"
#include "spritecamera.h"

boost::shared_ptr<ElementEntityBase> HeadlessGameWindow::getGreyGoo(int i) const
{
    return i >= 0 && i < getNumGreyGoos() ? goos[static_cast<std::size_t>(i)]
                                          : boost::shared_ptr<ElementEntityBase>();
}

int HeadlessGameWindow::getGooIndex(const ElementEntityBase* entity) const
{
    for (std::size_t i = 0; i < goos.size(); ++i) {
        if (goos[i].get() == entity) {
            return static_cast<int>(i);
        }
    }
    // An entity not in goos gives -1, which getSpriteCamera(int) turns into null.
    return -1;
}

DOZE::Vector2d HeadlessGameWindow::getClosestGooPos(const DOZE::Vector2d& point) const
{
    double best = std::numeric_limits<double>::max();
    DOZE::Vector2d closest;
    bool found = false;
    for (const boost::shared_ptr<ElementEntityBase>& goo : goos) {
        if (goo && !goo->isDead() && (goo->getPos() - point).getLength() < best) {
            best = (goo->getPos() - point).getLength();
            closest = goo->getPos();
            found = true;
        }
    }
    // Cameras count only when no live goo was found; for example, with every goo dead or null, the
    // camera nearest the point wins.
    for (const SpriteCamera* camera : cameras) {
        if (!found && camera && (camera->getPos() - point).getLength() < best) {
            best = (camera->getPos() - point).getLength();
            closest = camera->getPos();
        }
    }
    // With no live goo and no non-null camera, the result is a default-constructed vector.
    return closest;
}

SpriteCamera* HeadlessGameWindow::getSpriteCamera(const ElementEntityBase* goo) const
{
    return getSpriteCamera(getGooIndex(goo));
}

SpriteCamera* HeadlessGameWindow::getSpriteCamera(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < cameras.size()
               ? cameras[static_cast<std::size_t>(i)]
               : nullptr;
}

void HeadlessGameWindow::gooAteEntity(int gooIndex,
                                      const boost::shared_ptr<ElementEntityBase>& eaten)
{
    meals.push_back(Meal{gooIndex, eaten});
}

void HeadlessGameWindow::shoot(const std::string& definitionName, Level*, int, int,
                               const DOZE::Vector2d&, double, double, double)
{
    shots.push_back(definitionName);
}
