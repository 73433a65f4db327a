/*
 * Implements the game entity: how it is built and copied, how its size converts between width and
 * area, its shadow-aware natural diameter, its pictures, sounds, rules, controllers and add-ons.
 * The shared groups are read through operator-> and changed only through edit(), which first
 * detaches a copy that others still hold. So a change to a placed copy never reaches its
 * prototype, or the reverse. Add-ons are made only when first needed. A copy creates its
 * components fresh, and clones its parts and controllers and points them at itself.
 */
#include "elemententity.h"

#include <algorithm>
#include <cmath>

#include <boost/make_shared.hpp>

#include "debugfile.h"
#include "dozeanimationdefs.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozesprite.h"
#include "dozestringtable.h"
#include "entityaicategories.h"
#include "entitycontroller.h"
#include "entitygoosounds.h"
#include "entityyumyumsound.h"
#include "shapedefs.h"
#include "soundeffect.h"
#include "soundeffectloop.h"
#include "soundeffectsystem.h"
#include "visualrep.h"
#include "visualrepgoo.h"

namespace {

// Indexed by EntityLook::ShadowType (0 none, 1 shape, 2 self); SHADOW_TYPE_COUNT has to match the
// number of words.
const char* const SHADOW_TYPE_WORDS[] = {"none", "shape", "self"};
constexpr int SHADOW_TYPE_COUNT = 3;

// pair is dereferenced without a check, so callers pass a non-null pair.
std::unique_ptr<DOZE::Sprite> spriteOfPair(const DOZE::ImageMapCellPair* pair)
{
    std::unique_ptr<DOZE::Sprite> sprite(new DOZE::Sprite());
    sprite->setImageMap(pair->imageMap);
    sprite->setCell(pair->cell);
    return sprite;
}

std::unique_ptr<DOZE::Sprite> spriteOfAnimation(DOZE::AnimationDef* definition)
{
    std::unique_ptr<DOZE::Sprite> sprite(new DOZE::Sprite());
    sprite->playAnimation(definition, 1.0, nullptr);
    return sprite;
}

SoundEffect* effectNamed(const std::string& name)
{
    return SoundEffectSystem::instance()->getSoundEffect(name);
}

SoundEffectLoop* loopNamed(const std::string& name)
{
    return SoundEffectSystem::instance()->getSoundEffectLoop(name);
}

} // namespace

// Raised by each constructor and lowered by the destructor; it is a plain long, so it is changed
// on the main thread only.
long ElementEntity::liveCount = 0;

ElementEntity::ElementEntity()
{
    ++liveCount;
    // An entity built from scratch gets its own empty shape set. edit() copies the shared_ptr and
    // not the ShapeDefs, so copies keep using this set even after they write their settings.
    settings.edit().shapes.reset(new ShapeDefs());
}

// The copy rule: state is copied group by group; the definition's settings (with the sounds,
// buoyancy and shape set), the display name and the state of being eaten are shared until
// either entity changes them (the shape set even then); pictures, rules, controller settings
// and the emitter are deep-copied; components are made fresh. Body, world, level, quadtree,
// eater and eaten list stay empty.
ElementEntity::ElementEntity(const ElementEntity& other)
    : ElementEntityBase(other), position(other.position), diameter(other.diameter),
      staticBody(other.staticBody), justAdded(other.justAdded), randomCatName(other.randomCatName),
      angle(other.angle), settings(other.settings), displayName(other.displayName),
      size(other.size), motionState(other.motionState), life(other.life),
      eatenState(other.eatenState), loopChannels(other.loopChannels),
      activeVisualRep(other.activeVisualRep), reactions(other.reactions),
      activeIsFirst(other.activeIsFirst)
{
    ++liveCount;
    // A custom coverage and particle conversion are not inherited. The copy accepts a derived
    // coverage again and starts without conversion.
    size.customAreaCoverage = false;
    life.convertParticles = false;
    // Each entity gets its own sprite, so each animates on its own.
    if (other.sprite) {
        sprite.reset(new DOZE::Sprite(*other.sprite));
    }
    for (const std::unique_ptr<VisualRep>& rep : other.visualReps) {
        visualReps.emplace_back(rep->clone());
    }
    // Components are made fresh by kind and none of their state is copied. Parts are cloned, and
    // setPart points each clone at this entity.
    if (other.addOns) {
        for (int kind = 0; kind < EntityComponent::KIND_COUNT; ++kind) {
            if (other.addOns->components[kind]) {
                createComponent(static_cast<EntityComponent::Kind>(kind));
            }
        }
        for (int kind = 0; kind < EntityPart::KIND_COUNT; ++kind) {
            if (const boost::shared_ptr<EntityPart>& part = other.addOns->parts[kind]) {
                setPart(static_cast<EntityPart::Kind>(kind), part->clone());
            }
        }
    }
    // The original's active controller is found by pointer identity, so the copy's active
    // controller is the clone of that one.
    for (const boost::shared_ptr<EntityController>& controller : other.controllers) {
        boost::shared_ptr<EntityController> copy = controller->clone();
        copy->setEntity(this);
        controllers.push_back(copy);
        if (other.activeController == controller) {
            activeController = copy;
        }
    }
}

