#include "entityshadowwindow.h"

#include "dozeimagemaps.h"
#include "dozelistbox.h"
#include "dozetext.h"
#include "dozetextinput.h"
#include "elemententity.h"

namespace {

constexpr int WINDOW_WIDTH = 320;
constexpr int WINDOW_HEIGHT = 650;
constexpr int LEFT = 20;
constexpr int RIGHT_FIELD_X = 160;
constexpr int LIST_WIDTH = 200;
constexpr int LIST_HEIGHT = 100;
constexpr int LIST_COLUMN_RIGHT = 500;
constexpr int FIELD_WIDTH = 130;
// The words of shadow types 0, 2 and 1, as listed.
constexpr const char* TYPE_WORDS[] = {"none", "self", "shape"};
constexpr const char* SHAPE_NAMES[] = {"shadowcircle1", "shadowrect1"};

// clang-format off
// A label and the fields below it: the first field's index, how many (one, or two for x and
// y) and what their values may be.
struct FieldRow {
    const char* label;
    int labelY;
    int fieldY;
    int first;
    int count;
    fieldvalues::Bound bound;
};
constexpr FieldRow FIELD_ROWS[] = {
    {"Opacity",              340, 360, EntityShadowWindow::OPACITY,  1, fieldvalues::FROM_0_TO_1},
    {"Shadow Source Offset", 390, 410, EntityShadowWindow::SOURCE_X, 2, fieldvalues::ANY_VALUE},
    {"Shadow Offset",        440, 460, EntityShadowWindow::OFFSET_X, 2, fieldvalues::ANY_VALUE},
    {"Shadow Size",          490, 510, EntityShadowWindow::WIDTH,    2, fieldvalues::NOT_NEGATIVE},
};
constexpr const char* AXIS_NAMES[] = {" X", " Y"};
// clang-format on

DOZE::ListBox* makeList(WidgetKit& kit, const char* label, int labelY, const char* const* items,
                        int count)
{
    kit.label(label, LEFT, labelY);
    DOZE::ListBox* list = kit.list(LEFT, labelY + 20, LIST_WIDTH, LIST_HEIGHT, LIST_COLUMN_RIGHT);
    list->setMustBeSelected(true);
    for (int i = 0; i < count; ++i)
        list->addItem(items[i]);
    return list;
}

} // namespace

EntityShadowWindow::EntityShadowWindow()
    : AnswerDialog("Entity Shadow", NAME, WINDOW_WIDTH, WINDOW_HEIGHT, acting())
{
    typeList = makeList(kit, "Shadow Type", 60, TYPE_WORDS, 3);
    shapeList = makeList(kit, "Shadow Shape", 200, SHAPE_NAMES, 2);
    for (const FieldRow& row : FIELD_ROWS) {
        kit.label(row.label, LEFT, row.labelY);
        for (int i = 0; i < row.count; ++i) {
            const std::string name =
                std::string(row.label) + (row.count > 1 ? AXIS_NAMES[i] : "");
            fields[row.first + i] = kit.number({name, false, row.bound},
                                               i == 0 ? LEFT : RIGHT_FIELD_X, row.fieldY,
                                               FIELD_WIDTH);
        }
    }
}

EntityShadowWindow::~EntityShadowWindow() = default;

EntityShadowWindow::Shadow EntityShadowWindow::shadowOf(const ElementEntity& e)
{
    return {e.getShadowType(),      e.getShadowPair(),
            e.getShadowOpacity(),   e.getShadowSourceOffsetEnt(),
            e.getShadowOffsetEnt(), e.getShadowWidthEnt(),
            e.getShadowHeightEnt()};
}

void EntityShadowWindow::applyShadow(ElementEntity& e, const Shadow& shadow)
{
    e.setShadowType(shadow.type);
    e.setShadowPair(shadow.picture);
    e.setShadowOpacity(shadow.opacity);
    e.setShadowSourceOffsetEnt(shadow.sourceOffset);
    e.setShadowOffsetEnt(shadow.offset);
    e.setShadowWidthEnt(shadow.width);
    e.setShadowHeightEnt(shadow.height);
}

void EntityShadowWindow::setVars(const boost::shared_ptr<ElementEntity>& newEntity)
{
    entity = newEntity;
    if (!entity)
        return;
    saved = shadowOf(*entity);
    typeList->setSelected(ElementEntity::shadowTypeIntToString(saved.type));
    if (saved.picture != nullptr)
        shapeList->setSelected(DOZE::ImageMaps::instance()->getPairName(saved.picture));
    const double values[NUM_FIELDS] = {saved.opacity,  saved.sourceOffset.x, saved.sourceOffset.y,
                                       saved.offset.x, saved.offset.y,       saved.width,
                                       saved.height};
    for (int i = 0; i < NUM_FIELDS; ++i)
        fields[i]->setText(DOZE::doubleToStringRemoveZeros(values[i]));
    clearAnswers();
}

void EntityShadowWindow::updateSelf()
{
    AnswerDialog::updateSelf();
    // The entity shows the last values that hold; Ok refuses the others.
    if (!entity || !kit.refusal().empty())
        return;
    Shadow shown;
    shown.type = ElementEntity::shadowTypeStringToInt(typeList->getSelectedString());
    const std::string shape = shapeList->getSelectedString();
    shown.picture = shape.empty() ? nullptr : DOZE::ImageMaps::instance()->getPair(shape);
    shown.opacity = fields[OPACITY]->getTextDouble();
    shown.sourceOffset =
        DOZE::Vector2d(fields[SOURCE_X]->getTextDouble(), fields[SOURCE_Y]->getTextDouble());
    shown.offset =
        DOZE::Vector2d(fields[OFFSET_X]->getTextDouble(), fields[OFFSET_Y]->getTextDouble());
    shown.width = fields[WIDTH]->getTextDouble();
    shown.height = fields[HEIGHT]->getTextDouble();
    applyShadow(*entity, shown);
}

bool EntityShadowWindow::acceptAnswer()
{
    setVisible(false);
    return true;
}

void EntityShadowWindow::cancelAnswer()
{
    if (entity)
        applyShadow(*entity, saved);
}
