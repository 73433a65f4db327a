#ifndef ENTITYSHADOWWINDOW_H
#define ENTITYSHADOWWINDOW_H

#include <array>

#include <boost/shared_ptr.hpp>

#include "answerdialog.h"
#include "dozevector2d.h"

class ElementEntity;

namespace DOZE {
class ImageMapCellPair;
class ListBox;
class TextInput;
} // namespace DOZE

// The entity-definition editor's shadow dialog: the shadow type, the picture of a shape
// shadow, its opacity, source offset, offset and size. While shown it writes what it shows
// into the entity every frame, so the preview follows the typing; Ok keeps that, Cancel puts
// back the values the entity had at setVars, and both hide the dialog. No undo. Named
// "entityshadow"; shown only after setVars.
class EntityShadowWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "entityshadow";
    // The shape shadows offered, by the names of their image cells.
    static constexpr std::array<const char*, 2> SHAPE_NAMES = {"shadowcircle1", "shadowrect1"};
    // The seven number fields.
    enum Field { OPACITY, SOURCE_X, SOURCE_Y, OFFSET_X, OFFSET_Y, WIDTH, HEIGHT, NUM_FIELDS };

    EntityShadowWindow();
    ~EntityShadowWindow() override;

    void updateSelf() override;
    void setVars(const boost::shared_ptr<ElementEntity>& newEntity);

    DOZE::ListBox* getTypeList() const { return typeList; }
    DOZE::ListBox* getShapeList() const { return shapeList; }
    DOZE::TextInput* getField(int field) const { return fields[field]; }

protected:
    bool acceptAnswer() override;
    void cancelAnswer() override;

private:
    // The entity's seven shadow values.
    struct Shadow {
        int type = 0;
        DOZE::ImageMapCellPair* picture = nullptr;
        double opacity = 0.0;
        DOZE::Vector2d sourceOffset;
        DOZE::Vector2d offset;
        double width = 0.0;
        double height = 0.0;
    };
    static Shadow shadowOf(const ElementEntity& entity);
    static void applyShadow(ElementEntity& entity, const Shadow& shadow);

    DOZE::ListBox* typeList;
    DOZE::ListBox* shapeList;
    std::array<DOZE::TextInput*, NUM_FIELDS> fields{};
    boost::shared_ptr<ElementEntity> entity;
    Shadow saved;
};

#endif
