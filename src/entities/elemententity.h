#ifndef ELEMENTENTITY_H
#define ELEMENTENTITY_H

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "celloranimation.h"
#include "copyonwrite.h"
#include "dozecolour.h"
#include "elemententitybase.h"
#include "entitycomponent.h"
#include "entitypart.h"
#include "entityreaction.h"
#include "gravbuoypoint.h"
#include "loopsoundlistener.h"
#include "visualrep.h"

class EntityController;
class EntityGooSounds;
class EntityYumYumSound;
class Level;
class ShapeDefs;
class SoundEffect;
class SoundEffectLoop;
class VisualRepGoo;
class b2Body;

namespace DOZE {
class AnimationDef;
class ImageMapCellPair;
class Sprite;
} // namespace DOZE

// Who the entity is: its definition and how the game counts it.
struct EntityIdentity {
    std::string name;        // registry key of the definition
    int aiCategory = -1;     // id in EntityAICategories
    bool useOthersInterVars = false;
    int eatenEntityIndex = -1; // row in the eaten tallies
    bool player = false;
    int transferLevels = 1;
    int special = 0; // above 0 counts toward the level's goal
};

// The user-visible name. Set from the string table, it is looked up when first asked (most
// are never shown), the key kept until then; each entity looks it up for itself.
struct EntityDisplayName {
    std::string text;
    std::string key;
    bool unread = false;
};

// How the entity looks: tint, clip, natural size and shadow.
struct EntityLook {
    enum ShadowType { SHADOW_NONE = 0, SHADOW_SHAPE = 1, SHADOW_SELF = 2 };

    double drawScale = 1.0; // width / natural width
    bool flipY = false;
    int clipLeft = 0, clipRight = 0, clipTop = 0, clipBottom = 0;
    DOZE::Colour colour;
    DOZE::Colour effectColour; // colour of particles, times colour
    int naturalWidth = 50, naturalHeight = 50;
    double naturalDiameter = 1.0; // holds picture and shadow at scale 1
    double shadowDetailWidth = 25.0;
    int shadowType = SHADOW_NONE;
    DOZE::ImageMapCellPair* shadowPair = nullptr; // owned by the image maps
    DOZE::Vector2d shadowSourceOffset;            // natural widths, turns with the entity
    DOZE::Vector2d shadowOffset;                  // widths, fixed on screen
    double shadowWidth = 1.0, shadowHeight = 1.0;
    double shadowOpacity = 0.3;
    bool dontUseMini = false;
    double feetDistance = 0.4; // widths from the centre
    DOZE::ImageMapCellPair* defaultImagePair = nullptr;
    DOZE::AnimationDef* defaultAnimation = nullptr;
};

// Size as an area: the actual area counts, the display area is drawn and simulated and
// follows the actual area with a throb after meals.
struct EntitySize {
    double width = 50.0;
    double height = 50.0;
    double aspectRatio = 1.0; // height / width
    bool customAreaCoverage = false;
    double areaCoverage = 0.6; // part of the width x height box the area fills
    double actualArea = 10.0;
    double displayArea = 10.0;
    double initialArea = -1.0; // unset below 0; the floor of damage
    double throbArea = 10.0;
    double throbTime = 1000.0; // seconds since the last meal
};

// How the entity moves and turns (settings of the definition).
struct EntityMotion {
    bool directedTravel = false;
    bool moveToTurn = false;
    double turnRadius = 1.5;      // heights
    double maxAngularVel = 360.0; // degrees per second
    double angularAccel = 1000.0; // degrees per second squared
    bool smoothTurn = true;
    double linearDamping = 4.0;
    double angularDamping = 4.0;
    DOZE::Vector2d initialVel; // widths per second
    double initialAngularVel = 0.0;
    bool wobble = false;
    bool goThroughEdge = true;
    bool applyForceOnlyInWater = false;
    bool allowSpin = false;
    bool allowTurn = false;
    double ignoreIfBiggerArea = 8.0;
};

// The motion state that follows the body from update to update.
struct EntityMotionState {
    bool wobblePhase = false;
    bool wasUnderwater = false;
    // Box2D 2.4.1 has no per-body time-of-impact switch: the flag lives here. It is cleared
    // for the step after a player grew against a static body and set again each update.
    bool timeOfImpact = true;
};

