/*
 * Runs the shared name dialog's request cycle. okAction sends requestPath and requestBody for the
 * trimmed name and shows the child contacting dialog, and each later updateSelf calls judgeReply
 * until a reply or a failure arrives. From the derived judge's verdict, judgeReply does one of
 * three things: store, save and switch to successTarget; show the already-used notice; or show an
 * error on the contacting dialog. A press of that dialog's button drops the request and leaves to
 * the main menu. startVisit resets this state for each visit.
 */
#include "highscorenamewindow.h"

#include "connecthighscorewindow.h"
#include "dozedevent.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozetextbox.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "levelprogress.h"
#include "scorewindows.h"
#include "totalentitieseaten.h"

#include <utility>

namespace {

constexpr int WIDTH = 500;
constexpr int RETURN_KEY = 7;
constexpr int PROMPT_TOP = 5;
constexpr int PROMPT_HEIGHT = 80;
// Between the prompt's box and the name input (and the notice over it).
constexpr int INPUT_GAP = 5;
constexpr int BUTTON_BOTTOM = 20;

} // namespace

HighScoreNameWindow::HighScoreNameWindow(const char* name, int height, const char* promptKey,
                                         OnlineSettings settings)
    : FrontEndDialog(name, WIDTH, height, 0.0), nameInput(std::make_unique<DOZE::TextInput>()),
      alreadyUsed(std::make_unique<DOZE::Label>()), request(std::move(settings)),
      progress(std::make_unique<ConnectHighScoreWindow>())
{
    prompt = makeTextBox(ALIGN_LEFT, ALIGN_CENTRE, text(promptKey), 460, PROMPT_HEIGHT,
                         ALIGN_CENTRE, ALIGN_TOP, 0, PROMPT_TOP);

    // The vertical offset of 0 is provisional; the real top is set from inputTop once the prompt
    // has been fitted.
    place(*nameInput, 250, 30, ALIGN_CENTRE, ALIGN_TOP, 0, 0);
    nameInput->setKeepsKeyboard(true);
    nameInput->setActive(true);
    nameInput->setLettersOrNumbersOnly(true);
    // Matches startVisit's cut, so an offered name fits in the input.
    nameInput->setCharacterLimit(CHARACTER_LIMIT);
    nameInput->setListener(this);
    addWindow(nameInput.get());

    place(*alreadyUsed, 200, 30, ALIGN_CENTRE, ALIGN_TOP, 0, 0);
    alreadyUsed->setText(text("alreadyusedprofilelabel"));
    alreadyUsed->setVisible(false);
    addWindow(alreadyUsed.get());

    // The input (and the notice over it) lies between the prompt and the buttons' tops.
    okButton = makeButton("ok", 120, ALIGN_LEFT, ALIGN_BOTTOM, 125, BUTTON_BOTTOM);
    // Starts hidden; updateSelf shows it only once the trimmed name is not empty.
    okButton->setVisible(false);
    cancelButton = makeButton("cancel", 120, ALIGN_RIGHT, ALIGN_BOTTOM, 125, BUTTON_BOTTOM);
    // A prompt of more lines than its box holds pushes the input (and the notice) down, and
    // the dialog grows.
    const int inputTop =
        PROMPT_TOP + INPUT_GAP +
        fitTextBox(*prompt, {prompt->getText()},
                   {PROMPT_TOP, PROMPT_HEIGHT,
                    BUTTON_BOTTOM + cancelButton->getPixHeight() + nameInput->getPixHeight() + INPUT_GAP,
                    height});
    // If fitTextBox returned 80 for the prompt, the input's top would be 5 + 5 + 80 = 90, and the
    // notice below is set to the same top.
    nameInput->setPixAlPosY(inputTop);
    alreadyUsed->setPixAlPosY(inputTop);

    // updateSelf tests this visibility before reading the contacting dialog's button, so its
    // hidden start leaves that button unread.
    progress->setVisible(false);
    addWindow(progress.get());
    setVisible(false);
}

HighScoreNameWindow::~HighScoreNameWindow() = default;

