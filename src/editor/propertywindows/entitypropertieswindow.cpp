/*
 * Builds the entity property window and moves an entity's settings between its widgets and the
 * element. fillFrom copies the entity's values into the widgets and takes clones of its three
 * records. The record dialogs edit those clones in place. updateSelf makes a record when a box is
 * ticked with none held, and takes back a dialog's record or colour when it answers Ok.
 * setElementVars writes the widgets and fresh clones of the ticked records into the element's
 * copy.
 */
#include "entitypropertieswindow.h"

#include "colourpickerwindow.h"
#include "dozecheckbox.h"
#include "dozemath.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "elemententity.h"
#include "entitycontroller.h"
#include "entityemitterwindow.h"
#include "movedirectionwindow.h"
#include "pathfollowwindow.h"

namespace {

constexpr int LEFT = 10;
constexpr int SMALL_BUTTON_WIDTH = 70;
// x of each Edit button, which shares its y with its record's check box.
constexpr int EDIT_X = 160;

// clang-format off
constexpr ElementPropertiesWindow::FieldRow FIELD_ROWS[EntityPropertiesWindow::NUM_FIELDS] = {
    {"Transfer Levels:",         85,  100, true,  fieldvalues::NOT_NEGATIVE},
    {"Special",                  130, 145, true,  fieldvalues::ANY_VALUE},
    {"Initial Velocity X",       175, 190, false, fieldvalues::ANY_VALUE},
    {"Initial Velocity Y",       220, 235, false, fieldvalues::ANY_VALUE},
    {"Initial Angular Velocity", 265, 280, false, fieldvalues::ANY_VALUE},
};
struct RecordRow {
    const char* text;
    int y;
};
// Ordered like the Record enum, so RECORD_ROWS[i] belongs to recordBoxes[i] and editButtons[i].
constexpr RecordRow RECORD_ROWS[EntityPropertiesWindow::NUM_RECORDS] = {
    {"Follow Path",    370},
    {"Move Direction", 400},
    {"Emitter",        450},
};
// clang-format on

// A copy of the entity's record of that kind, empty when it has none: the window and its
// record dialogs edit copies, never the level's own records.
template <class Record>
boost::shared_ptr<Record> copyOf(const boost::shared_ptr<EntityPart>& part)
{
    // clone() gives a separate object, so editing it never touches the entity's part; if the clone
    // is not of type Record, dynamic_pointer_cast gives an empty pointer.
    return part ? boost::dynamic_pointer_cast<Record>(part->clone()) : boost::shared_ptr<Record>();
}

// A controller record made for a ticked box: the record's defaults with the entity's
// largest controller speed and acceleration.
template <class Record>
boost::shared_ptr<Record> newControllerRecord(const boost::shared_ptr<Element>& element)
{
    boost::shared_ptr<Record> record(new Record());
    double maxSpeed = 0.0, accel = 0.0;
    // With an empty element, the record keeps its own defaults. Otherwise, an entity whose
    // controllers have max speeds 3 and 5 gives 5, and one with no controllers gives 0 and 0.
    if (EntityPropertiesWindow::getExistingMaxSpeedAccel(element, maxSpeed, accel)) {
        record->maxSpeed = maxSpeed;
        record->accel = accel;
    }
    return record;
}

} // namespace

