/*
 * Collects a profile name, either for adding a profile or for renaming one. mode picks which, and
 * the opener sets it together with editingName. getPlayerName reads the input without its end
 * blanks. updateSelf shows Ok only while that name is non-empty, and each edit hides the
 * taken-name note. okAction checks the name and queues add or change work. The next updateSelf
 * runs that work through doWork, which returns to the change-player window, alters the profiles
 * and asks that window to rebuild.
 */
#include "enternamewindow.h"

#include "dozefont.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetext.h"
#include "dozetextinput.h"
#include "profiles.h"

#include <algorithm>

namespace {

const int WIDTH = 450;
const int HEIGHT = 230;
const int INPUT_TOP = 56;

} // namespace

// Offsets are from the dialog's edges. The prompt's top is INPUT_TOP minus the font height: for a
// 20-pixel font that is 56 - 20 = 36, and it never goes below 0. The taken-name note sits at 86,
// just under the 30-pixel input at 56.
EnterNameWindow::EnterNameWindow()
    : ProfileDialog(NAME, WIDTH, HEIGHT, ""),
      okButton(std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL)),
      cancelButton(std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL)),
      nameInput(std::make_unique<DOZE::TextInput>()),
      promptLabel(std::make_unique<DOZE::Label>()),
      nameTakenLabel(std::make_unique<DOZE::Label>())
{
    // The prompt stands on the input, so that the input's box does not cut its descenders.
    place(*promptLabel, 200, 30, ALIGN_CENTRE, ALIGN_TOP, 0,
          std::max(0, INPUT_TOP - promptLabel->getFont()->getHeightPix()));
    promptLabel->setText(text("enternamelabel"));
    addWindow(promptLabel.get());

    place(*nameInput, 400, 30, ALIGN_CENTRE, ALIGN_TOP, 0, INPUT_TOP);
    // Typing goes on into the field after a name refused as taken.
    nameInput->setKeepsKeyboard(true);
    nameInput->setActive(true);
    nameInput->setLettersOrNumbersOnly(true);
    nameInput->setListener(this);
    addWindow(nameInput.get());

    place(*nameTakenLabel, 200, 30, ALIGN_CENTRE, ALIGN_TOP, 0, 86);
    nameTakenLabel->setText(text("namealreadyexists"));
    // Hidden until okAction refuses a name.
    nameTakenLabel->setVisible(false);
    addWindow(nameTakenLabel.get());

    place(*okButton, 200, 30, ALIGN_LEFT, ALIGN_BOTTOM, 26, 26);
    okButton->setText(text("ok"));
    okButton->setListener(this);
    addWindow(okButton.get());

    place(*cancelButton, 194, 30, ALIGN_RIGHT, ALIGN_BOTTOM, 26, 26);
    cancelButton->setText(text("cancel"));
    cancelButton->setListener(this);
    addWindow(cancelButton.get());
    // Return presses Ok, which shows only with a name.
    setAnswerButtons(okButton.get(), cancelButton.get());
}

// The children are detached before the unique_ptr members destroy them after this body, so the
// dialog keeps no pointers to freed windows.
EnterNameWindow::~EnterNameWindow()
{
    for (DOZE::Window* child : {static_cast<DOZE::Window*>(okButton.get()),
                                static_cast<DOZE::Window*>(cancelButton.get()),
                                static_cast<DOZE::Window*>(nameInput.get()),
                                static_cast<DOZE::Window*>(promptLabel.get()),
                                static_cast<DOZE::Window*>(nameTakenLabel.get())}) {
        removeWindow(child);
    }
}

void EnterNameWindow::setPlayerName(const std::string& name)
{
    nameInput->setText(name);
    nameInput->moveCursorToEnd();
    nameTakenLabel->setVisible(false);
}

std::string EnterNameWindow::getPlayerName() const
{
    return DOZE::trimBlanks(nameInput->getText());
}

bool EnterNameWindow::okAvailable() const
{
    return !getPlayerName().empty();
}

bool EnterNameWindow::isNameTakenShown() const
{
    return nameTakenLabel->isVisible();
}

void EnterNameWindow::transitionFinished(bool in)
{
    if (in) {
        // The on-screen keyboard is asked for only once sliding in has finished, never on the way
        // out.
        nameInput->showSteamVirtualKeyboard();
    }
}

void EnterNameWindow::updateSelf()
{
    // Set again every frame, so Ok appears or disappears as soon as the trimmed name becomes
    // non-empty or empty.
    okButton->setVisible(okAvailable());
    runPendingWork();
    ProfileDialog::updateSelf();
}

void EnterNameWindow::draw()
{
    drawScreenOverlay();
    ProfileDialog::draw();
    drawLoadingMessageIfPending();
}

void EnterNameWindow::textChanged(DOZE::TextInput* input)
{
    if (input == nameInput.get()) {
        // Any edit clears the refusal, since the note refers to the name that was rejected.
        nameTakenLabel->setVisible(false);
    }
}

void EnterNameWindow::buttonReleased(DOZE::Button* button)
{
    // Releases while work is queued are dropped, so a double click cannot add the same profile
    // twice.
    if (isWorkPending()) {
        return;
    }
    if (button == okButton.get()) {
        okAction();
    } else if (button == cancelButton.get()) {
        cancelAction();
    }
}

void EnterNameWindow::okAction()
{
    const std::string name = getPlayerName();
    // Checked again here because okAction is public and can be called without the button being
    // shown.
    if (name.empty()) {
        return;
    }
    // Renaming a profile to its own name passes even though that name exists. The check uses the
    // trimmed text, so typing "Ann " while editing "Ann" also passes.
    const bool keepsOwnName = mode == MODE_EDIT && name == editingName;
    // Either check alone refuses the name: an existing profile, or files still present under that
    // name.
    const bool taken =
        Profiles::instance()->profileExists(name) || Profiles::profileNameFilesExist(name);
    if (taken && !keepsOwnName) {
        nameTakenLabel->setVisible(true);
        return;
    }
    // The profile change waits for doWork, so it runs from updateSelf and not inside the button
    // callback.
    requestWork(mode == MODE_EDIT ? WORK_CHANGE : WORK_ADD);
}

void EnterNameWindow::cancelAction()
{
    returnToChangePlayer();
}

void EnterNameWindow::addAction()
{
    // The change-player dialog is fetched before the profile is added. true then asks it to select
    // the last button.
    ProfileDialog* const changePlayer = returnToChangePlayer();
    addProfile(getPlayerName());
    if (changePlayer) {
        changePlayer->profilesChanged(true);
    }
}

void EnterNameWindow::editAction()
{
    ProfileDialog* const changePlayer = returnToChangePlayer();
    // editingName is the old name. The new one is read again from the input, trimmed. false keeps
    // the change-player window's current selection instead of jumping to the last entry.
    changePlayerName(editingName, getPlayerName());
    if (changePlayer) {
        changePlayer->profilesChanged(false);
    }
}

void EnterNameWindow::doWork(int work)
{
    // Any work other than WORK_CHANGE adds a profile.
    if (work == WORK_CHANGE) {
        editAction();
    } else {
        addAction();
    }
}

void EnterNameWindow::addProfile(const std::string& name)
{
    Profiles::instance()->addProfile(name);
}

void EnterNameWindow::changePlayerName(const std::string& oldName, const std::string& newName)
{
    Profiles::instance()->changeProfileName(oldName, newName);
}