void HighScoreNameWindow::startVisit(const std::string& offered)
{
    // Hiding the contacting dialog, clearing the flag and dropping the request keep a reply or
    // press from a previous visit from being acted on.
    progress->setVisible(false);
    requestUnderWay = false;
    request.drop();
    nameInput->setText(offered.substr(0, CHARACTER_LIMIT));
    nameInput->moveCursorToEnd();
}

std::string HighScoreNameWindow::getTypedName() const
{
    // "  ab " is sent and stored as "ab", and a name of blanks alone comes out empty, which is
    // what okAvailable tests.
    return DOZE::trimBlanks(nameInput->getText());
}

bool HighScoreNameWindow::okAvailable() const { return !getTypedName().empty(); }

bool HighScoreNameWindow::isAlreadyUsedShown() const { return alreadyUsed->isVisible(); }

void HighScoreNameWindow::okAction()
{
    // Covers both the OK button and the Return key, so a second press while waiting sends nothing.
    if (requestUnderWay || !okAvailable())
        return;
    request.send(requestPath(), requestBody(getTypedName()));
    requestUnderWay = true;
    progress->showContacting();
}

void HighScoreNameWindow::setConnectionError(bool requestFailed)
{
    progress->showMessage(text(ScoreWindows::errorKey(requestFailed)));
}

void HighScoreNameWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack(0.0, 0.0, 0.0);
    // Recomputed on every update, so OK appears and disappears as the name stops or starts being
    // only blanks.
    okButton->setVisible(okAvailable());
    // Checked before the reply, so a press on the contacting dialog takes precedence; the
    // visibility test ignores a press left over on a hidden dialog.
    if (progress->isVisible() && progress->getButtonPressed()) {
        request.drop();
        ScoreWindows::leaveToMainMenu(*this);
    } else if (requestUnderWay) {
        judgeReply();
    }
    FrontEndDialog::updateSelf();
}

void HighScoreNameWindow::judgeReply()
{
    // A failure keeps the request under way: the error stays until its button is pressed.
    std::string reply;
    // The failure lambda ignores its code, so the 0 passed here has no effect on the text shown.
    if (!request.takeReply(
            reply, [this](int) { setConnectionError(true); }, 0))
        return;
    int profileId = 0;
    switch (judge(reply, profileId)) {
    case ScoreProtocol::NameReply::ACCEPTED: {
        if (progress->isVisible())
            progress->setVisible(false);
        // Stored under the trimmed name, which is the one that was sent; profileId is whatever
        // judge set, or 0 if it set nothing.
        store(*LevelProgress::instance()->getLevelProgressProfile(), getTypedName(), profileId);
        TotalEntitiesEaten::instance()->saveActive();
        LevelProgress::instance()->saveActive();
        ScoreWindows::switchTo(*this, successTarget());
        break;
    }
    case ScoreProtocol::NameReply::ALREADY_EXISTS:
        // The notice stays until textChanged sees an edit; requestUnderWay is cleared below, so
        // the player can change the name and send again.
        alreadyUsed->setVisible(true);
        if (progress->isVisible())
            progress->setVisible(false);
        break;
    case ScoreProtocol::NameReply::UNEXPECTED:
        // false selects the unreadable-answer text, and the contacting dialog then waits for its
        // ok press.
        setConnectionError(false);
        break;
    }
    // Cleared for every verdict, so after an error only the contacting dialog's button decides
    // what happens next.
    requestUnderWay = false;
}

void HighScoreNameWindow::messageCallback(DOZE::DEvent& e)
{
    // Only a key-down of RETURN_KEY with a name sends; okAction repeats the name check and also
    // refuses while a request is under way.
    if (e.type == DOZE::DEvent::TYPE_KEY_DOWN && e.key == RETURN_KEY && okAvailable())
        okAction();
    FrontEndDialog::messageCallback(e);
}

void HighScoreNameWindow::buttonReleased(DOZE::Button* button)
{
    if (button == okButton.get())
        okAction();
    else if (button == cancelButton.get() && !requestUnderWay)
        cancelAction();
}

void HighScoreNameWindow::textChanged(DOZE::TextInput* input)
{
    if (input == nameInput.get())
        alreadyUsed->setVisible(false);
}
