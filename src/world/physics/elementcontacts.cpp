/*
 * Connects Box2D's contact callbacks to the game's elements. Each body's user data holds a weak
 * reference to its element. ShouldCollide and PreSolve read and lock that reference, then ask
 * ContactRules about entity pairs or the wall's own test about entity–wall pairs. PreSolve also
 * queues each touching pair, and runContacts later runs the queued entity effects after the step
 * has finished.
 */
#include "elementcontacts.h"

#include <boost/shared_ptr.hpp>

#include "contactrules.h"
#include "elemententitybase.h"
#include "elementwall.h"

namespace {

using ElementRef = boost::weak_ptr<Element>;

// Reads the weak reference stored as the body's user data pointer; a pointer of zero, as left by
// PhysicsAdapter::destroyBody, gives null.
const ElementRef* referenceOf(b2Fixture* fixture)
{
    return reinterpret_cast<const ElementRef*>(fixture->GetBody()->GetUserData().pointer);
}

bool isEntity(const Element& e) { return e.getElementType() == Element::TYPE_ENTITY; }

ElementEntityBase& asEntity(Element& e) { return static_cast<ElementEntityBase&>(e); }

ContactRules::Effect entityEffect(Element& a, Element& b)
{
    ContactRules* const rules = ContactRules::get();
    // With no rules installed, the pair gets a default-constructed Effect.
    return rules ? rules->getEffect(asEntity(a), asEntity(b)) : ContactRules::Effect();
}

} // namespace

bool ElementContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const ElementRef* const refA = referenceOf(fixtureA);
    const ElementRef* const refB = referenceOf(fixtureB);
    if (!refA || !refB) {
        return false;
    }
    const boost::shared_ptr<Element> a = refA->lock();
    const boost::shared_ptr<Element> b = refB->lock();
    if (!a || !b) {
        return false;
    }
    // Two entities collide unless the rules say the pair has no effect at all.
    if (isEntity(*a) && isEntity(*b)) {
        return !entityEffect(*a, *b).noEffect;
    }
    if (isEntity(*a) && b->getElementType() == Element::TYPE_WALL) {
        return static_cast<ElementWall&>(*b).shouldCollideEntity(&asEntity(*a));
    }
    if (a->getElementType() == Element::TYPE_WALL && isEntity(*b)) {
        return static_cast<ElementWall&>(*a).shouldCollideEntity(&asEntity(*b));
    }
    // Every other combination collides, including two walls.
    return true;
}

void ElementContactListener::PreSolve(b2Contact* contact, const b2Manifold*)
{
    const ElementRef* const refA = referenceOf(contact->GetFixtureA());
    const ElementRef* const refB = referenceOf(contact->GetFixtureB());
    if (!refA || !refB) {
        return;
    }
    const boost::shared_ptr<Element> a = refA->lock();
    const boost::shared_ptr<Element> b = refB->lock();
    if (a && b && isEntity(*a) && isEntity(*b) && entityEffect(*a, *b).noCollision) {
        // The world enables the contact again before its next update.
        contact->SetEnabled(false);
    }
    // The pair is queued even when its contact was just disabled, so entities passing through each
    // other still get their effect.
    addContact(*refA, *refB);
}

void ElementContactListener::addContact(const boost::weak_ptr<Element>& a,
                                        const boost::weak_ptr<Element>& b)
{
    const boost::shared_ptr<Element> liveA = a.lock();
    const boost::shared_ptr<Element> liveB = b.lock();
    if (!liveA || !liveB) {
        return;
    }
    // Only the last entry is compared, so a pair that repeats non-adjacently or in swapped order
    // is queued again.
    if (!queue.empty() && queue.back().a.lock() == liveA && queue.back().b.lock() == liveB) {
        return;
    }
    queue.push_back(ElementContact{a, b});
}

void ElementContactListener::runContacts()
{
    // An effect may end in another step's worth of queueing (never inside one), so the
    // queue is taken over before any effect runs.
    std::vector<ElementContact> pairs;
    pairs.swap(queue);
    ContactRules* const rules = ContactRules::get();
    for (const ElementContact& pair : pairs) {
        const boost::shared_ptr<Element> a = pair.a.lock();
        const boost::shared_ptr<Element> b = pair.b.lock();
        // Pairs whose element died since queueing, or that met no installed rules, are dropped and
        // not queued again.
        if (!rules || !a || !b || !isEntity(*a) || !isEntity(*b)) {
            continue;
        }
        rules->runEffect(boost::static_pointer_cast<ElementEntityBase>(a),
                         boost::static_pointer_cast<ElementEntityBase>(b));
    }
}