// Life, death and being eaten.
struct EntityLife {
    bool removeFromEngine = false;
    bool beingEaten = false;
    bool dead = false;
    bool wasEmitted = false;
    bool convertParticles = false;
    double outOfBoundsTime = 0.0;
    double damageCooldown = 1000.0; // seconds since the last damage taken
    double livedFor = 0.0;
};

// The shrink into the eater while the entity is being eaten.
struct EntityEatenState {
    double time = 0.0;
    double duration = 0.5;
    bool particlesEmitted = false;
    DOZE::Vector2d startPos;
    DOZE::Vector2d offset; // start position minus the eater's centre
    double startDisplayArea = 10.0;
};

// What the entity does to others and what others do to it.
struct EntityDamage {
    double fracMax = 0.0, ratioMax = 1.0;
    double fracMin = 0.0, ratioMin = 1.0;
    float damagerAreaMult = 1.0f;
    bool destroySelfExplosion = false;
    bool growEat = false;
    bool alwaysDeadlyToGoo = false;
    bool neverDeadlyToGoo = false; // cache of initNeverDeadly
};

// Sounds; the effects belong to the sound-effect system.
struct EntitySounds {
    SoundEffect* eaten = nullptr;
    SoundEffect* normalDeath = nullptr;
    SoundEffect* attack = nullptr;
    SoundEffect* damage = nullptr;
    SoundEffectLoop* loop = nullptr;
    SoundEffectLoop* firstLoop = nullptr;
};

// The channels the loop sounds play on; -1 while silent.
struct EntityLoopChannels {
    int loop = -1;
    int firstLoop = -1;
};

// Gravity and buoyancy, and how long the entity lives.
struct EntityBehaviour {
    std::vector<GravBuoyPoint> buoyancyPoints;
    bool lifeLengthSet = false;
    double lifeLength = 0.0;
};

// An entity's components and parts: made with the first of them, most entities have none.
struct EntityAddOns {
    std::array<std::unique_ptr<EntityComponent>, EntityComponent::KIND_COUNT> components;
    std::array<boost::shared_ptr<EntityPart>, EntityPart::KIND_COUNT> parts;
};

// What a definition sets and its placed copies share (see ElementEntity::settings).
struct EntitySettings {
    EntityIdentity identity;
    EntityLook look;
    EntityMotion motion;
    EntityDamage damage;
    EntitySounds sounds;
    EntityBehaviour behaviour;
    boost::shared_ptr<ShapeDefs> shapes; // shared with every copy, also after a write
};

// The game object: the player's goo, every creature, object, projectile and prop. A
// prototype (definition) is configured by the definition tables and kept by the registry;
// level entities are copies of prototypes (copy constructor), placed by their level record.
//
// Behaviour comes from data and parts: reaction rules decide what a touch does, controllers
// steer, components add small behaviours, pictures draw. An entity eats by taking the eaten
// entity out of the world and holding it for 0.5 s while it shrinks into the eater; it grows
// by the eaten area times the growth rate and swells (throbs) a little beyond.
//
// Invariants: height = aspect ratio x width; draw scale = width / natural width; diameter
// = draw scale x natural diameter; area = width^2 x aspect ratio x area coverage.
// Main thread only; the body is rebuilt only between world steps.
class ElementEntity : public ElementEntityBase, public LoopSoundListener {
public:
    // Time-of-impact and size limits that keep the body sound.
    static constexpr double MIN_BODY_WIDTH = 0.01;
    // Bodies below this diameter use the small-scale shape.
    static constexpr double SMALL_SHAPE_DIAMETER = 40.0;
    // The fastest spin (radians per second, body sense) before the limit applies.
    static constexpr double MAX_BODY_SPIN = 15.725153;
    static constexpr double DAMAGE_COOLDOWN = 1.5;
    static constexpr double THROB_LENGTH = 1.15;
    static constexpr double GROWTH_CAP_FACTOR = 1.25;
    static constexpr double OUT_OF_BOUNDS_DEATH = 5.0;

    ElementEntity();
    // A level entity or variant from a prototype: see the copy rule in the source.
    ElementEntity(const ElementEntity& other);
    ~ElementEntity() override;
    // Entities made and not yet deleted, in the whole program (each is an Element too).
    static long getLiveCount() { return liveCount; }

    boost::shared_ptr<Element> clone() override;
    virtual boost::shared_ptr<ElementEntity> cloneEntity();
    // Drops the emitter, the eaten list and every controller.
    void clearReferences() override;

