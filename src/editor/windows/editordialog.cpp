/*
 * Builds the editor dialogs' shared frame and widgets. The constructor fixes a pixel-sized,
 * centred, draggable frame. Each add method creates a widget, places it in pixels through place,
 * makes the dialog its listener and hands it to own, which keeps the unique_ptr and returns the
 * raw pointer. addOkCancel and commit build on addButton and on the editor's command history.
 */
#include "editordialog.h"

#include "command.h"
#include "commandhistory.h"
#include "dozecheckbox.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozestringtable.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "leveleditor.h"

namespace {

// Virtual coordinates are turned off for both position and size, so x and y are plain pixels. They
// count from whichever edges halign and valign name.
void place(DOZE::Window& widget, int halign, int valign, int x, int y)
{
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(halign, valign);
    widget.setPixAlPos(x, y);
}

} // namespace

// Centring happens only here, so a later drag is not undone. Full-screen containment is set in the
// frame so it covers the whole screen while shown.
EditorDialog::EditorDialog(const std::string& title, const std::string& name, int width, int height)
    : DOZE::FancyWindow(SMALL, true, title)
{
    setName(name);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(width, height);
    setCenterX();
    setCenterY();
    setDraggable(true);
    setAlwaysActive(false);
    setFullScreenContains(true);
}

EditorDialog::~EditorDialog() = default;

DOZE::Label* EditorDialog::addLabel(const std::string& text, int x, int y)
{
    auto label = std::make_unique<DOZE::Label>();
    label->setText(text);
    place(*label, ALIGN_LEFT, ALIGN_TOP, x, y);
    return own(std::move(label));
}

DOZE::TextInput* EditorDialog::addInput(int x, int y, int width, Numbers numbers)
{
    auto input = std::make_unique<DOZE::TextInput>();
    place(*input, ALIGN_LEFT, ALIGN_TOP, x, y);
    // Any width of zero or below keeps the default, not only zero.
    if (width > 0)
        input->setPixWidth(width);
    // Both flags are written every time, so ANY clears both restrictions, and WHOLE or DECIMAL
    // each sets exactly one.
    input->setIntsOnly(numbers == Numbers::WHOLE);
    input->setFloatsOnly(numbers == Numbers::DECIMAL);
    input->setCharacterLimit(MAX_INPUT_CHARACTERS);
    input->setListener(this);
    return own(std::move(input));
}

DOZE::CheckBox* EditorDialog::addCheckBox(const std::string& text, int x, int y)
{
    auto box = std::make_unique<DOZE::CheckBox>(DOZE::CheckBox::STYLE_SMALL);
    box->setText(text);
    place(*box, ALIGN_LEFT, ALIGN_TOP, x, y);
    box->setListener(this);
    return own(std::move(box));
}

DOZE::ListBox* EditorDialog::addList(int x, int y, int width, int height)
{
    auto list = std::make_unique<DOZE::ListBox>();
    place(*list, ALIGN_LEFT, ALIGN_TOP, x, y);
    list->setPixSize(width, height);
    list->addColumn(0, 1000, ALIGN_LEFT);
    list->setListener(this);
    return own(std::move(list));
}

DOZE::TextButton* EditorDialog::addButton(const std::string& text, int buttonType, int width,
                                          int halign, int x, int y)
{
    auto button = std::make_unique<DOZE::TextButton>(buttonType);
    button->setText(text);
    // Buttons are anchored to the bottom edge, so y counts up from the bottom, and x counts from
    // the side that halign names.
    place(*button, halign, ALIGN_BOTTOM, x, y);
    button->setPixWidth(width);
    button->setListener(this);
    return own(std::move(button));
}

void EditorDialog::addOkCancel(const std::string& okText, int buttonType)
{
    okButton = addButton(okText, buttonType, OK_CANCEL_WIDTH, ALIGN_RIGHT, OK_RIGHT, BUTTON_BOTTOM);
    // Cancel's label comes from the string table under "cancel", while Ok's text is whatever the
    // caller passes.
    cancelButton = addButton(DOZE::StringTable::instance()->getString("cancel"), buttonType,
                             OK_CANCEL_WIDTH, ALIGN_RIGHT, CANCEL_RIGHT, BUTTON_BOTTOM);
}

void EditorDialog::commit(LevelEditor& editor, std::unique_ptr<Command> command)
{
    // The dialog hides only when the history reports success; either way, the command has already
    // been moved into that call.
    if (editor.getCommandHistory()->addAndExecute(std::move(command)))
        setVisible(false);
}
