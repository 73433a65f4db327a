#include "steering.h"

#include "comicwindow.h"
#include "dozegraphicbutton.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "elementengine.h"
#include "elemententity.h"
#include "gamewindow.h"
#include "level.h"
#include "tipwindow.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A larger creature within this many goo radii is fled from.
constexpr double DANGER_RADII = 4.0;
// How strongly a threat at the goo's edge outweighs the way to the target.
constexpr double FLEE_WEIGHT = 2.5;
// A key is held when the direction's axis is at least this strong.
constexpr double KEY_THRESHOLD = 0.35;

template <class W>
void pressContinue(W* window)
{
    if (window != nullptr && window->isVisible() && window->getTransition() == nullptr &&
        window->getContinueButton() != nullptr)
        window->buttonReleased(window->getContinueButton());
}

double radiusOf(double area) { return std::sqrt(std::max(area, 0.0) / M_PI); }

} // namespace

SteeringInput::SteeringInput()
    : previous(GooInput::get())
{
    GooInput::install(this);
}

SteeringInput::~SteeringInput() { GooInput::install(&previous == this ? nullptr : &previous); }

void SteeringInput::steer(GameWindow& game)
{
    direction = DOZE::Vector2d(0.0, 0.0);
    const boost::shared_ptr<ElementEntity>& goo = game.getGreyGooEntity(0);
    Level* level = game.getLevel();
    if (!goo || goo->isDead() || level == nullptr || level->getElementEngine() == nullptr)
        return;
    std::vector<boost::shared_ptr<Element>> elements;
    level->getElementEngine()->getAllEntities(elements);
    const DOZE::Vector2d gooPos = goo->getPos();
    const double gooArea = goo->getActualArea();
    const double gooRadius = radiusOf(gooArea);
    double nearest = std::numeric_limits<double>::max();
    DOZE::Vector2d toTarget;
    DOZE::Vector2d flee;
    for (const boost::shared_ptr<Element>& element : elements) {
        const auto* entity = dynamic_cast<const ElementEntity*>(element.get());
        if (entity == nullptr || entity == goo.get() || entity->isDead() || entity->getActualArea() <= 0.0)
            continue;
        DOZE::Vector2d offset = entity->getPos() - gooPos;
        const double distance = offset.getLength();
        if (entity->getActualArea() < gooArea) {
            if (distance < nearest) {
                nearest = distance;
                toTarget = offset;
            }
        } else {
            const double reach = gooRadius * DANGER_RADII + radiusOf(entity->getActualArea());
            if (distance < reach && distance > 0.0) {
                offset.normalize();
                flee -= offset * (FLEE_WEIGHT * (reach - distance) / reach);
            }
        }
    }
    toTarget.normalize();
    direction = toTarget + flee;
    direction.normalize();
}

void SteeringInput::readOnPast(GameWindow& game)
{
    pressContinue(dynamic_cast<ComicWindow*>(DOZE::Manager::instance()->getChild(ComicWindow::NAME)));
    pressContinue(game.getTipWindow());
}

bool SteeringInput::isKeyDown(int keyId) const
{
    switch (keyId) {
    case DOZE::Input::KEY_LEFT:
        return direction.x < -KEY_THRESHOLD;
    case DOZE::Input::KEY_RIGHT:
        return direction.x > KEY_THRESHOLD;
    case DOZE::Input::KEY_UP:
        return direction.y < -KEY_THRESHOLD;
    case DOZE::Input::KEY_DOWN:
        return direction.y > KEY_THRESHOLD;
    default:
        return false;
    }
}
