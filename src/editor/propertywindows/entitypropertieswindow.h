#ifndef ENTITYPROPERTIESWINDOW_H
#define ENTITYPROPERTIESWINDOW_H

#include <array>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "elementpropertieswindow.h"

class ColourPickerWindow;
class ContVarMoveDirection;
class ContVarPathFollow;
class EntityEmitter;
class EntityEmitterWindow;
class MoveDirectionWindow;
class PathFollowWindow;

namespace DOZE {
class CheckBox;
class TextButton;
class TextInput;
} // namespace DOZE

// A placed entity's own settings: vertical flip, transfer levels, special number, initial
// velocities, colour (through the colour dialog) and its three optional records (path
// follow, move direction, emitter), each on a check box with an Edit button that opens the
// record's dialog. The record dialogs write into the record objects this window holds
// (copies of the entity's, or new ones made when a box is ticked); copies of them reach the
// entity's copy on Ok, in the window's one undoable command; unticked boxes remove their
// record from the copy. Cancel leaves the entity and its records as they were. The four
// sub-dialogs stand on the host window.
class EntityPropertiesWindow : public ElementPropertiesWindow {
public:
    // Number fields: transfer levels, special, velocity x, velocity y, angular velocity.
    enum Field { TRANSFER_LEVELS, SPECIAL, VELOCITY_X, VELOCITY_Y, ANGULAR_VELOCITY, NUM_FIELDS };
    // Records: path follow, move direction, emitter.
    enum Record { PATH_FOLLOW, MOVE_DIRECTION, EMITTER, NUM_RECORDS };

    explicit EntityPropertiesWindow(PropertyWindowHost* host);
    ~EntityPropertiesWindow() override;

    void updateSelf() override;
    void draw() override;
    void setElementVars(const boost::shared_ptr<Element>& copy) override;

    // The largest maximum speed and the largest acceleration over the entity's controllers
    // (each on its own; 0 and 0 without any); false, and nothing set, for an empty element.
    static bool getExistingMaxSpeedAccel(const boost::shared_ptr<Element>& element,
                                         double& maxSpeed, double& accel);

    DOZE::CheckBox* getFlipBox() const { return flipBox; }
    DOZE::TextInput* getField(int field) const { return fields[field]; }
    DOZE::CheckBox* getRecordBox(int record) const { return recordBoxes[record]; }
    DOZE::TextButton* getEditButton(int record) const { return editButtons[record]; }
    DOZE::TextButton* getColourButton() const { return colourButton; }
    ColourPickerWindow* getColourDialog() const { return colourDialog.get(); }
    PathFollowWindow* getPathFollowDialog() const { return pathFollowDialog.get(); }
    MoveDirectionWindow* getMoveDirectionDialog() const { return moveDirectionDialog.get(); }
    EntityEmitterWindow* getEmitterDialog() const { return emitterDialog.get(); }
    const DOZE::Colour& getColour() const { return colour; }
    const boost::shared_ptr<ContVarPathFollow>& getPathFollow() const { return pathFollow; }
    const boost::shared_ptr<ContVarMoveDirection>& getMoveDirection() const
    {
        return moveDirection;
    }
    const boost::shared_ptr<EntityEmitter>& getEmitter() const { return emitter; }

protected:
    void fillFrom(const boost::shared_ptr<Element>& source) override;
    void otherButtonReleased(DOZE::Button* button) override;

private:
    DOZE::CheckBox* flipBox;
    std::array<DOZE::TextInput*, NUM_FIELDS> fields{};
    DOZE::TextButton* colourButton;
    std::array<DOZE::CheckBox*, NUM_RECORDS> recordBoxes{};
    std::array<DOZE::TextButton*, NUM_RECORDS> editButtons{};
    DOZE::Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    boost::shared_ptr<ContVarPathFollow> pathFollow;
    boost::shared_ptr<ContVarMoveDirection> moveDirection;
    boost::shared_ptr<EntityEmitter> emitter;
    std::unique_ptr<ColourPickerWindow> colourDialog;
    std::unique_ptr<PathFollowWindow> pathFollowDialog;
    std::unique_ptr<MoveDirectionWindow> moveDirectionDialog;
    std::unique_ptr<EntityEmitterWindow> emitterDialog;
};

#endif
