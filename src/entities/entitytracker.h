#ifndef ENTITYTRACKER_H
#define ENTITYTRACKER_H

#include <array>
#include <vector>

#include "dozecolour.h"
#include "dozevector2d.h"
#include "entitycomponent.h"

// A convex quadrilateral; its corners run so that every inside point lies strictly left
// (positive cross product) of each edge. Points on an edge are outside.
class Trapezoid {
public:
    std::array<DOZE::Vector2d, 4> corners;
    DOZE::Vector2d centre;
    double radiusSquared = 0.0;

    // Centre and bounding radius from the corners; call after setting them.
    void setBroadPhase();
    bool contains(const DOZE::Vector2d& p) const;
    static double pointSideOfLine(const DOZE::Vector2d& a, const DOZE::Vector2d& b,
                                  const DOZE::Vector2d& c);
    // Outlines the trapezoid in the debug view.
    void draw(const DOZE::Colour& colour) const;
};

// Keeps an entity's recent track so that a body pressed between walls can squeeze back
// through a passage it has come through before: it is then given a temporary area at 80 %
// of its width until it has moved through or turned away.
class EntityTracker : public EntityComponent {
public:
    EntityTracker() : EntityComponent(TRACKER) {}

    // Once per frame: records the position, tests for a squeeze when pressed between walls,
    // and keeps or ends the temporary area, rebuilding the body when it changes.
    void update(ElementEntity& entity) override;
    bool getTempArea(double& area) const override;
    void setAttemptedTravelDirection(const DOZE::Vector2d& direction) override { attemptedTravel = direction; }

    static constexpr int TRACK_SIZE = 6000;
    // A position is recorded only this far from the newest record.
    static constexpr double RECORD_DISTANCE = 4.0;

    struct Record {
        DOZE::Vector2d position;
        double width = 0.0;
    };

    // Records the position unless it is closer than RECORD_DISTANCE to the newest record.
    void updatePos(const DOZE::Vector2d& position, double width);
    // The direction to squeeze in along an axis (degrees): the attempted direction decides
    // which way, else the track does. Not normalised when taken from the track.
    DOZE::Vector2d getCurrentTravelDirection(const DOZE::Vector2d& position, double axisAngle);
    // True when, going back along the track, the entity left its surroundings straight into
    // the stretch ahead (angle) and came from beyond it, at no less than half the width.
    bool beenHereInversed(const DOZE::Vector2d& position, double angle, double radius,
                          double width) const;

    DOZE::Vector2d getAttemptedTravelDirection() const { return attemptedTravel; }

    // Starts the temporary area (the caller rebuilds the body).
    void startTempArea(const DOZE::Vector2d& position, double angle, double area);
    // Once per frame while squeezing, with the entity's position, velocity and radius.
    // Returns true when the body must be rebuilt (the temporary area ended). A backward
    // move sets position back to the start.
    bool keepTempArea(DOZE::Vector2d& position, const DOZE::Vector2d& velocity, double radius);

    bool getTempAreaActive() const { return tempAreaActive; }
    double getTempArea() const { return tempArea; }
    int getCount() const { return static_cast<int>(track.size()); }
    // The i-th record from the newest (0); i below getCount().
    const Record& getRecord(int i) const
    {
        return track[static_cast<std::size_t>((newest + TRACK_SIZE - i) % TRACK_SIZE)];
    }

private:
    // Debug view: the track from the record at farIndex back toward the present, until it
    // enters the entity's surroundings.
    void drawPassage(int farIndex, const Trapezoid& around) const;
    // The squeeze direction for the static contact points, or false when none is tested.
    bool squeezeAngle(const DOZE::Vector2d& position, const std::vector<DOZE::Vector2d>& points,
                      double& angle);

    // A ring of at most TRACK_SIZE records, grown as they come: most entities never fill it,
    // and every copy of a definition starts with an empty one.
    std::vector<Record> track;
    int newest = TRACK_SIZE - 1;
    DOZE::Vector2d currentTravel{1.0, 0.0};
    DOZE::Vector2d attemptedTravel;
    bool tempAreaActive = false;
    double tempArea = 0.0;
    DOZE::Vector2d tempAreaStart;
    double tempAreaDirection = 0.0;
};

#endif