    // --- Identity ---------------------------------------------------------------------
    const std::string& getName() const { return settings->identity.name; }
    // With registerCategory the name also becomes a new AI category of this entity.
    void setName(const std::string& name, bool registerCategory);
    int getAICategory() const { return settings->identity.aiCategory; }
    const std::string& getDisplayName() const;
    void setDisplayName(const std::string& name);
    // The display name becomes the string table's text for the key (keys <name>_disp), looked
    // up at its first use: a missing key is logged then.
    void setDisplayNameFromTable(const std::string& key);
    void setUseOthersInterVars(bool on) { settings.edit().identity.useOthersInterVars = on; }
    bool getUseOthersInterVars() const { return settings->identity.useOthersInterVars; }
    int getEatenEntityIndex() const { return settings->identity.eatenEntityIndex; }
    void setEatenEntityIndex(int row) { settings.edit().identity.eatenEntityIndex = row; }
    bool isPlayer() const override { return settings->identity.player; }
    void setPlayer(bool on) { settings.edit().identity.player = on; }
    void setTransferLevels(int count) { settings.edit().identity.transferLevels = count; }
    int getTransferLevels() const override { return settings->identity.transferLevels; }
    void setSpecial(int value) { settings.edit().identity.special = value; }
    int getSpecial() const { return settings->identity.special; }
    void setRandomCatName(bool on) { randomCatName = on; }
    bool getRandomCatName() const { return randomCatName; }
    std::string getDebugName() override { return "Entity " + settings->identity.name; }
    void setAICategoriesFromStrings();

    // --- Placement --------------------------------------------------------------------
    DOZE::Vector2d getPos() const override { return position; }
    // Moves the entity in its quadtree unless it is being eaten.
    void setPos(DOZE::Vector2d pos) override;
    double getAngle() const override { return angle; }
    void setAngle(double degrees) override { angle = degrees; }
    void scaleFromCurrent(double factor) override { setWidth(size.width * factor); }
    void rotateFromCurrent(double degrees) override { setAngle(angle + degrees); }
    void setLevel(Level* stage);
    Level* getLevel() const { return level; }
    void setQuadtree(Quadtree* node) override { quadtree = node; }
    Quadtree* getQuadtree() const override { return quadtree; }

    // --- Size -------------------------------------------------------------------------
    double getWidth() const override { return size.width; }
    double getHeight() const override { return size.height; }
    void setWidth(double width) { size.width = width; }
    // Height, draw scale and diameter from the width; rebuilds the body at the new size.
    void calcOtherVars() override;
    void setAreaFromWidth();
    void setToNaturalWidth() { setWidth(settings->look.naturalWidth); }
    double getActualArea() const override { return size.actualArea; }
    // The first actual area also becomes the initial area (and a player's growth tracker).
    void setActualArea(double area);
    double getDisplayArea() const { return size.displayArea; }
    // Changes of 0.01 or less are ignored; else the width follows.
    void setDisplayArea(double area);
    double getInitialArea() const { return size.initialArea; }
    void setInitialArea(double area) { size.initialArea = area; }
    void resetThrobArea();
    double getThrobArea() const { return size.throbArea; }
    void setAreaCoverage(double coverage);
    void setCustomAreaCoverage(double coverage);
    double getAreaCoverage() const { return size.areaCoverage; }
    void setAspectRatio(double ratio) { size.aspectRatio = ratio; }
    double getAspectRatio() const { return size.aspectRatio; }
    // sqrt(area / coverage / aspect ratio); 0 when coverage or aspect ratio is not
    // positive, or the area is negative or not finite.
    double areaToWidth(double area) const;
    double widthToArea(double width) const;
    void setNaturalWidth(int width) { settings.edit().look.naturalWidth = width; }
    void setNaturalHeight(int height) { settings.edit().look.naturalHeight = height; }
    int getNaturalWidth() const { return settings->look.naturalWidth; }
    int getNaturalHeight() const { return settings->look.naturalHeight; }
    void setNaturalDiameter(double diameter) { settings.edit().look.naturalDiameter = diameter; }
    double getNaturalDiameter() const { return settings->look.naturalDiameter; }
    // The natural diameter from the natural size and the shadow.
    void calcDiameter();
    void calcSizeAndCoverage() {}
    void computeInitialVars() {}

    double getExtentX1() const override { return position.x - getRadius(); }
    double getExtentX2() const override { return position.x + getRadius(); }
    double getExtentY1() const override { return position.y - getRadius(); }
    double getExtentY2() const override { return position.y + getRadius(); }
    double getExtentCenterX() const override { return position.x; }
    double getExtentCenterY() const override { return position.y; }
    double getExtentBigDim() const override { return diameter; }
    double getDiameter() const override { return diameter; }
    double getRadius() const override { return diameter * 0.5; }
    double getBiggerDim() const override;