// The four sub-dialogs are made once here and placed, hidden, on the host window, so opening one
// later only fills and shows it.
EntityPropertiesWindow::EntityPropertiesWindow(PropertyWindowHost* host)
    : ElementPropertiesWindow(host, "Entity Properties", "Entity", "Entityproperties", 240, 600)
{
    // The box is created ticked; fillFrom sets its real state before the window is used.
    flipBox = kit.checkBox("FlipY", LEFT, 65, true);
    // Each field takes its label, place, type and bound from FIELD_ROWS, indexed by the Field
    // enum.
    for (int i = 0; i < NUM_FIELDS; ++i)
        fields[i] = addField(FIELD_ROWS[i]);
    colourButton = kit.button("Colour", LEFT, 310, SMALL_BUTTON_WIDTH);
    for (int i = 0; i < NUM_RECORDS; ++i) {
        recordBoxes[i] = kit.checkBox(RECORD_ROWS[i].text, LEFT, RECORD_ROWS[i].y, false);
        editButtons[i] = kit.button("Edit", EDIT_X, RECORD_ROWS[i].y, SMALL_BUTTON_WIDTH);
    }
    colourDialog = std::make_unique<ColourPickerWindow>();
    pathFollowDialog = std::make_unique<PathFollowWindow>();
    moveDirectionDialog = std::make_unique<MoveDirectionWindow>();
    emitterDialog = std::make_unique<EntityEmitterWindow>();
    for (DOZE::Window* dialog :
         std::initializer_list<DOZE::Window*>{colourDialog.get(), pathFollowDialog.get(),
                                              moveDirectionDialog.get(), emitterDialog.get()})
        placeSubDialog(*dialog);
}

// Defined here, where the dialog types are complete, because the unique_ptr members cannot be
// destroyed with incomplete types.
EntityPropertiesWindow::~EntityPropertiesWindow() = default;

bool EntityPropertiesWindow::getExistingMaxSpeedAccel(const boost::shared_ptr<Element>& element,
                                                      double& maxSpeed, double& accel)
{
    // With no element, neither maxSpeed nor accel is written.
    if (!element)
        return false;
    // The element is taken to be an entity without a check.
    const auto& entity = static_cast<const ElementEntity&>(*element);
    double speed = 0.0, acceleration = 0.0;
    // Both maxima start at 0 and are taken apart from each other. For example, controllers with
    // (speed 3, accel 1) and (speed 2, accel 4) give 3 and 4.
    for (int i = 0; i < entity.getNumControllers(); ++i) {
        speed = DOZE::maximum(speed, entity.getController(i)->getMaxSpeed());
        acceleration = DOZE::maximum(acceleration, entity.getController(i)->getAccel());
    }
    maxSpeed = speed;
    accel = acceleration;
    return true;
}

void EntityPropertiesWindow::fillFrom(const boost::shared_ptr<Element>& source)
{
    const auto& entity = static_cast<const ElementEntity&>(*source);
    flipBox->setSelected(entity.getFlipY());
    fields[TRANSFER_LEVELS]->setText(DOZE::intToString(entity.getTransferLevels()));
    fields[SPECIAL]->setText(DOZE::intToString(entity.getSpecial()));
    fields[VELOCITY_X]->setText(DOZE::doubleToStringRemoveZeros(entity.getInitialVelX()));
    fields[VELOCITY_Y]->setText(DOZE::doubleToStringRemoveZeros(entity.getInitialVelY()));
    fields[ANGULAR_VELOCITY]->setText(
        DOZE::doubleToStringRemoveZeros(entity.getInitialAngularVel()));
    // The records are clones, so dialog edits change only the window's copies until Ok; an absent
    // record stays empty and leaves its box unticked.
    colour = entity.getColour();
    pathFollow = copyOf<ContVarPathFollow>(entity.getPart(EntityPart::PATH_FOLLOW));
    moveDirection = copyOf<ContVarMoveDirection>(entity.getPart(EntityPart::MOVE_DIRECTION));
    emitter = copyOf<EntityEmitter>(entity.getPart(EntityPart::EMITTER));
    recordBoxes[PATH_FOLLOW]->setSelected(static_cast<bool>(pathFollow));
    recordBoxes[MOVE_DIRECTION]->setSelected(static_cast<bool>(moveDirection));
    recordBoxes[EMITTER]->setSelected(static_cast<bool>(emitter));
}

