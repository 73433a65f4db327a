/*
 * Builds the entity shadow dialog, fills it from an entity and writes its edits back. The
 * constructor lays out two lists and seven number fields, placing the rows by the FULL or COMPACT
 * layout. setVars stores the entity, keeps a snapshot of its values in saved and loads them into
 * the widgets. updateSelf then reads the widgets and applies them to the entity whenever the kit
 * reports no refusal. Ok hides the dialog and keeps what was applied; cancelAnswer writes the
 * snapshot back.
 */
#include "entityshadowwindow.h"

#include "dozeimagemaps.h"
#include "dozelistbox.h"
#include "dozetext.h"
#include "dozetextinput.h"
#include "editorlook.h"
#include "elemententity.h"

namespace {

constexpr int WINDOW_WIDTH = 320;
constexpr int LEFT = 20;
constexpr int RIGHT_FIELD_X = 160;
constexpr int LIST_WIDTH = 200;
constexpr int LIST_HEIGHT = 100;
constexpr int LIST_COLUMN_RIGHT = 500;
constexpr int FIELD_WIDTH = 130;
// The words of shadow types 0, 2 and 1, as listed.
constexpr const char* TYPE_WORDS[] = {"none", "self", "shape"};

// Where the rows stand: each list below its label, each field row's label a step below the
// last and its fields below the label.
struct Layout {
    int height;
    int typeLabelY;
    int shapeLabelY;
    int listBelow;
    int firstRowY;
    int rowStep;
    int fieldBelow;
};
// With FULL and no title shift, the fourth field row has its label at 340 + 3 * 50 = 490 and its
// fields at 510.
constexpr Layout FULL{650, 60, 200, 20, 340, 50, 20};
// Closer rows for a screen too low for the full dialog.
constexpr Layout COMPACT{540, 40, 170, 18, 300, 40, 16};

const Layout& layoutForScreen()
{
    // FULL when editorlook reports that its 650 height fits below the menu bar, else COMPACT; the
    // constructor uses the result for both the dialog height and every row.
    return editorlook::fitsBelowMenuBar(FULL.height) ? FULL : COMPACT;
}

// clang-format off
// A label and the fields below it: the first field's index, how many (one, or two for x and
// y) and what their values may be.
struct FieldRow {
    const char* label;
    int first;
    int count;
    fieldvalues::Bound bound;
};
// Together the rows cover field indices 0 to 6 once each (1, 2, 2 and 2 fields from OPACITY,
// SOURCE_X, OFFSET_X and WIDTH), so the constructor sets every entry of fields.
constexpr FieldRow FIELD_ROWS[] = {
    {"Opacity",              EntityShadowWindow::OPACITY,  1, fieldvalues::FROM_0_TO_1},
    {"Shadow Source Offset", EntityShadowWindow::SOURCE_X, 2, fieldvalues::ANY_VALUE},
    {"Shadow Offset",        EntityShadowWindow::OFFSET_X, 2, fieldvalues::ANY_VALUE},
    {"Shadow Size",          EntityShadowWindow::WIDTH,    2, fieldvalues::NOT_NEGATIVE},
};
constexpr const char* AXIS_NAMES[] = {" X", " Y"};
// clang-format on

DOZE::ListBox* makeList(WidgetKit& kit, const char* label, int labelY, int listBelow,
                        const char* const* items, std::size_t count)
{
    kit.label(label, LEFT, labelY);
    DOZE::ListBox* list =
        kit.list(LEFT, labelY + listBelow, LIST_WIDTH, LIST_HEIGHT, LIST_COLUMN_RIGHT);
    list->setMustBeSelected(true);
    for (std::size_t i = 0; i < count; ++i)
        list->addItem(items[i]);
    return list;
}

} // namespace

EntityShadowWindow::EntityShadowWindow()
    : AnswerDialog("Entity Shadow", NAME, WINDOW_WIDTH, layoutForScreen().height, acting())
{
    const Layout& layout = layoutForScreen();
    // down is added to every label y, so all rows shift by the same amount below the title.
    const int down = moveBelowTitle(layout.typeLabelY);
    typeList =
        makeList(kit, "Shadow Type", layout.typeLabelY + down, layout.listBelow, TYPE_WORDS, 3);
    shapeList = makeList(kit, "Shadow Shape", layout.shapeLabelY + down, layout.listBelow,
                         SHAPE_NAMES.data(), SHAPE_NAMES.size());
    int labelY = layout.firstRowY + down;
    for (const FieldRow& row : FIELD_ROWS) {
        kit.label(row.label, LEFT, labelY);
        for (int i = 0; i < row.count; ++i) {
            // Two-field rows get an axis suffix, as in Shadow Offset X; Opacity keeps its bare
            // label.
            const std::string name =
                std::string(row.label) + (row.count > 1 ? AXIS_NAMES[i] : "");
            // The second field of a pair sits at x 160, clear of the first, which spans 20 to 150.
            fields[row.first + i] =
                kit.number({name, false, row.bound}, i == 0 ? LEFT : RIGHT_FIELD_X,
                           labelY + layout.fieldBelow, FIELD_WIDTH);
        }
        labelY += layout.rowStep;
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
    // With no entity the widgets keep their old contents, and updateSelf and cancelAnswer do
    // nothing.
    if (!entity)
        return;
    // This snapshot is what cancelAnswer puts back, however many times updateSelf has written
    // since.
    saved = shadowOf(*entity);
    typeList->setSelected(ElementEntity::shadowTypeIntToString(saved.type));
    // A null picture leaves the shape list's selection untouched.
    if (saved.picture != nullptr)
        shapeList->setSelected(DOZE::ImageMaps::instance()->getPairName(saved.picture));
    // Ordered as the Field enum, so values[i] goes into fields[i].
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
    // An empty selection gives a null picture.
    shown.picture = shape.empty() ? nullptr : DOZE::ImageMaps::instance()->getPair(shape);
    shown.opacity = fields[OPACITY]->getTextDouble();
    shown.sourceOffset =
        DOZE::Vector2d(fields[SOURCE_X]->getTextDouble(), fields[SOURCE_Y]->getTextDouble());
    shown.offset =
        DOZE::Vector2d(fields[OFFSET_X]->getTextDouble(), fields[OFFSET_Y]->getTextDouble());
    shown.width = fields[WIDTH]->getTextDouble();
    shown.height = fields[HEIGHT]->getTextDouble();
    // Written on each update, so the entity follows each edit without waiting for Ok.
    applyShadow(*entity, shown);
}

bool EntityShadowWindow::acceptAnswer()
{
    // Nothing is written here: the entity already holds the values updateSelf applied.
    setVisible(false);
    return true;
}

void EntityShadowWindow::cancelAnswer()
{
    // Undoes all of updateSelf's writes at once by restoring the snapshot from setVars.
    if (entity)
        applyShadow(*entity, saved);
}