    // --- Look -------------------------------------------------------------------------
    DOZE::Sprite* getSprite() const { return sprite.get(); }
    void createSpriteFromVars();
    void setImageName(const std::string& pairName);
    void setAnimationName(const std::string& name);
    void setCellOrAnimation(const CellOrAnimation& picture);
    CellOrAnimation getCellOrAnimation() const;
    void setDefaultImagePair(DOZE::ImageMapCellPair* pair)
    {
        settings.edit().look.defaultImagePair = pair;
    }
    void setDefaultAnimation(DOZE::AnimationDef* definition)
    {
        settings.edit().look.defaultAnimation = definition;
    }
    // Takes ownership.
    void addVisualRep(VisualRep* rep);
    VisualRep* getVisualRep(int index) const { return visualReps[static_cast<size_t>(index)].get(); }
    int getNumVisualReps() const { return static_cast<int>(visualReps.size()); }
    int getActiveVisualRepIndex() const { return activeVisualRep; }
    // The goo picture (the one picture whose isGooRep is true); null when none.
    VisualRepGoo* getVisualRepGoo() const;
    // Clip pairs wider or taller than the sprite's largest source become 0.
    void setClip(int left, int top, int right, int bottom);
    int getClipLeft() const { return settings->look.clipLeft; }
    int getClipRight() const { return settings->look.clipRight; }
    int getClipTop() const { return settings->look.clipTop; }
    int getClipBottom() const { return settings->look.clipBottom; }
    void setFlipY(bool flip) { settings.edit().look.flipY = flip; }
    bool getFlipY() const { return settings->look.flipY; }
    void setColour(const DOZE::Colour& c) { settings.edit().look.colour = c; }
    const DOZE::Colour& getColour() const { return settings->look.colour; }
    void setEffectColour(const DOZE::Colour& c) { settings.edit().look.effectColour = c; }
    const DOZE::Colour& getEffectColour() const { return settings->look.effectColour; }
    DOZE::Colour getFinalEffectColour() const
    {
        return settings->look.colour * settings->look.effectColour;
    }
    void setShadowType(int type) { settings.edit().look.shadowType = type; }
    int getShadowType() const { return settings->look.shadowType; }
    void setShadowPair(DOZE::ImageMapCellPair* pair) { settings.edit().look.shadowPair = pair; }
    DOZE::ImageMapCellPair* getShadowPair() const { return settings->look.shadowPair; }
    void setShadowSourceOffsetEnt(const DOZE::Vector2d& offset)
    {
        settings.edit().look.shadowSourceOffset = offset;
    }
    const DOZE::Vector2d& getShadowSourceOffsetEnt() const
    {
        return settings->look.shadowSourceOffset;
    }
    void setShadowOffsetEnt(const DOZE::Vector2d& offset)
    {
        settings.edit().look.shadowOffset = offset;
    }
    const DOZE::Vector2d& getShadowOffsetEnt() const { return settings->look.shadowOffset; }
    void setShadowWidthEnt(double width) { settings.edit().look.shadowWidth = width; }
    double getShadowWidthEnt() const { return settings->look.shadowWidth; }
    void setShadowHeightEnt(double height) { settings.edit().look.shadowHeight = height; }
    double getShadowHeightEnt() const { return settings->look.shadowHeight; }
    void setShadowOpacity(double opacity) { settings.edit().look.shadowOpacity = opacity; }
    double getShadowOpacity() const { return settings->look.shadowOpacity; }
    void setDontUseMini(bool on) { settings.edit().look.dontUseMini = on; }
    void setAnimFeetDistFromCenter(double widths) { settings.edit().look.feetDistance = widths; }
    double getAnimFeetDistFromCenter() const { return settings->look.feetDistance; }
    // "shape" 1, "self" 2, anything else 0 (exact words); and back ("none" for others).
    static int shadowTypeStringToInt(const std::string& word);
    static std::string shadowTypeIntToString(int type);
    // The angle into [0, 360), then snapped to the nearest multiple of step.
    static double lockAngleToIncrement(double angle, double step);
    std::string getOneNeededImage() const;
    void setNeededImages() override;
    void setNeededSounds() override;