void EntityPropertiesWindow::setElementVars(const boost::shared_ptr<Element>& copy)
{
    auto& entity = static_cast<ElementEntity&>(*copy);
    entity.setFlipY(flipBox->getSelected());
    entity.setTransferLevels(fields[TRANSFER_LEVELS]->getTextInt());
    entity.setColour(colour);
    entity.setSpecial(fields[SPECIAL]->getTextInt());
    entity.setInitialVelX(fields[VELOCITY_X]->getTextDouble());
    entity.setInitialVelY(fields[VELOCITY_Y]->getTextDouble());
    entity.setInitialAngularVel(fields[ANGULAR_VELOCITY]->getTextDouble());
    // Each copy gets records of its own, so that no entity shares the window's.
    const boost::shared_ptr<EntityPart> records[NUM_RECORDS] = {pathFollow, moveDirection, emitter};
    const EntityPart::Kind kinds[NUM_RECORDS] = {EntityPart::PATH_FOLLOW,
                                                 EntityPart::MOVE_DIRECTION, EntityPart::EMITTER};
    // An unticked box clears that record on the copy even while the window still holds one, so
    // unticking and then re-ticking brings back the edited record.
    for (int i = 0; i < NUM_RECORDS; ++i)
        entity.setPart(kinds[i], recordBoxes[i]->getSelected() ? copyOf<EntityPart>(records[i])
                                                               : boost::shared_ptr<EntityPart>());
}

// Each record dialog receives the window's held record object itself, so its Ok writes straight
// into that object.
void EntityPropertiesWindow::otherButtonReleased(DOZE::Button* button)
{
    if (button == colourButton) {
        colourDialog->setVars(colour);
        openSubDialog(*colourDialog);
    } else if (button == editButtons[PATH_FOLLOW]) {
        pathFollowDialog->setVars(pathFollow);
        openSubDialog(*pathFollowDialog);
    } else if (button == editButtons[MOVE_DIRECTION]) {
        moveDirectionDialog->setVars(moveDirection);
        openSubDialog(*moveDirectionDialog);
    } else if (button == editButtons[EMITTER]) {
        emitterDialog->setVars(emitter);
        openSubDialog(*emitterDialog);
    }
}

void EntityPropertiesWindow::updateSelf()
{
    ElementPropertiesWindow::updateSelf();
    // An Edit button is usable only while its record's box is ticked.
    for (int i = 0; i < NUM_RECORDS; ++i)
        editButtons[i]->setDisabled(!recordBoxes[i]->getSelected());
    // A ticked box with no held record gets a new one; controller records are seeded with the
    // entity's largest speed and acceleration, and the emitter gets EntityEmitter's defaults.
    if (recordBoxes[PATH_FOLLOW]->getSelected() && !pathFollow)
        pathFollow = newControllerRecord<ContVarPathFollow>(getElement());
    if (recordBoxes[MOVE_DIRECTION]->getSelected() && !moveDirection)
        moveDirection = newControllerRecord<ContVarMoveDirection>(getElement());
    if (recordBoxes[EMITTER]->getSelected() && !emitter)
        emitter.reset(new EntityEmitter());
    // pollSubDialog hides a dialog that has answered, and only an Ok answer is taken. A record
    // dialog has already written into the held object, so the assignment keeps that same record.
    if (pollSubDialog(*colourDialog))
        colour = colourDialog->getColour();
    if (pollSubDialog(*pathFollowDialog))
        pathFollow = pathFollowDialog->getRecord();
    if (pollSubDialog(*moveDirectionDialog))
        moveDirection = moveDirectionDialog->getRecord();
    if (pollSubDialog(*emitterDialog))
        emitter = emitterDialog->getRecord();
}

void EntityPropertiesWindow::draw()
{
    // While the colour dialog is open, the preview draws with its current choice. The held colour
    // is put back afterwards, so a Cancel in that dialog leaves it unchanged.
    const DOZE::Colour kept = colour;
    if (colourDialog->isVisible())
        colour = colourDialog->getColour();
    ElementPropertiesWindow::draw();
    colour = kept;
}
