#include "steering.h"

#include "comicwindow.h"
#include "controllergreygoo.h"
#include "dozegraphicbutton.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "elementengine.h"
#include "elemententity.h"
#include "entityreaction.h"
#include "gamewindow.h"
#include "level.h"
#include "tipwindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A creature that eats or hurts the goo is fled from within this many goo radii of its edge.
constexpr double DANGER_RADII = 4.0;
// How strongly a threat at the goo's edge outweighs the way to the target.
constexpr double FLEE_WEIGHT = 2.5;
// How much longer the way to a meal counts for each pixel a threat's reach covers it.
constexpr double GUARD_WEIGHT = 4.0;
// A key is held when the direction's axis is at least this strong.
constexpr double KEY_THRESHOLD = 0.35;

template <class W>
void pressContinue(W* window)
{
    if (window != nullptr && window->isVisible() && window->getTransition() == nullptr &&
        window->getContinueButton() != nullptr)
        window->buttonReleased(window->getContinueButton());
}

bool isThreat(int reaction)
{
    return reaction == REACTION_EAT || reaction == REACTION_DAMAGE || reaction == REACTION_DAMAGE_DESTROY_SELF;
}

double radiusOf(double area) { return std::sqrt(std::max(area, 0.0) / M_PI); }

} // namespace

SteeringInput::SteeringInput()
    : previous(GooInput::get()), letterKeys(ControllerGreyGoo::findLetterKeys(previous))
{
    GooInput::install(this);
}

SteeringInput::~SteeringInput() { GooInput::install(&previous == this ? nullptr : &previous); }

void SteeringInput::steer(GameWindow& game)
{
    directions.fill(DOZE::Vector2d(0.0, 0.0));
    Level* level = game.getLevel();
    if (level == nullptr || level->getElementEngine() == nullptr)
        return;
    std::vector<boost::shared_ptr<Element>> elements;
    level->getElementEngine()->getAllEntities(elements);
    for (int i = 0; i < std::min(game.getNumGreyGoos(), MAX_GOOS); ++i) {
        const boost::shared_ptr<ElementEntity>& goo = game.getGreyGooEntity(i);
        if (goo && !goo->isDead())
            directions[static_cast<size_t>(i)] = chooseDirection(*goo, elements);
    }
}

void SteeringInput::hold(const DOZE::Vector2d& direction)
{
    directions.fill(DOZE::Vector2d(0.0, 0.0));
    directions[0] = direction;
}

DOZE::Vector2d SteeringInput::chooseDirection(const ElementEntity& goo,
                                              const std::vector<boost::shared_ptr<Element>>& elements)
{
    const DOZE::Vector2d gooPos = goo.getPos();
    const double dangerRadius = radiusOf(goo.getActualArea()) * DANGER_RADII;
    // What the goo can eat, and what eats or hurts it, as touching them shows.
    std::vector<const ElementEntity*> food;
    std::vector<const ElementEntity*> threats;
    for (const boost::shared_ptr<Element>& element : elements) {
        const auto* entity = dynamic_cast<const ElementEntity*>(element.get());
        if (entity == nullptr || entity->isPlayer() || entity->isDead() || entity->getActualArea() <= 0.0)
            continue;
        if (goo.getReactionEffect(entity) == REACTION_EAT)
            food.push_back(entity);
        else if (isThreat(entity->getReactionEffect(&goo)))
            threats.push_back(entity);
    }
    const auto reachOf = [&](const ElementEntity& threat) { return dangerRadius + radiusOf(threat.getActualArea()); };

    // The nearest meal, counting the way round the threats that guard it as longer.
    double cheapest = std::numeric_limits<double>::max();
    DOZE::Vector2d toTarget;
    for (const ElementEntity* meal : food) {
        const DOZE::Vector2d offset = meal->getPos() - gooPos;
        double cost = offset.getLength();
        for (const ElementEntity* threat : threats)
            cost += GUARD_WEIGHT * std::max(0.0, reachOf(*threat) - (threat->getPos() - meal->getPos()).getLength());
        if (cost < cheapest) {
            cheapest = cost;
            toTarget = offset;
        }
    }
    DOZE::Vector2d flee;
    for (const ElementEntity* threat : threats) {
        DOZE::Vector2d away = gooPos - threat->getPos();
        const double distance = away.getLength();
        const double reach = reachOf(*threat);
        if (distance < reach && distance > 0.0) {
            away.normalize();
            flee += away * (FLEE_WEIGHT * (reach - distance) / reach);
        }
    }
    toTarget.normalize();
    DOZE::Vector2d direction = toTarget + flee;
    direction.normalize();
    return direction;
}

void SteeringInput::readOnPast(GameWindow& game)
{
    pressContinue(dynamic_cast<ComicWindow*>(DOZE::Manager::instance()->getChild(ComicWindow::NAME)));
    pressContinue(game.getTipWindow());
}

bool SteeringInput::isKeyDown(int keyId) const
{
    // Left, right, up and down: the arrows for the first goo, the letters for the second.
    const std::array<int, 4> arrows = {DOZE::Input::KEY_LEFT, DOZE::Input::KEY_RIGHT, DOZE::Input::KEY_UP,
                                       DOZE::Input::KEY_DOWN};
    const std::array<const std::array<int, 4>*, MAX_GOOS> keys = {&arrows, &letterKeys};
    for (size_t goo = 0; goo < keys.size(); ++goo) {
        const DOZE::Vector2d& direction = directions[goo];
        const bool held[4] = {direction.x < -KEY_THRESHOLD, direction.x > KEY_THRESHOLD,
                              direction.y < -KEY_THRESHOLD, direction.y > KEY_THRESHOLD};
        for (size_t i = 0; i < 4; ++i)
            if ((*keys[goo])[i] == keyId && held[i])
                return true;
    }
    return false;
}