    // --- Motion settings --------------------------------------------------------------
    void setDirectedTravel(bool on) { settings.edit().motion.directedTravel = on; }
    bool getDirectedTravel() const { return settings->motion.directedTravel; }
    void setMoveToTurn(bool on) { settings.edit().motion.moveToTurn = on; }
    bool getMoveToTurn() const { return settings->motion.moveToTurn; }
    void setTurnRadius(double heights) { settings.edit().motion.turnRadius = heights; }
    double getTurnRadius() const { return settings->motion.turnRadius; }
    void setMaxAngularVel(double degreesPerSecond)
    {
        settings.edit().motion.maxAngularVel = degreesPerSecond;
    }
    double getMaxAngularVel() const { return settings->motion.maxAngularVel; }
    void setAngularAccel(double degreesPerSecond2)
    {
        settings.edit().motion.angularAccel = degreesPerSecond2;
    }
    double getAngularAccel() const { return settings->motion.angularAccel; }
    void setSmoothTurn(bool on) { settings.edit().motion.smoothTurn = on; }
    bool getSmoothTurn() const { return settings->motion.smoothTurn; }
    void setLinearDamping(double damping) { settings.edit().motion.linearDamping = damping; }
    void setAngularDamping(double damping) { settings.edit().motion.angularDamping = damping; }
    double getLinearDamping() const { return settings->motion.linearDamping; }
    double getAngularDamping() const { return settings->motion.angularDamping; }
    void setStaticBody(bool on) { staticBody = on; }
    bool getStaticBody() const { return staticBody; }
    void setInitialVelX(double widthsPerSecond)
    {
        settings.edit().motion.initialVel.x = widthsPerSecond;
    }
    double getInitialVelX() const { return settings->motion.initialVel.x; }
    void setInitialVelY(double widthsPerSecond)
    {
        settings.edit().motion.initialVel.y = widthsPerSecond;
    }
    double getInitialVelY() const { return settings->motion.initialVel.y; }
    void setInitialAngularVel(double degreesPerSecond)
    {
        settings.edit().motion.initialAngularVel = degreesPerSecond;
    }
    double getInitialAngularVel() const { return settings->motion.initialAngularVel; }
    void setWobble(bool on) { settings.edit().motion.wobble = on; }
    bool getWobble() const { return settings->motion.wobble; }
    void setGoThroughEdge(bool on) { settings.edit().motion.goThroughEdge = on; }
    bool getGoThroughEdge() const override { return settings->motion.goThroughEdge; }
    void setApplyForceOnlyInWater(bool on) { settings.edit().motion.applyForceOnlyInWater = on; }
    bool getApplyForceOnlyInWater() const { return settings->motion.applyForceOnlyInWater; }
    void setAllowSpin(bool on) { settings.edit().motion.allowSpin = on; }
    void setAllowTurn(bool on) { settings.edit().motion.allowTurn = on; }
    void setIgnoreIfBiggerArea(double factor)
    {
        settings.edit().motion.ignoreIfBiggerArea = factor;
    }
    double getIgnoreIfBiggerArea() const { return settings->motion.ignoreIfBiggerArea; }
    // Gravity and buoyancy in side-view levels, sprite units per second squared.
    void addCenterGravBuoy(double gravity, double buoyancy)
    {
        settings.edit().behaviour.buoyancyPoints.emplace_back(gravity, buoyancy);
    }
    void addGravBuoyPoint(const DOZE::Vector2d& offsetWidths, double gravity, double buoyancy)
    {
        settings.edit().behaviour.buoyancyPoints.emplace_back(offsetWidths, gravity, buoyancy);
    }
    int getNumGravBuoyPoints() const
    {
        return static_cast<int>(settings->behaviour.buoyancyPoints.size());
    }
    const GravBuoyPoint& getGravBuoyPoint(int index) const
    {
        return settings->behaviour.buoyancyPoints.at(index);
    }
    bool getTimeOfImpact() const { return motionState.timeOfImpact; }

    // --- Physics body -----------------------------------------------------------------
    void setb2world(const boost::shared_ptr<b2World>& world,
                    const boost::shared_ptr<Element>& self) override;
    // Nothing with an emitter, without shapes or without a world.
    void createB2Body() override;
    void deleteB2Body();
    b2Body* getB2Body() const { return body; }
    // Static entities are updated only while seen.
    int getUpdateType() override { return staticBody ? UPDATE_WHEN_VISIBLE : UPDATE_ALWAYS; }
    DOZE::Vector2d getVel() const;
    double getAngularVel() const;
    DOZE::Vector2d getTurningPoint() const;
    // A force (newtons) at a point (sprite units), kept until the next update so that a
    // rebuilt body gets it again.
    void applyForce(const DOZE::Vector2d& force, const DOZE::Vector2d& point);
    int getNumStaticContacts() const;
    bool isContactingElement(const Element* element) const;
    const boost::shared_ptr<ShapeDefs>& getShapes() const { return settings->shapes; }

