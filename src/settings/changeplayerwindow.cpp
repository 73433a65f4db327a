/*
 * Lists the saved profiles as a toggle group of menu buttons and lets the player pick one, rename
 * or delete it through the enter-name and delete-player dialogs, add one, or confirm with Ok.
 * loadPlayerButtons rebuilds the list from Profiles, and checkPlayerListSize shows or hides the
 * action buttons by profile count. Confirming is deferred: buttonReleased requests WORK_OK,
 * updateSelf runs the pending work, and doWork makes the selection the active profile, saves the
 * profiles and leaves for the main menu. While work is pending, buttons are ignored and draw adds
 * the loading message.
 */
#include "changeplayerwindow.h"

#include "deleteplayerwindow.h"
#include "dozemanager.h"
#include "dozemenubutton.h"
#include "dozetextbutton.h"
#include "dozetogglebuttongroup.h"
#include "dozetransition.h"
#include "enternamewindow.h"
#include "profiles.h"

namespace {

const int WIDTH = 560;
const int HEIGHT = 500;
const int TEXT_BUTTON_WIDTH = 250;
const int TEXT_BUTTON_HEIGHT = 30;
const int EDGE_OFFSET = 26;
const int UPPER_ROW_OFFSET = 116;
const int PLAYER_BUTTON_WIDTH = 400;
const int PLAYER_BUTTON_HEIGHT = 30;
const int PLAYER_LIST_TOP = 65;
const char* const MAIN_MENU = "mainmenu";

struct TextButtonLayout {
    const char* textKey;
    const char* tooltipKey;
    int halign;
    int offsetY;
};

} // namespace

ChangePlayerWindow::ChangePlayerWindow()
    : ProfileDialog(NAME, WIDTH, HEIGHT, "changeplayertitle"),
      editNameButton(std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL)),
      deleteButton(std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL)),
      newPlayerButton(std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL)),
      okButton(std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL)),
      playerButtons(std::make_unique<DOZE::ToggleButtonGroup>())
{
    // The group covers the whole dialog from its top-left corner, so player buttons placed in
    // addButton are laid out over the full window.
    place(*playerButtons, WIDTH, HEIGHT, ALIGN_LEFT, ALIGN_TOP, 0, 0);
    addWindow(playerButtons.get());

    // Two bottom rows, edge-aligned 26 from the side: edit and delete at 116 from the bottom, new
    // player and Ok at 26, leaving 116 - 26 - 30 = 60 between the 30-high rows.
    const std::pair<DOZE::TextButton*, TextButtonLayout> buttons[] = {
        {editNameButton.get(), {"editname", "editnametip", ALIGN_LEFT, UPPER_ROW_OFFSET}},
        {deleteButton.get(), {"deleteplayer", "deleteplayertip", ALIGN_RIGHT, UPPER_ROW_OFFSET}},
        {newPlayerButton.get(), {"newplayer", "newplayertip", ALIGN_LEFT, EDGE_OFFSET}},
        {okButton.get(), {"ok", "mainmenutip", ALIGN_RIGHT, EDGE_OFFSET}},
    };
    for (const auto& [button, layout] : buttons) {
        // The button type fixes the height.
        place(*button, TEXT_BUTTON_WIDTH, TEXT_BUTTON_HEIGHT, layout.halign, ALIGN_BOTTOM, EDGE_OFFSET,
              layout.offsetY);
        button->setText(text(layout.textKey));
        button->setTooltip(true, text(layout.tooltipKey));
        button->setAlwaysOnTop(true);
        button->setListener(this);
        addWindow(button);
    }
    // Ok, the only way on, answers both keys.
    setAnswerButtons(okButton.get(), okButton.get());
}

ChangePlayerWindow::~ChangePlayerWindow()
{
    // The children are detached before the unique_ptr members destroy them after this body, so the
    // dialog lists no freed window.
    for (DOZE::Window* child : {static_cast<DOZE::Window*>(playerButtons.get()),
                                static_cast<DOZE::Window*>(editNameButton.get()),
                                static_cast<DOZE::Window*>(deleteButton.get()),
                                static_cast<DOZE::Window*>(newPlayerButton.get()),
                                static_cast<DOZE::Window*>(okButton.get())}) {
        removeWindow(child);
    }
}

void ChangePlayerWindow::loadPlayerButtons()
{
    // The selection is by index, read before clear. With 3 players, index 2 selected and one
    // deleted, only 2 buttons remain, so 2 is out of range and the last (index 1) is selected;
    // with no selection (-1) none is restored.
    const int selected = playerButtons->getSelectedIndex();
    playerButtons->clear();
    for (const std::string& name : Profiles::instance()->getProfileNames()) {
        addButton(name);
    }
    if (selected >= 0) {
        if (selected < playerButtons->getNumButtons()) {
            playerButtons->setSelectedIndex(selected);
        } else {
            setSelectedToEnd();
        }
    }
    checkPlayerListSize();
}

void ChangePlayerWindow::addButton(const std::string& name)
{
    auto* const button = new DOZE::MenuButton();
    // Buttons stack downward: button n sits at 30 * n + 65 from the top, e.g. the third (n = 2) at
    // 125.
    place(*button, PLAYER_BUTTON_WIDTH, PLAYER_BUTTON_HEIGHT, ALIGN_CENTRE, ALIGN_TOP, 0,
          PLAYER_BUTTON_HEIGHT * playerButtons->getNumButtons() + PLAYER_LIST_TOP);
    button->setAutoSize(false);
    button->setLeftAlign(false);
    button->setText(name);
    // Black text; the selected (down) button is a white bar edged in dark blue.
    button->setUpTextColour(0, 0, 0, 1);
    button->setDownTextColour(0, 0, 0, 1);
    button->setOverTextColour(0, 0, 0, 1);
    button->setUpBackColour(0, 0, 0, 0);
    button->setOverBackColour(0, 0, 0, 0);
    button->setDownBackColour(1, 1, 1, 1);
    button->setUpEdgeColour(0, 0, 0, 0);
    button->setDownEdgeColour(0, 0, 0.3f, 1);
    button->setOverEdgeColour(0, 0, 0.3f, 1);
    // The button is handed to the group, which holds it from here on.
    playerButtons->addButton(button);
}

