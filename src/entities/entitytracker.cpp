/*
 * Keeps a ring of recent positions and widths, adding one each time the entity has moved far
 * enough. From it, the tracker notices when a body squeezed between contacts is about to pass back
 * through a gap it came out of. When the squeeze direction and the track agree, the entity takes a
 * temporary area of 80% of its width. That lasts until it moves out past part of its radius or
 * turns away, and the body is held from backing out. update drives this each frame and calls
 * calcOtherVars when the area starts and when keepTempArea asks for a rebuild.
 */
#include "entitytracker.h"

#include <algorithm>
#include <cmath>

#include "dozemath.h"
#include "elemententity.h"
#include "entitydebugdraw.h"
#include "physicsbody.h"
#include "steering.h"

namespace {

// A trapezoid from corners in a frame whose -y axis points along angle, placed at position.
Trapezoid makeTrapezoid(const std::array<DOZE::Vector2d, 4>& local, const DOZE::Vector2d& position,
                        double angle)
{
    Trapezoid shape;
    for (size_t i = 0; i < local.size(); ++i) {
        DOZE::Vector2d corner = local[i];
        // The 90 degree offset turns the local -y axis onto angle; an angle of 90 uses the corners
        // as given.
        corner.rotatePoint(angle - 90.0);
        shape.corners[i] = corner + position;
    }
    shape.setBroadPhase();
    return shape;
}

// Colours of the debug view: contact points, the three trapezoids and a passage found.
const DOZE::Colour CONTACT_COLOUR(1.0f, 0.0f, 0.0f, 1.0f);
const DOZE::Colour AROUND_COLOUR(1.0f, 1.0f, 0.0f, 1.0f);
const DOZE::Colour AHEAD_COLOUR(1.0f, 0.0f, 0.0f, 1.0f);
const DOZE::Colour BEYOND_COLOUR(0.0f, 0.0f, 1.0f, 0.5f);
const DOZE::Colour PASSAGE_COLOUR(0.0f, 1.0f, 0.0f, 1.0f);
constexpr double CONTACT_MARKER_RADIUS = 5.0;

} // namespace

void Trapezoid::setBroadPhase()
{
    // The corner average and the farthest corner make a bounding circle, so contains can reject
    // distant points cheaply.
    centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25;
    double largest = 0.0;
    for (const DOZE::Vector2d& corner : corners) {
        largest = std::max(largest, (corner - centre).getLength());
    }
    radiusSquared = largest * largest;
}

bool Trapezoid::contains(const DOZE::Vector2d& p) const
{
    if ((p - centre).getLengthSquared() > radiusSquared) {
        return false;
    }
    for (size_t i = 0; i < corners.size(); ++i) {
        // Inside means a positive cross product for every edge in corner order. A point on an
        // edge, or corners wound the other way, counts as outside.
        if (pointSideOfLine(corners[i], corners[(i + 1) % corners.size()], p) <= 0.0) {
            return false;
        }
    }
    return true;
}

void Trapezoid::draw(const DOZE::Colour& colour) const
{
    for (size_t i = 0; i < corners.size(); ++i) {
        EntityDebugDraw::line(corners[i], corners[(i + 1) % corners.size()], colour);
    }
}