    // --- Motion requests --------------------------------------------------------------
    // Speeds in widths per second and per second squared.
    void goToPos(const DOZE::Vector2d& target, double maxSpeed, double accel, bool onlyWhenFacing);
    void turnToAngle(double target, double accel, double maxVel);
    bool limitMaxSpeedSmooth(double) { return false; }
    bool isUnderwater() const;
    double getDistanceUnderwater() const;
    void spinIfNeeded();

    // --- Area, eating and damage ------------------------------------------------------
    // This entity eats eaten; eater is the shared handle of this entity.
    void eatEntity(const boost::shared_ptr<ElementEntity>& eaten,
                   const boost::shared_ptr<ElementEntity>& eater);
    void setBeingEaten(const boost::shared_ptr<ElementEntity>& eater);
    bool getBeingEaten() const override { return life.beingEaten; }
    bool eatenExists(const ElementEntity* entity) const;
    int getNumEaten() const { return static_cast<int>(eatenList.size()); }
    // The entities this one is eating, oldest first.
    const std::list<boost::shared_ptr<ElementEntity>>& getEatenList() const { return eatenList; }
    void damageEntity(ElementEntity* target);
    void takeDamage(ElementEntity* damager);
    // Evaluated on the damager.
    double getFracDamage(double victimArea) const;
    double getDamageAmount(const ElementEntity* damager, double area) const;
    void setFracDamage(double fraction);
    void setFracDamageMax(double fraction, double ratio);
    void setFracDamageMin(double fraction, double ratio);
    void setDamagerAreaMult(float mult) { settings.edit().damage.damagerAreaMult = mult; }
    void setDestroySelfExplosion(bool on) { settings.edit().damage.destroySelfExplosion = on; }
    void setGrowEat(bool on) { settings.edit().damage.growEat = on; }
    bool getDestroySelfExplosion() const { return settings->damage.destroySelfExplosion; }
    bool getGrowEat() const { return settings->damage.growEat; }
    void setAlwaysDeadlyToGoo(bool on) { settings.edit().damage.alwaysDeadlyToGoo = on; }
    void initNeverDeadly();
    bool deadlyToGoo() const;
    void destroySelf();
    void setLifeLength(double seconds);
    // False until setLifeLength: the entity then lives for ever.
    bool hasLifeLength() const { return settings->behaviour.lifeLengthSet; }
    double getLifeLength() const { return settings->behaviour.lifeLength; }
    double getLivedFor() const { return life.livedFor; }
    void setDead(bool on) { life.dead = on; }
    bool isDead() const override { return life.dead; }
    void setRemoveFromEngine(bool on) { life.removeFromEngine = on; }
    bool getRemoveFromEngine() const override { return life.removeFromEngine; }
    void setWasEmitted(bool on) { life.wasEmitted = on; }
    bool recentlyEmitted() const override;
    void setConvertOldToNewParticles(bool on) { life.convertParticles = on; }
    bool inLevelBounds() const;
    void updateOutOfBounds();
    double getOutOfBoundsFor() const override { return life.outOfBoundsTime; }
    double getDamageCooldown() const { return life.damageCooldown; }

    // --- Sounds -----------------------------------------------------------------------
    // Names not in the sound-effect system leave the sound empty.
    void setEatenSound(const std::string& name);
    void setNormalDeathSound(const std::string& name);
    void setAttackSound(const std::string& name);
    void setDamageSound(const std::string& name);
    void setLoopSound(const std::string& name);
    void setFirstLoopSound(const std::string& name);
    // The loops themselves (not owned).
    void setLoopSoundEffect(SoundEffectLoop* loop) { settings.edit().sounds.loop = loop; }
    void setFirstLoopSoundEffect(SoundEffectLoop* loop) { settings.edit().sounds.firstLoop = loop; }
    SoundEffect* getEatenSound() const { return settings->sounds.eaten; }
    SoundEffect* getAttackSound() const { return settings->sounds.attack; }
    SoundEffect* getNormalDeathSound() const { return settings->sounds.normalDeath; }
    SoundEffect* getDamageSound() const { return settings->sounds.damage; }
    SoundEffectLoop* getLoopSound() const { return settings->sounds.loop; }
    SoundEffectLoop* getFirstLoopSound() const { return settings->sounds.firstLoop; }
    void getVolumePan(float& volume, float& pan) const;
    void getVolumePanLoopSound(float& volume, float& pan) const;
    void getVolumePanHelper(float multiplier, float& volume, float& pan) const;
    float getSoundSizeMultiplier() const;
    float getSoundSizeMultiplierLoopSound() const;
    void playEatenSound();
    void playDamageSound();
    void loopSoundStopped(SoundEffectLoop* loop) override;
    // Each stops only a channel this entity still holds.
    void stopFirstLoopSound();
    void stopLoopSound();
    void stopLoopSounds();