void ChangePlayerWindow::setSelectedToEnd()
{
    // An empty list would give index -1.
    if (playerButtons->getNumButtons() > 0) {
        playerButtons->setSelectedIndex(playerButtons->getNumButtons() - 1);
    }
}

void ChangePlayerWindow::setSelectedToActive()
{
    // Matching is by the button's text; an active name not in the list leaves the selection as it
    // was.
    const std::string& active = Profiles::instance()->getActiveProfile();
    for (int i = 0; i < playerButtons->getNumButtons(); ++i) {
        if (static_cast<DOZE::MenuButton*>(playerButtons->getButton(i))->getText() == active) {
            playerButtons->setSelectedIndex(i);
            return;
        }
    }
}

void ChangePlayerWindow::checkPlayerListSize()
{
    // Counts Profiles' list rather than the buttons. With no profiles only new player shows; at
    // the profile maximum new player is hidden.
    const int count = static_cast<int>(Profiles::instance()->getProfileNames().size());
    const bool any = count > 0;
    editNameButton->setVisible(any);
    deleteButton->setVisible(any);
    okButton->setVisible(any);
    newPlayerButton->setVisible(count < Profiles::instance()->getMaxProfiles());
}

std::string ChangePlayerWindow::getSelectedName() const
{
    const auto* const selected =
        static_cast<const DOZE::MenuButton*>(playerButtons->getSelectedButton());
    // An empty name stands for no selection in buttonReleased.
    return selected ? selected->getText() : std::string();
}

int ChangePlayerWindow::getNumPlayerButtons() const
{
    return playerButtons->getNumButtons();
}

void ChangePlayerWindow::openDialog(DOZE::Window* dialog)
{
    // Null when the manager has no child of that name; the dialog's setup was then skipped too.
    if (!dialog) {
        return;
    }
    // This dialog stops being always active while the child, moved to the top with a slide and
    // fade-in, takes that role.
    setAlwaysActive(false);
    DOZE::Manager::instance()->moveChildToTopMes(dialog);
    dialog->setTransition(DOZE::Transition::create(DOZE::Transition::SLIDE_FROM, TRANSITION_TIME,
                                                   90.0, DOZE::Transition::OPACITY_FADE_IN));
    dialog->setAlwaysActive(true);
}

void ChangePlayerWindow::buttonReleased(DOZE::Button* button)
{
    // Any press is ignored while the Ok work is waiting to run.
    if (isWorkPending()) {
        return;
    }
    DOZE::Manager* const manager = DOZE::Manager::instance();
    const std::string selected = getSelectedName();
    // Edit, delete and Ok need a selected player; new player does not, and opens the name dialog
    // in add mode with an empty name.
    if (button == editNameButton.get() && !selected.empty()) {
        auto* const enterName = dynamic_cast<EnterNameWindow*>(manager->getChild(EnterNameWindow::NAME));
        if (enterName) {
            enterName->setFromButton(EnterNameWindow::MODE_EDIT);
            enterName->setEditingName(selected);
            enterName->setPlayerName(selected);
        }
        openDialog(enterName);
    } else if (button == deleteButton.get() && !selected.empty()) {
        auto* const deletePlayer =
            dynamic_cast<DeletePlayerWindow*>(manager->getChild(DeletePlayerWindow::NAME));
        if (deletePlayer) {
            deletePlayer->setPlayerName(selected);
        }
        openDialog(deletePlayer);
    } else if (button == newPlayerButton.get()) {
        auto* const enterName = dynamic_cast<EnterNameWindow*>(manager->getChild(EnterNameWindow::NAME));
        if (enterName) {
            enterName->setFromButton(EnterNameWindow::MODE_ADD);
            enterName->setPlayerName("");
        }
        openDialog(enterName);
    } else if (button == okButton.get() && !selected.empty()) {
        // Running Ok later lets draw show the loading message first.
        requestWork(WORK_OK);
    }
}

void ChangePlayerWindow::profilesChanged(bool selectLast)
{
    loadPlayerButtons();
    // After the rebuild restored the old index, selecting the last button picks a player just
    // added at the end.
    if (selectLast) {
        setSelectedToEnd();
    }
}

void ChangePlayerWindow::doWork(int)
{
    Profiles* const profiles = Profiles::instance();
    profiles->setActiveProfile(getSelectedName());
    // The stores stay uninitialised after the active profile was deleted.
    profiles->initUninitializedStores();
    profiles->writeXML();

    // leaveFor gives the main menu window or null; when found, the fade-out is chained to a colour
    // fade-in on the menu.
    DOZE::Window* const mainMenu = leaveFor(MAIN_MENU, DOZE::Transition::SLIDE_TO,
                                            DOZE::Transition::COLOUR_FADE_OUT, 90, TRANSITION_TIME);
    if (mainMenu) {
        getTransition()->setNextTransition(
            DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, TRANSITION_TIME));
        getTransition()->setNextWindow(mainMenu);
        DOZE::Manager::instance()->moveChildToTopMes(mainMenu);
    }
}

void ChangePlayerWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack();
    // Pending work runs before the base update of this frame.
    runPendingWork();
    ProfileDialog::updateSelf();
}

void ChangePlayerWindow::draw()
{
    ProfileDialog::draw();
    drawLoadingMessageIfPending();
}