double Trapezoid::pointSideOfLine(const DOZE::Vector2d& a, const DOZE::Vector2d& b,
                                  const DOZE::Vector2d& c)
{
    // Twice the signed area of triangle a, b, c: zero on the line through a and b, with opposite
    // signs on its two sides.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

void EntityTracker::updatePos(const DOZE::Vector2d& position, double width)
{
    // Records lie at least RECORD_DISTANCE apart; a closer position changes nothing.
    if (!track.empty() && (position - getRecord(0).position).getLength() < RECORD_DISTANCE) {
        return;
    }
    newest = (newest + 1) % TRACK_SIZE;
    if (track.size() < static_cast<std::size_t>(TRACK_SIZE)) {
        track.push_back(Record{position, width});
    } else {
        // Once TRACK_SIZE records exist, each new record overwrites the slot after the previous
        // newest.
        track[static_cast<std::size_t>(newest)] = Record{position, width};
    }
}

DOZE::Vector2d EntityTracker::getCurrentTravelDirection(const DOZE::Vector2d& position,
                                                        double axisAngle)
{
    // When the entity pushes noticeably, the travel direction is the squeeze axis, flipped to lie
    // within 90 degrees of the push; e.g. axis 10 with a push toward 200 gives 190.
    if (attemptedTravel.getLength() > 0.04) {
        double axis = axisAngle;
        if (std::fabs(DOZE::angleDifference(steering::direction(attemptedTravel), axis)) > 90.0) {
            // fmod keeps the sign, so a negative axis needs 360 added to land in 0..360.
            axis = std::fmod(axis + 180.0, 360.0);
            if (axis < 0.0) {
                axis += 360.0;
            }
        }
        currentTravel = steering::polar(1.0, axis);
        return currentTravel;
    }
    for (int i = 0; i < getCount(); ++i) {
        const DOZE::Vector2d offset = position - getRecord(i).position;
        // Otherwise the first record more than 15 units back (225 squared) gives the direction;
        // with none, the last direction is kept.
        if (offset.getLengthSquared() > 225.0) {
            currentTravel = offset;
            break;
        }
    }
    return currentTravel;
}

bool EntityTracker::beenHereInversed(const DOZE::Vector2d& position, double angle, double radius,
                                     double width) const
{
    using V = DOZE::Vector2d;
    const double r = radius;
    // Three trapezoids stacked along angle, each widening outward by the radius. around spans from
    // the position to 29 units behind it, ahead covers the 30 units in front, and beyond runs from
    // 31 to 71 units in front.
    const Trapezoid around = makeTrapezoid(
        {V(-r, -1), V(r, -1), V(30 + r, 29), V(-30 - r, 29)}, position, angle);
    const Trapezoid ahead = makeTrapezoid(
        {V(-30 - r, -31), V(30 + r, -31), V(r, -1), V(-r, -1)}, position, angle);
    const Trapezoid beyond = makeTrapezoid(
        {V(-70 - r, -71), V(70 + r, -71), V(30 + r, -31), V(-30 - r, -31)}, position, angle);

    around.draw(AROUND_COLOUR);
    ahead.draw(AHEAD_COLOUR);
    beyond.draw(BEYOND_COLOUR);

    enum class State { OUTSIDE, IN_AROUND, IN_AHEAD } state = State::OUTSIDE;
    // Index -1 is the current position, then records from 0 on, so the walk goes back in time
    // through the track.
    for (int i = -1; i < getCount(); ++i) {
        const Record point = i < 0 ? Record{position, width} : getRecord(i);
        // Any point recorded at less than half the current width ends the search with no passage.
        if (point.width < 0.5 * width) {
            return false;
        }
        // Going back in time, the track must sit in around, then leave straight into ahead, then
        // reach beyond past any further ahead points. Any other exit returns to outside and the
        // pattern must begin again.
        switch (state) {
        case State::OUTSIDE:
            if (around.contains(point.position)) {
                state = State::IN_AROUND;
            }
            break;
        case State::IN_AROUND:
            if (!around.contains(point.position)) {
                state = ahead.contains(point.position) ? State::IN_AHEAD : State::OUTSIDE;
            }
            break;
        case State::IN_AHEAD:
            if (ahead.contains(point.position)) {
                break;
            }
            if (beyond.contains(point.position)) {
                drawPassage(i, around);
                return true;
            }
            state = State::OUTSIDE;
            break;
        }
    }
    return false;
}

void EntityTracker::drawPassage(int farIndex, const Trapezoid& around) const
{
    if (!EntityDebugDraw::enabled()) {
        return;
    }
    // Draws from the far record toward newer ones until a segment enters around.
    for (int i = farIndex; i > 0; --i) {
        const DOZE::Vector2d& nearer = getRecord(i - 1).position;
        EntityDebugDraw::line(getRecord(i).position, nearer, PASSAGE_COLOUR);
        if (around.contains(nearer)) {
            break;
        }
    }
}

void EntityTracker::startTempArea(const DOZE::Vector2d& position, double angle, double area)
{
    tempAreaActive = true;
    tempArea = area;
    tempAreaStart = position;
    tempAreaDirection = angle;
}

bool EntityTracker::keepTempArea(DOZE::Vector2d& position, const DOZE::Vector2d& velocity,
                                 double radius)
{
    bool turnedAway = false;
    // Turning more than 60 degrees from the squeeze direction at a speed above 0.1 ends the
    // temporary area.
    if (velocity.getLength() > 0.1 &&
        std::fabs(DOZE::angleDifference(steering::direction(velocity), tempAreaDirection)) > 60.0) {
        tempAreaActive = false;
        turnedAway = true;
    }
    const DOZE::Vector2d moved = position - tempAreaStart;
    // Moving against the squeeze direction puts the position back at the start, holding the body
    // where it began.
    if (moved.getLengthSquared() > 1e-8 &&
        std::fabs(DOZE::angleDifference(steering::direction(moved), tempAreaDirection)) > 90.0) {
        position = tempAreaStart;
    }
    // Beyond 65% of the radius from the start the squeeze is over; e.g. radius 20 ends it past 13
    // units. True asks the caller to rebuild.
    if (moved.getLength() > 0.65 * radius) {
        tempAreaActive = false;
        return true;
    }
    return turnedAway;
}

bool EntityTracker::getTempArea(double& area) const
{
    if (tempAreaActive) {
        area = tempArea;
    }
    return tempAreaActive;
}

bool EntityTracker::squeezeAngle(const DOZE::Vector2d& position,
                                 const std::vector<DOZE::Vector2d>& points, double& angle)
{
    // With two contacts, more than 155 degrees apart (nearly opposite) uses the travel direction
    // along their bisector. From 90 to 155 degrees uses the bisector itself, and less gives no
    // squeeze.
    if (points.size() == 2) {
        const double a1 = steering::direction(points[0] - position);
        const double a2 = steering::direction(points[1] - position);
        const double diff = std::fabs(DOZE::angleDifference(a1, a2));
        const double axis = DOZE::getAverageAngle(a1, a2);
        if (diff > 155.0) {
            angle = steering::direction(getCurrentTravelDirection(position, axis));
            return true;
        }
        if (diff >= 90.0) {
            angle = axis;
            return true;
        }
        return false;
    }
    // With three or more contacts, the attempted travel direction is used if it exceeds 0.1.
    if (points.size() > 2 && attemptedTravel.getLength() > 0.1) {
        angle = steering::direction(attemptedTravel);
        return true;
    }
    return false;
}

void EntityTracker::update(ElementEntity& entity)
{
    b2Body* body = entity.getB2Body();
    if (!body) {
        return;
    }
    DOZE::Vector2d position = entity.getPos();
    updatePos(position, entity.getWidth());

    const std::vector<DOZE::Vector2d> contacts = PhysicsBody::getTouchingContactPoints(body, true);
    for (const DOZE::Vector2d& contact : contacts) {
        EntityDebugDraw::fillCircle(contact, CONTACT_MARKER_RADIUS, CONTACT_COLOUR);
    }
    double angle = 0.0;
    if (squeezeAngle(position, contacts, angle) &&
        beenHereInversed(position, angle, PhysicsBody::getFirstShapeRadius(body), entity.getWidth())) {
        // The temporary area is the area of 80% of the current width; e.g. width 10 gives
        // widthToArea(8).
        startTempArea(position, angle, entity.widthToArea(0.8 * entity.getWidth()));
        entity.calcOtherVars();
    }
    if (!tempAreaActive) {
        return;
    }
    const DOZE::Vector2d before = position;
    const bool rebuild = keepTempArea(position, entity.getVel(), entity.getRadius());
    // Only a position that was put back is written to the body, keeping its angle.
    if (position != before && entity.getB2Body()) {
        PhysicsBody::setTransform(entity.getB2Body(), position, PhysicsBody::getAngle(entity.getB2Body()));
    }
    if (rebuild) {
        entity.calcOtherVars();
    }
}
