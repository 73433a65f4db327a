/*
 * Confirms deleting one profile. The constructor lays out a centred question over a yes and a no
 * button, and setPlayerName puts the name into the question and the yes tooltip. A yes release
 * only queues WORK_DELETE. The next updateSelf runs that pending work through doWork, which goes
 * back to the change-player window, removes the profile, then asks that window to rebuild its
 * list.
 */
#include "deleteplayerwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "profiles.h"
#include "questionstakes.h"

namespace {

const int WIDTH = 680;
const int HEIGHT = 260;

} // namespace

DeletePlayerWindow::DeletePlayerWindow()
    : ProfileDialog(NAME, WIDTH, HEIGHT, "deleteplayer"),
      yesButton(std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL)),
      noButton(std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL)),
      question(std::make_unique<DOZE::TextBox>(DOZE::TextBox::ALIGN_CENTRE_TEXT,
                                               DOZE::TextBox::ALIGN_CENTRE_TEXT))
{
    place(*question, 640, 100, ALIGN_CENTRE, ALIGN_TOP, 0, 46);
    question->setBackColour(1, 1, 1, 0);
    question->setNeverContains(true);
    addWindow(question.get());

    place(*yesButton, 240, 30, ALIGN_LEFT, ALIGN_BOTTOM, 96, 20);
    yesButton->setText(text("yes"));
    yesButton->setListener(this);
    addWindow(yesButton.get());

    place(*noButton, 240, 30, ALIGN_RIGHT, ALIGN_BOTTOM, 96, 20);
    noButton->setText(text("no"));
    noButton->setTooltip(true, text("deleteplayernotip"));
    noButton->setListener(this);
    addWindow(noButton.get());
    setQuestionAnswers(*this, yesButton.get(), noButton.get(), QuestionStakes::GUARDS_DATA);
}

// The children are detached here, before the unique_ptr members are destroyed after this body, so
// the dialog never keeps pointers to freed windows.
DeletePlayerWindow::~DeletePlayerWindow()
{
    for (DOZE::Window* child : {static_cast<DOZE::Window*>(yesButton.get()),
                                static_cast<DOZE::Window*>(noButton.get()),
                                static_cast<DOZE::Window*>(question.get())}) {
        removeWindow(child);
    }
}

void DeletePlayerWindow::setPlayerName(const std::string& name)
{
    playerName = name;
    question->setText(text("deleteplayerlabel", name));
    yesButton->setTooltip(true, text("deleteplayeryestip", name));
}

void DeletePlayerWindow::buttonReleased(DOZE::Button* button)
{
    // Releases that arrive while work is queued are dropped, so a double click cannot queue the
    // deletion twice.
    if (isWorkPending()) {
        return;
    }
    if (button == yesButton.get()) {
        requestWork(WORK_DELETE);
    } else if (button == noButton.get()) {
        returnToChangePlayer();
    }
}

void DeletePlayerWindow::doWork(int)
{
    // The change-player dialog is fetched before the profile goes. A null result only skips the
    // refresh: the profile is still removed.
    ProfileDialog* const changePlayer = returnToChangePlayer();
    removeProfile(playerName);
    if (changePlayer) {
        // false asks the change-player window not to select the last entry, as it would after an
        // added profile.
        changePlayer->profilesChanged(false);
    }
}

void DeletePlayerWindow::removeProfile(const std::string& name)
{
    Profiles::instance()->removeProfile(name);
}

void DeletePlayerWindow::updateSelf()
{
    // Pending work runs before the base update, so a queued deletion takes effect on the next
    // frame rather than inside the button callback.
    runPendingWork();
    ProfileDialog::updateSelf();
}

void DeletePlayerWindow::draw()
{
    // The overlay goes under the dialog and the loading message over it.
    drawScreenOverlay();
    ProfileDialog::draw();
    drawLoadingMessageIfPending();
}