    // --- Reactions --------------------------------------------------------------------
    EntityReactions& getEntityReactions() { return reactions; }
    const EntityReactions& getEntityReactions() const { return reactions; }
    int getReactionEffect(const ElementEntity* other) const;
    // False (logged) for a reaction code outside 0..5.
    bool addEntityReaction(const std::string& category, int condition, int reaction,
                           bool eatWhenDeadly = false);
    bool addEntityReactionAllEntities(int condition, int reaction);

    // --- Controllers ------------------------------------------------------------------
    void addController(const boost::shared_ptr<EntityController>& controller);
    const boost::shared_ptr<EntityController>& getController(int index) const
    {
        return controllers[static_cast<size_t>(index)];
    }
    int getNumControllers() const { return static_cast<int>(controllers.size()); }
    const boost::shared_ptr<EntityController>& getActiveController() const { return activeController; }
    bool getActiveIsFirst() const { return activeIsFirst; }
    bool isAttackingEntity(const ElementEntity* other) const;
    void touchEvent();
    void resetControls();

    // --- Components and parts ---------------------------------------------------------
    void createEntityTracker() { createComponent(EntityComponent::TRACKER); }
    void createEntityOnGround() { createComponent(EntityComponent::ON_GROUND); }
    void createEntityForceHardTurn() { createComponent(EntityComponent::FORCE_HARD_TURN); }
    void createEntityYumYumSound() { createComponent(EntityComponent::YUM_YUM_SOUND); }
    void createEntityGooSounds() { createComponent(EntityComponent::GOO_SOUNDS); }
    void createEntityColourModifier() { createComponent(EntityComponent::COLOUR_MODIFIER); }
    void createEntityPinnedDown() { createComponent(EntityComponent::PINNED_DOWN); }
    // Null when the entity has no component of that kind.
    EntityComponent* getComponent(EntityComponent::Kind kind) const
    {
        return addOns ? addOns->components[kind].get() : nullptr;
    }
    // The goo's sound set and eating memory; null when the entity has none.
    EntityGooSounds* getEntityGooSounds() const;
    EntityYumYumSound* getEntityYumYumSound() const;
    void createComponent(EntityComponent::Kind kind);
    // Empty when the entity has no part of that kind.
    const boost::shared_ptr<EntityPart>& getPart(EntityPart::Kind kind) const;
    void setPart(EntityPart::Kind kind, const boost::shared_ptr<EntityPart>& part);
    bool hasEntityEmitter() const override { return addOns && addOns->parts[EntityPart::EMITTER]; }

    // --- Update and drawing -----------------------------------------------------------
    void update() override;
    void updateActiveControllers();
    void updateVisualReps();
    void updateActiveVisualRep(double moveSpeed);
    void initActiveVisualRep() override;
    void prefetchActiveVisualRep(bool pointedTo) const override;
    void playAttackAnimation();
    bool getCurrentVisualRepIsAction() const;
    bool getJustAdded() const { return justAdded; }
    void draw(SpriteToScreen* view) override;
    void drawShadow1(SpriteToScreen* view) override;
    void drawNormal1(SpriteToScreen* view) override;
    void drawShadow(SpriteToScreen* view);
    void drawShadowSelf(SpriteToScreen* view);
    void drawShadowShape(SpriteToScreen* view);
    void drawBase(SpriteToScreen* view);
    void drawShapes(SpriteToScreen* view);
    // Draws at a screen point (the HUD, the gallery, the results window).
    void drawToScreen(const DOZE::Vector2d& screenPosition, double drawAngle, double drawSize,
                      double opacity, bool shadowOnly);

