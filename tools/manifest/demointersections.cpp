#include "demointersections.h"

#include <boost/make_shared.hpp>

#include "demomanifest.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "familylook.h"
#include "shapedefcircle.h"
#include "shapedefs.h"

namespace {

// The share of its picture that a creature's body covers (an ellipse of BODY_RADIUS).
constexpr double COVERAGE = 0.36;
// The body's radius as a share of the picture's size.
constexpr double BODY_RADIUS = 0.34;
// The player's goo fills its picture, so it stops where its picture meets a wall.
constexpr double PLAYER_BODY_RADIUS = 0.5;
// Collision shapes are in widths of the entity (its body is built at its width as scale),
// the natural sizes in pixels of the picture.

} // namespace

void applyDemoIntersections(ElementEntityDefs& defs, const DemoManifest& manifest)
{
    const FamilyLooks looks = FamilyLooks::ofManifest(manifest);
    for (const DemoManifest::Creature& creature : manifest.creatures()) {
        ElementEntity* definition = defs.getDefRawPointer(creature.definition);
        if (!definition || !creature.ownLook)
            continue;
        const FamilyLook look =
            looks.of(familyOf(creature.picture.empty() ? creature.definition : creature.picture));
        const double w = look.naturalWidth, h = look.naturalHeight;
        const double radius = definition->isPlayer() ? PLAYER_BODY_RADIUS : BODY_RADIUS;
        definition->setNaturalWidth(look.naturalWidth);
        definition->setNaturalHeight(look.naturalHeight);
        definition->setAspectRatio(h / w);
        definition->setAreaCoverage(COVERAGE);
        const boost::shared_ptr<ShapeDefCircle> body = boost::make_shared<ShapeDefCircle>();
        body->setRadius(radius * (w + h) / 2 / w);
        definition->getShapes()->clearShapes();
        definition->getShapes()->addShape(body);
    }
    defs.calcDerivedValues();
}