// stopLoopSounds reads the settings and passes this entity to the loops, so it releases any
// channel this entity still holds.
ElementEntity::~ElementEntity()
{
    --liveCount;
    sprite.reset();
    if (addOns) {
        for (std::unique_ptr<EntityComponent>& component : addOns->components) {
            component.reset();
        }
    }
    visualReps.clear();
    deleteB2Body();
    eatenList.clear();
    stopLoopSounds();
}

boost::shared_ptr<Element> ElementEntity::clone()
{
    return cloneEntity();
}

boost::shared_ptr<ElementEntity> ElementEntity::cloneEntity()
{
    // One block with the reference counts, which every holder of the copy touches.
    return boost::make_shared<ElementEntity>(*this);
}

// Only the emitter part is reset; the add-ons themselves and every other part are kept.
void ElementEntity::clearReferences()
{
    if (addOns) {
        addOns->parts[EntityPart::EMITTER].reset();
    }
    eatenList.clear();
    controllers.clear();
    activeController.reset();
}

void ElementEntity::setName(const std::string& name, bool registerCategory)
{
    // edit() detaches shared settings before the name changes, so the entity it was copied from
    // keeps its own name.
    settings.edit().identity.name = name;
    if (registerCategory) {
        settings.edit().identity.aiCategory = EntityAICategories::instance()->addCategory(name);
    }
}

// A const method that still writes, because displayName is mutable. The first read of a name set
// by key looks the key up and detaches the record, so other holders keep their own unread key.
// Later reads return the stored text.
const std::string& ElementEntity::getDisplayName() const
{
    if (displayName->unread) {
        EntityDisplayName& own = displayName.edit();
        own.text = DOZE::StringTable::instance()->getString(own.key);
        own.unread = false;
    }
    return displayName->text;
}

void ElementEntity::setDisplayName(const std::string& name)
{
    EntityDisplayName& own = displayName.edit();
    own.text = name;
    own.unread = false;
}

// Only stores the key; getDisplayName does the lookup when the name is first read.
void ElementEntity::setDisplayNameFromTable(const std::string& key)
{
    EntityDisplayName& own = displayName.edit();
    own.key = key;
    own.unread = true;
}

void ElementEntity::setAICategoriesFromStrings()
{
    reactions.setAICategoriesFromStrings();
    for (const boost::shared_ptr<EntityController>& controller : controllers) {
        controller->setAICategoriesFromStrings();
    }
}

void ElementEntity::setLevel(Level* stage)
{
    level = stage;
    for (const boost::shared_ptr<EntityController>& controller : controllers) {
        controller->setLevel(stage);
    }
}

double ElementEntity::getBiggerDim() const
{
    return std::max(size.width, size.height);
}

// Ignored once a custom coverage is set, so a derived value never overwrites one set by hand.
void ElementEntity::setAreaCoverage(double coverage)
{
    if (!size.customAreaCoverage) {
        size.areaCoverage = coverage;
    }
}