    // --- Level record -----------------------------------------------------------------
    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) override;
    // The name is read by the layer before it makes the entity.
    void readBinary(DOZE::BinaryFile& file, int version) override;
    void writeBinary(DOZE::BinaryFile& file, int version) override;
    void initPostLoadVars(bool editing) override;
    void postAddElement() override;

private:
    static long liveCount;

    // Eating, each update of the eaten entity: shrink and slide into the eater.
    void updateBeingEaten();
    // Each update: the display area toward the throb target.
    void updateThrob();
    // The entity leaves the world: removal mark, body destroyed, dead.
    void dieQuietly();
    void emitParticles(int count, int type, double minSpeed, double maxSpeed, double size,
                       double particleLife, const DOZE::Colour& colour);
    void emitNonGooEatenParticles();
    void emitDamageParticles(const ElementEntity* damager, double amount);
    void updateEatenList();
    void syncFromBody();
    void rebuildBody();
    void setActiveVisualRepOfType(int type);
    VisualRep::Placement activePlacement() const;
    void wobbleBody();
    void updateWater();
    void limitSidewaysMovement();
    void updateLoopSounds();
    // Plays the effect (if any) at the volume and pan of the entity's place.
    void playHere(SoundEffect* effect) const;
    void feedSprite();
    void drawBaseSprite(SpriteToScreen* view, float opacity);
    void readAreaFromRecord(double area);
    // One attribute of the XML record and the field it reads into and writes from.
    struct XmlAttribute {
        const char* key;
        double* doubleValue = nullptr;
        int* intValue = nullptr;
        float* floatValue = nullptr;
        bool* boolValue = nullptr;
        static XmlAttribute ofDouble(const char* k, double& v) { return {k, &v, nullptr, nullptr, nullptr}; }
        static XmlAttribute ofInt(const char* k, int& v) { return {k, nullptr, &v, nullptr, nullptr}; }
        static XmlAttribute ofFloat(const char* k, float& v) { return {k, nullptr, nullptr, &v, nullptr}; }
        static XmlAttribute ofBool(const char* k, bool& v) { return {k, nullptr, nullptr, nullptr, &v}; }
    };
    std::vector<XmlAttribute> xmlAttributes();
    void readPartXML(DOZE::XmlElement& element, const char* name, EntityPart::Kind kind);
    // The body's angle as a game angle in [0, 360).
    double bodyAngle() const;
    // The add-ons, made when first needed.
    EntityAddOns& ownAddOns();

    // What the world and the editor read whenever they add, find or take out the entity (its
    // place in the quadtree, its update type, postAddElement): kept together at the front,
    // so that moving many entities touches a few cache lines of each; finding one reads
    // only the first four.
    DOZE::Vector2d position;
    double diameter = 1.0; // draw scale x natural diameter
    Quadtree* quadtree = nullptr;
    bool staticBody = false;
    bool justAdded = false; // set when added to a level, cleared at the end of its first update
    bool randomCatName = false;
    std::vector<boost::shared_ptr<EntityController>> controllers;
    b2Body* body = nullptr;
    double angle = 0.0;

    // The settings that placed entities take from their definition: shared with the entity
    // they were copied from until either changes them (clones copy a reference count).
    CopyOnWrite<EntitySettings> settings;
    // Shared in the same way until the entity sets or looks up its own.
    mutable CopyOnWrite<EntityDisplayName> displayName;
    EntitySize size;
    EntityMotionState motionState;
    EntityLife life;
    // Written only while the entity is being eaten: until then shared like the settings.
    CopyOnWrite<EntityEatenState> eatenState;
    EntityLoopChannels loopChannels;

    std::unique_ptr<DOZE::Sprite> sprite;
    std::vector<std::unique_ptr<VisualRep>> visualReps;
    int activeVisualRep = -1;
    // Each entity's own: a copy made in a deadly game changes some rules (see EntityReaction).
    EntityReactions reactions;
    // Null until the entity gets its first component or part.
    std::unique_ptr<EntityAddOns> addOns;
    boost::shared_ptr<EntityController> activeController;
    bool activeIsFirst = true;

    boost::shared_ptr<b2World> world;
    boost::weak_ptr<Element> self;
    // Forces applied since the last update: a rebuilt body gets them again.
    std::vector<std::pair<DOZE::Vector2d, DOZE::Vector2d>> pendingForces;
    Level* level = nullptr;
    boost::weak_ptr<ElementEntity> eater;
    std::list<boost::shared_ptr<ElementEntity>> eatenList;
};

#endif