void ElementEntity::setCustomAreaCoverage(double coverage)
{
    // The value is set before the flag is raised; in the other order, setAreaCoverage would refuse
    // it.
    setAreaCoverage(coverage);
    size.customAreaCoverage = true;
}

// The inverse of widthToArea: from area = w² × aspect × coverage, w = sqrt(area / (coverage ×
// aspect)). Example: coverage 0.6, aspect 1 and area 15 give sqrt(25) = 5.
double ElementEntity::areaToWidth(double area) const
{
    const double box = size.areaCoverage * size.aspectRatio;
    // The negated comparisons also reject NaN, which fails every comparison.
    if (!(box > 0.0) || !std::isfinite(box) || !(area >= 0.0) || !std::isfinite(area)) {
        return 0.0;
    }
    return std::sqrt(area / box);
}

double ElementEntity::widthToArea(double width) const
{
    // Example: width 50, aspect 1 and coverage 0.6 give 50 × 50 × 0.6 = 1500.
    return width * width * size.aspectRatio * size.areaCoverage;
}

void ElementEntity::calcDiameter()
{
    const double w = settings->look.naturalWidth;
    const double h = settings->look.naturalHeight;
    // The picture's diagonal; for example, 30 × 40 gives 50.
    const double base = std::sqrt(w * w + h * h);
    if (settings->look.shadowType != EntityLook::SHADOW_SELF &&
        settings->look.shadowType != EntityLook::SHADOW_SHAPE) {
        settings.edit().look.naturalDiameter = base;
        return;
    }
    const bool shape = settings->look.shadowType == EntityLook::SHADOW_SHAPE;
    // A shape shadow is scaled by shadowWidth and shadowHeight; a self shadow has the picture's
    // own size.
    const double halfW = shape ? w * settings->look.shadowWidth / 2 : w / 2;
    const double halfH = shape ? h * settings->look.shadowHeight / 2 : h / 2;
    const DOZE::Vector2d corners[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    // Starting the bounds at 0 keeps the centre inside the box.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int degrees = 0; degrees < 360; ++degrees) {
        // Offsets are in widths, hence times w. A shape shadow's source offset turns with the
        // entity, while shadowOffset stays fixed on screen.
        DOZE::Vector2d offset = settings->look.shadowOffset * w;
        if (shape) {
            DOZE::Vector2d source = settings->look.shadowSourceOffset;
            source.rotatePoint(degrees);
            offset = (source + settings->look.shadowOffset) * w;
        }
        // The shadow rectangle is turned through every whole degree and then shifted, and the box
        // grows to hold each corner.
        for (DOZE::Vector2d corner : corners) {
            corner.rotatePoint(degrees);
            corner += offset;
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
    }
    // Example: a 50 × 50 picture with a self shadow at offset (0.2, 0) has half-size 25 and a
    // shift of 10. At 45° a corner reaches 25√2 + 10 ≈ 45.4, so the diameter is 90.7, which beats
    // the 70.7 diagonal.
    const double reach = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
    settings.edit().look.naturalDiameter = std::max(base, 2 * reach);
}

int ElementEntity::shadowTypeStringToInt(const std::string& word)
{
    // Exact, case-sensitive comparison against the word table.
    for (int type = 0; type < SHADOW_TYPE_COUNT; ++type) {
        if (word == SHADOW_TYPE_WORDS[type]) {
            return type;
        }
    }
    return EntityLook::SHADOW_NONE;
}

std::string ElementEntity::shadowTypeIntToString(int type)
{
    return type > 0 && type < SHADOW_TYPE_COUNT ? SHADOW_TYPE_WORDS[type] : SHADOW_TYPE_WORDS[0];
}

double ElementEntity::lockAngleToIncrement(double value, double step)
{
    // Subtracting whole turns also keeps negative angles in range: -30 - 360 × floor(-30/360) =
    // -30 + 360 = 330.
    value -= 360.0 * std::floor(value / 360.0);
    // A step of zero, a negative step or a NaN step returns the normalised angle alone.
    if (!(step > 0.0)) {
        return value;
    }
    double locked = value;
    // Each multiple k below 359 whose difference from the value is under half a step replaces
    // locked. Example: value 330 and step 45 try k = 0 … 315, and only 315 is within 22.5, so the
    // result is 315. When none qualifies, the normalised value stays.
    for (double k = 0.0; k < 359.0; k += step) {
        if (std::fabs(DOZE::angleDifference(value, k)) < step / 2) {
            locked = k;
        }
    }
    return locked;
}

// --- Pictures -----------------------------------------------------------------------------

void ElementEntity::createSpriteFromVars()
{
    // The sprite is reset first, so an entity with neither default ends up with no sprite rather
    // than its old one. The image pair wins when both defaults are set.
    sprite.reset();
    if (settings->look.defaultImagePair) {
        sprite = spriteOfPair(settings->look.defaultImagePair);
    } else if (settings->look.defaultAnimation) {
        sprite = spriteOfAnimation(settings->look.defaultAnimation);
    }
}

void ElementEntity::setImageName(const std::string& pairName)
{
    const DOZE::ImageMapCellPair* pair = DOZE::ImageMaps::instance()->getPair(pairName);
    // An unknown name keeps the current sprite, unlike setAnimationName, which always replaces it.
    if (!pair) {
        DebugFile::instance()->writeFormat(
            "Entity %s: no image cell pair \"%s\"; the picture stays",
            settings->identity.name.c_str(), pairName.c_str());
        return;
    }
    sprite = spriteOfPair(pair);
}

void ElementEntity::setAnimationName(const std::string& name)
{
    sprite = spriteOfAnimation(DOZE::AnimationDefs::get(name));
}

void ElementEntity::setCellOrAnimation(const CellOrAnimation& picture)
{
    // Any other picture type leaves the sprite unchanged.
    if (picture.getType() == CellOrAnimation::CELL_PAIR) {
        setImageName(picture.getCellPairName());
    } else if (picture.getType() == CellOrAnimation::ANIMATION_DEF) {
        setAnimationName(picture.getAnimationDefName());
    }
}

CellOrAnimation ElementEntity::getCellOrAnimation() const
{
    // Without a sprite, returns a default-constructed CellOrAnimation.
    return sprite ? sprite->getCellOrAnimation() : CellOrAnimation();
}

void ElementEntity::addVisualRep(VisualRep* rep)
{
    visualReps.emplace_back(rep);
}

VisualRepGoo* ElementEntity::getVisualRepGoo() const
{
    // The first picture in order that reports isGooRep; the static_cast takes such a picture to be
    // a VisualRepGoo.
    for (const std::unique_ptr<VisualRep>& rep : visualReps) {
        if (rep->isGooRep()) {
            return static_cast<VisualRepGoo*>(rep.get());
        }
    }
    return nullptr;
}

// The clip values are stored first, then checked axis by axis against the sprite's largest source.
// For a source 64 wide, left 40 + right 30 = 70 > 64 zeroes both horizontal clips while the
// vertical ones stay. Without a sprite, the values are kept unchecked. Only the first edit() can
// copy; the later ones find the settings already unshared.
void ElementEntity::setClip(int left, int top, int right, int bottom)
{
    settings.edit().look.clipLeft = left;
    settings.edit().look.clipTop = top;
    settings.edit().look.clipRight = right;
    settings.edit().look.clipBottom = bottom;
    if (!sprite) {
        return;
    }
    if (left + right > sprite->getLargestSourceWidth()) {
        settings.edit().look.clipLeft = 0;
        settings.edit().look.clipRight = 0;
    }
    if (top + bottom > sprite->getLargestSourceHeight()) {
        settings.edit().look.clipTop = 0;
        settings.edit().look.clipBottom = 0;
    }
}

std::string ElementEntity::getOneNeededImage() const
{
    // The sprite comes first, then the pictures in order; the first non-empty name wins, and an
    // empty string means none.
    if (sprite) {
        const std::string image = sprite->getOneNeededImage();
        if (!image.empty()) {
            return image;
        }
    }
    for (const std::unique_ptr<VisualRep>& rep : visualReps) {
        const std::string image = rep->getOneNeededImage();
        if (!image.empty()) {
            return image;
        }
    }
    return std::string();
}

void ElementEntity::setNeededImages()
{
    DebugFile::instance()->writeLine("setNeededImages name: " + settings->identity.name);
    if (sprite) {
        sprite->setNeededImages();
    }
    for (const std::unique_ptr<VisualRep>& rep : visualReps) {
        rep->setNeededImages();
    }
    for (const boost::shared_ptr<EntityController>& controller : controllers) {
        controller->setNeededImages();
    }
}

void ElementEntity::setNeededSounds()
{
    // Marks every sound the definition has as needed, skipping empty slots.
    const EntitySounds& sounds = settings->sounds;
    for (SoundEffect* effect : {sounds.eaten, sounds.normalDeath, sounds.attack, sounds.damage}) {
        if (effect) {
            effect->setNeeded(true);
        }
    }
    for (SoundEffectLoop* loop : {sounds.loop, sounds.firstLoop}) {
        if (loop) {
            loop->setNeeded(true);
        }
    }
}

// --- Sounds -------------------------------------------------------------------------------

void ElementEntity::setEatenSound(const std::string& name)
{
    settings.edit().sounds.eaten = effectNamed(name);
}

void ElementEntity::setNormalDeathSound(const std::string& name)
{
    settings.edit().sounds.normalDeath = effectNamed(name);
}

void ElementEntity::setAttackSound(const std::string& name)
{
    settings.edit().sounds.attack = effectNamed(name);
}

void ElementEntity::setDamageSound(const std::string& name)
{
    settings.edit().sounds.damage = effectNamed(name);
}

void ElementEntity::setLoopSound(const std::string& name)
{
    settings.edit().sounds.loop = loopNamed(name);
}

void ElementEntity::setFirstLoopSound(const std::string& name)
{
    settings.edit().sounds.firstLoop = loopNamed(name);
}

// Called when a loop stops on its own. It clears the matching channel, so the stop methods no
// longer act on it. When both slots hold the same loop, only the first-loop channel is cleared.
void ElementEntity::loopSoundStopped(SoundEffectLoop* loop)
{
    if (loop == settings->sounds.firstLoop) {
        loopChannels.firstLoop = -1;
    } else if (loop == settings->sounds.loop) {
        loopChannels.loop = -1;
    }
}

void ElementEntity::stopFirstLoopSound()
{
    // Needs both a loop and a held channel. The channel is cleared after the stop, so a second
    // call does nothing.
    if (settings->sounds.firstLoop && loopChannels.firstLoop >= 0) {
        settings->sounds.firstLoop->stop(loopChannels.firstLoop, this);
        loopChannels.firstLoop = -1;
    }
}

void ElementEntity::stopLoopSound()
{
    if (settings->sounds.loop && loopChannels.loop >= 0) {
        settings->sounds.loop->stop(loopChannels.loop, this);
        loopChannels.loop = -1;
    }
}

void ElementEntity::stopLoopSounds()
{
    stopFirstLoopSound();
    stopLoopSound();
}

// Each update plays exactly one loop and stops the other: the first loop while the first
// controller is active and a first loop exists, otherwise the regular loop. play is given the
// channel held so far and returns the channel it uses. Nothing plays while dead or without a
// regular loop, even when a first loop is set.
void ElementEntity::updateLoopSounds()
{
    if (life.dead || !settings->sounds.loop) {
        return;
    }
    float volume = 1.0f;
    float pan = 1.0f;
    getVolumePanLoopSound(volume, pan);
    if (settings->sounds.firstLoop && activeIsFirst) {
        loopChannels.firstLoop =
            settings->sounds.firstLoop->play(volume, pan, loopChannels.firstLoop, this);
        stopLoopSound();
        return;
    }
    loopChannels.loop = settings->sounds.loop->play(volume, pan, loopChannels.loop, this);
    if (settings->sounds.firstLoop) {
        stopFirstLoopSound();
    }
}

// --- Reactions and controllers ----------------------------------------------------------

int ElementEntity::getReactionEffect(const ElementEntity* other) const
{
    return reactions.getReactionEffect(this, other);
}

bool ElementEntity::addEntityReaction(const std::string& category, int condition, int reaction,
                                      bool eatWhenDeadly)
{
    std::unique_ptr<EntityReaction> rule(new EntityReaction());
    rule->aiCategoryName = category;
    rule->condition = condition;
    rule->reaction = reaction;
    rule->eatWhenDeadly = eatWhenDeadly;
    // The rule is built here and handed over; the return value says whether the rules accepted it.
    return reactions.addEntityReaction(std::move(rule));
}

bool ElementEntity::addEntityReactionAllEntities(int condition, int reaction)
{
    std::unique_ptr<EntityReaction> rule(new EntityReaction());
    // The rule matches every entity instead of one category, so no category name is set.
    rule->allEntities = true;
    rule->condition = condition;
    rule->reaction = reaction;
    return reactions.addEntityReaction(std::move(rule));
}

void ElementEntity::initNeverDeadly()
{
    // Caches the rules' answer in the settings. Rules added later do not refresh it, so this is
    // called after the rules are complete.
    settings.edit().damage.neverDeadlyToGoo = reactions.getNeverDeadlyToGoo();
}

// Points the controller at this entity. A controller that reports isFirst becomes active and
// selects the first loop sound, and a later such controller replaces an earlier one.
void ElementEntity::addController(const boost::shared_ptr<EntityController>& controller)
{
    controller->setEntity(this);
    controllers.push_back(controller);
    if (controller->isFirst()) {
        activeController = controller;
        activeIsFirst = true;
    }
}

bool ElementEntity::isAttackingEntity(const ElementEntity* other) const
{
    return activeController && activeController->isAttackingEntity(other);
}

void ElementEntity::touchEvent()
{
    if (activeController) {
        activeController->touchEvent();
    }
}

void ElementEntity::resetControls()
{
    if (activeController) {
        activeController->resetControls();
    }
}

EntityGooSounds* ElementEntity::getEntityGooSounds() const
{
    // dynamic_cast gives null both when the slot is empty and when it holds another type.
    return dynamic_cast<EntityGooSounds*>(getComponent(EntityComponent::GOO_SOUNDS));
}

EntityYumYumSound* ElementEntity::getEntityYumYumSound() const
{
    return dynamic_cast<EntityYumYumSound*>(getComponent(EntityComponent::YUM_YUM_SOUND));
}

void ElementEntity::createComponent(EntityComponent::Kind kind)
{
    std::unique_ptr<EntityComponent>& component = ownAddOns().components[kind];
    // The old component is destroyed before the factory builds the new one.
    component.reset();
    component = EntityComponent::create(kind);
}

const boost::shared_ptr<EntityPart>& ElementEntity::getPart(EntityPart::Kind kind) const
{
    // A static empty pointer lets the method return a reference even when there are no add-ons.
    static const boost::shared_ptr<EntityPart> none;
    return addOns ? addOns->parts[kind] : none;
}

void ElementEntity::setPart(EntityPart::Kind kind, const boost::shared_ptr<EntityPart>& part)
{
    // Creates the add-ons even for a null part.
    ownAddOns().parts[kind] = part;
    if (part) {
        part->setEntity(this);
    }
}

void ElementEntity::setPos(DOZE::Vector2d pos)
{
    // An unchanged position returns early and leaves the quadtree alone. While the entity is being
    // eaten, its quadtree place is not updated at all.
    if (pos == position) {
        return;
    }
    position = pos;
    if (!life.beingEaten) {
        putInRightQuad();
    }
}

EntityAddOns& ElementEntity::ownAddOns()
{
    // Entities that never get a component or part keep a null pointer here.
    if (!addOns) {
        addOns.reset(new EntityAddOns());
    }
    return *addOns;
}
