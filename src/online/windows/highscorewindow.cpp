/*
 * Shows one level's page of the online high-score table and runs the server exchanges that fill
 * it. The constructor lays out fifteen rows of two labels each (rank and name on the left, time on
 * the right), the three paging arrows, three text buttons, and the hidden contacting dialog and
 * level chooser. Each updateSelf either leaves for the main menu when the dialog's button is
 * pressed, waits on the chooser while it is open, or advances the machine from SEND_RANK through
 * WAIT_RANK, SEND_SCORES and WAIT_SCORES to IDLE, one request at a time. Paging restarts it at
 * SEND_SCORES, and a new visit or level restarts it at SEND_RANK.
 */
#include "highscorewindow.h"

#include "connecthighscorewindow.h"
#include "debugfile.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozegraphicbutton.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetime.h"
#include "dozetransition.h"
#include "highscorechangelevelwindow.h"
#include "highscorechangeprofilewindow.h"
#include "highscorelevels.h"
#include "levelprogress.h"
#include "scorewindows.h"
#include "screenhandover.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Length of the colour fade out of this window, and of the fade into the main menu, when OK is
// pressed.
constexpr double LEAVE_FADE = 0.3;
constexpr int ROW_FONT = 2;
constexpr int ROW_HEIGHT = 25;
// The rows' bands, from the window's left and top edges.
constexpr int ROWS_LEFT = 21;
constexpr int ROWS_RIGHT = 324;
constexpr int ROWS_TOP = 110;
// Grey levels of alternating row bands: even rows get the darker one, odd rows white, and both are
// drawn at BAND_ALPHA.
constexpr double DARK_BAND = 0.8;
constexpr double LIGHT_BAND = 1.0;
constexpr double BAND_ALPHA = 0.3;
// Green component of the player's own rows; every other row is black.
constexpr double OWN_GREEN = 0.5;

// The paging arrows: cells (up, down, over, disabled), tooltip key, offset from the top.
struct ArrowButton {
    const char* up;
    const char* down;
    const char* over;
    const char* tooltipKey;
    int top;
};

// clang-format off
const ArrowButton TOP_ARROW  = {"arrow_button_top",  "arrow_button_up_down",   "arrow_button_top_over",  "topbuttontip",  109};
const ArrowButton UP_ARROW   = {"arrow_button_up",   "arrow_button_up_down",   "arrow_button_up_over",   "upbuttontip",   144};
const ArrowButton DOWN_ARROW = {"arrow_button_down", "arrow_button_down_down", "arrow_button_down_over", "downbuttontip", 451};
// clang-format on

LevelProgressProfile& progressProfile()
{
    // Every use reads the player's online name, account or profile id from this profile.
    return *LevelProgress::instance()->getLevelProgressProfile();
}

// A row's rank and name start here and end this far left of the score; the score ends at
// SCORE_RIGHT (all from the window's left edge).
constexpr int LABEL_LEFT = 24;
constexpr int SCORE_RIGHT = 319;
constexpr int LABEL_GAP = 8;
// A name is measured on at most this many bytes: no column shows more.
constexpr std::size_t LONGEST_LABEL = 64;
const char* const CUT_MARK = "...";

// The text as it fits width pixels: whole, or its longest start of whole UTF-8 characters
// that fits with CUT_MARK after it.
std::string fitText(const DOZE::Font& font, const std::string& text, int width)
{
    // Text longer than LONGEST_LABEL bytes is always cut, even if it would fit, because only its
    // first LONGEST_LABEL bytes are ever measured.
    if (text.empty() || (text.size() <= LONGEST_LABEL && font.getStringWidth(text) <= width))
        return text;
    // Where each character starts, within the bytes measured.
    std::vector<std::size_t> starts;
    // A byte counts as a start unless it is a UTF-8 continuation byte (10xxxxxx). Each start is
    // also the byte length of the prefix before it, so a cut never splits a character, and i
    // reaching LONGEST_LABEL allows a full LONGEST_LABEL-byte prefix.
    for (std::size_t i = 0; i < text.size() && i <= LONGEST_LABEL; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    // The most characters that fit, found by halving.
    std::size_t low = 0;
    // Index 0 is the first character's start, so CUT_MARK alone is the fallback when nothing else
    // fits. The top candidate is the last start, so at least the last character is dropped.
    std::size_t high = starts.size() - 1;
    while (low < high) {
        // Rounding middle up lets low advance when high is low + 1, so the loop ends. This relies
        // on a longer prefix never measuring narrower. Example: "12. Annabel" with room for "12.
        // An..." tries 5 (fits, low 5), 8 (no, high 7), 6 (fits, low 6), then 7 (no, high 6),
        // giving "12. An...".
        const std::size_t middle = (low + high + 1) / 2;
        if (font.getStringWidth(text.substr(0, starts[middle]) + CUT_MARK) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return text.substr(0, starts[low]) + CUT_MARK;
}

} // namespace

// rows starts as fifteen default rows, so indexes 0 to 14 are valid before any reply.
HighScoreWindow::HighScoreWindow(OnlineSettings settings)
    : FrontEndDialog(NAME, 390, 560, 0.0), rows(PAGE_SIZE), request(std::move(settings)),
      progress(std::make_unique<ConnectHighScoreWindow>()),
      levelChooser(std::make_unique<HighScoreChangeLevelWindow>())
{
    setTitle(text("highscoretitle"));
    DOZE::Font* rowFont = DOZE::Fonts::instance()->getFont(ROW_FONT);
    for (int i = 0; i < PAGE_SIZE; ++i) {
        // Each row's line centred in its band.
        const int top = ROWS_TOP + ROW_HEIGHT * i +
                        (rowFont != nullptr ? (ROW_HEIGHT - rowFont->getHeightPix()) / 2 : 0);
        rowLabels.push_back(makeRowText(rowFont, ALIGN_LEFT, LABEL_LEFT, top));
        // A right-aligned time is given the window width less SCORE_RIGHT as its offset, so its
        // end sits SCORE_RIGHT from the left edge, as labelRoom reckons.
        rowTimes.push_back(makeRowText(rowFont, ALIGN_RIGHT, getPixWidth() - SCORE_RIGHT, top));
    }
    // The small skin: the normal one's picture is taller than the room left above and below
    // the fifteen rows.
    okButton = makeButton("ok", 100, ALIGN_RIGHT, ALIGN_BOTTOM, 20, 20, DOZE::TextButton::SMALL);
    changeNameButton = makeButton("changehighscorename", 150, ALIGN_RIGHT, ALIGN_BOTTOM, 125, 20,
                                  DOZE::TextButton::SMALL);
    changeLevelButton = makeButton("changehighscorelevel", 350, ALIGN_CENTRE, ALIGN_TOP, 0, 60,
                                   DOZE::TextButton::SMALL);
    changeLevelButton->setTooltip(true, text("changehighscoreleveltip"));
    // Each arrow gets its up cell twice, as both its normal and its disabled picture. It is placed
    // 20 pixels from the right at its own top offset, and this window hears its releases.
    for (auto [button, arrow] : {std::pair{&topButton, &TOP_ARROW}, std::pair{&upButton, &UP_ARROW},
                                 std::pair{&downButton, &DOWN_ARROW}}) {
        *button = std::make_unique<DOZE::GraphicButton>();
        (*button)->setGraphic(arrow->up, arrow->down, arrow->over, arrow->up);
        place(**button, 0, 0, ALIGN_RIGHT, ALIGN_TOP, 20, arrow->top);
        (*button)->setTooltip(true, text(arrow->tooltipKey));
        (*button)->setListener(this);
        addWindow(button->get());
    }
    // Ranks 1 to 15 are set up front so that the first showRows, before any reply, numbers the
    // empty page.
    for (int i = 0; i < PAGE_SIZE; ++i)
        rows[static_cast<std::size_t>(i)].rank = i + 1;
    // The dialogs are added after the rows and buttons and start hidden; updateSelf reads their
    // visibility to decide what each update does.
    progress->setVisible(false);
    addWindow(progress.get());
    levelChooser->setVisible(false);
    addWindow(levelChooser.get());
}

HighScoreWindow::~HighScoreWindow() = default;

const HighScoreLevel* HighScoreWindow::selectedEntry() const
{
    return HighScoreLevels::instance()->getLevel(selectedLevel);
}

void HighScoreWindow::showSelectedLevelName()
{
    const HighScoreLevel* level = selectedEntry();
    // Without an entry the button keeps its generic caption instead of a level name.
    changeLevelButton->setText(level != nullptr ? level->displayName
                                                : text("changehighscorelevel"));
}

void HighScoreWindow::initVars()
{
    progress->setVisible(false);
    // Any request still under way is abandoned. rows is left alone, so the last page stays on
    // screen until the new one arrives.
    request.drop();
    showSelectedLevelName();
    startRank = 1;
    // endRank is one past the last rank asked for: ranks 1 to 15 give 16.
    endRank = PAGE_SIZE + 1;
    state = SEND_RANK;
    errorShown = false;
}

void HighScoreWindow::setSelectedLevel(const std::string& levelName, int numPlayers, bool deadly)
{
    selectedLevel = HighScoreLevels::instance()->findLevelIndex(levelName, numPlayers, deadly);
}

void HighScoreWindow::setConnectionError(int code)
{
    // With errorShown set, runStates is skipped on every update until initVars, or a level chosen
    // in the chooser, clears it. Meanwhile the dialog's button leads back to the main menu.
    errorShown = true;
    progress->showMessage(ScoreWindows::connectionErrorText(code));
}

void HighScoreWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack(0.0, 0.0, 0.0);
    // The dialog's button, pressed while contacting or while an error is shown, abandons the
    // request and switches to the main menu at once, with no fade.
    if (progress->isVisible() && progress->getButtonPressed()) {
        request.drop();
        ScoreWindows::leaveToMainMenu(*this);
    } else if (levelChooser->isVisible()) {
        takeChooserAnswer();
    } else if (!errorShown) {
        runStates();
    }
    // rowsShownFor starts empty, so the first update always fills the labels. After a rename the
    // rows are redrawn, so the new name's rows turn green.
    if (rowsShownFor != progressProfile().highScoreName)
        showRows();
    FrontEndDialog::updateSelf();
}

void HighScoreWindow::showPage(int start, const std::vector<ScoreProtocol::ScoreRow>& page)
{
    startRank = start;
    endRank = startRank + PAGE_SIZE;
    for (int i = 0; i < PAGE_SIZE; ++i) {
        ScoreProtocol::ScoreRow& row = rows[static_cast<std::size_t>(i)];
        // Rows beyond the reply get their rank, an empty name and a zero time. Example: start 16
        // with 3 rows gives the 4th to 15th rows ranks 19 to 30.
        row = i < static_cast<int>(page.size()) ? page[static_cast<std::size_t>(i)]
                                                : ScoreProtocol::ScoreRow{startRank + i, "", 0};
    }
    showRows();
}

void HighScoreWindow::showRows()
{
    const DOZE::Font* font = DOZE::Fonts::instance()->getFont(ROW_FONT);
    const std::string& ownName = progressProfile().highScoreName;
    rowsShownFor = ownName;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScoreProtocol::ScoreRow& row = rows[i];
        const double green = row.name == ownName ? OWN_GREEN : 0.0;
        // Without the rows' font the labels are blanked, since there is nothing to measure the cut
        // with, while the times are still written.
        rowLabels[i]->setText(font != nullptr ? rowLabel(*font, row) : "");
        rowTimes[i]->setText(scoreText(row));
        for (DOZE::Label* text : {rowLabels[i].get(), rowTimes[i].get()})
            text->setColour(0.0, green, 0.0, 1.0);
    }
}

std::unique_ptr<DOZE::Label> HighScoreWindow::makeRowText(DOZE::Font* font, int halign, int x, int y)
{
    auto text = std::make_unique<DOZE::Label>();
    text->setFont(font);
    place(*text, 0, 0, halign, ALIGN_TOP, x, y);
    addWindow(text.get());
    return text;
}

void HighScoreWindow::drawBands() const
{
    const int left = getLeft();
    const int top = getTop();
    for (int i = 0; i < PAGE_SIZE; ++i) {
        // Example: row 2 is even, so its band is the darker grey, from 160 to 185 pixels below the
        // window's top and from 21 to 324 pixels from its left.
        const double band = i % 2 == 0 ? DARK_BAND : LIGHT_BAND;
        const int y = top + ROWS_TOP + ROW_HEIGHT * i;
        DOZE::Shapes::instance()->drawFillRect(nullptr, left + ROWS_LEFT, y, left + ROWS_RIGHT,
                                               y + ROW_HEIGHT, band, band, band, BAND_ALPHA);
    }
}

void HighScoreWindow::takeChooserAnswer()
{
    // OK works like initVars for the new level: the request is dropped, the page reset to rank 1,
    // the rank asked for again and any error cleared, while the rows stay until the reply.
    if (levelChooser->getOkClicked()) {
        selectedLevel = levelChooser->getSelectedLevelIndex();
        showSelectedLevelName();
        request.drop();
        startRank = 1;
        endRank = PAGE_SIZE + 1;
        state = SEND_RANK;
        errorShown = false;
        levelChooser->setVisible(false);
    } else if (levelChooser->getCancelClicked()) {
        // Cancel only hides the chooser, and the machine resumes where it was.
        levelChooser->setVisible(false);
    }
}

void HighScoreWindow::runStates()
{
    // In ascending order, so that a state reached in this update is handled in this update.
    struct Step {
        int state;
        void (HighScoreWindow::*action)();
    };
    // clang-format off
    static const Step STEPS[] = {
        {SEND_RANK,   &HighScoreWindow::sendRank},
        {WAIT_RANK,   &HighScoreWindow::judgeRank},
        {SEND_SCORES, &HighScoreWindow::sendScores},
        {WAIT_SCORES, &HighScoreWindow::judgeScores},
    };
    // clang-format on
    for (const Step& step : STEPS) {
        // errorShown is checked before every step because a step can fail within this same update.
        // Example: with no server address, SEND_RANK sends, WAIT_RANK fails at once, and the later
        // steps are skipped.
        if (state == step.state && !errorShown)
            (this->*step.action)();
    }
}

void HighScoreWindow::sendRank()
{
    const HighScoreLevel* level = selectedEntry();
    // A level without an online table stops the machine in IDLE with the table unchanged; the log
    // line is the only trace.
    if (level == nullptr) {
        DebugFile::instance()->writeLine("High-score table: no level chosen; nothing asked");
        state = IDLE;
        return;
    }
    const LevelProgressProfile& profile = progressProfile();
    // The body names the player's account, the online profile id as text, and the level's name and
    // type.
    request.send(ScoreProtocol::LEVEL_RANK_PATH,
                 ScoreProtocol::levelRankBody(profile.highScoreAccount,
                                              DOZE::intToString(profile.highScoreProfileId),
                                              level->levelName, level->levelType));
    progress->showContacting();
    state = WAIT_RANK;
}

void HighScoreWindow::judgeRank()
{
    std::string reply;
    // False means either still waiting, so the state stays and the next update polls again, or
    // failed, in which case the error is already shown.
    if (!request.takeReply(
            reply, [this](int code) { setConnectionError(code); }, ScoreProtocol::RANK_FAILED))
        return;
    bool ranked = false;
    int rank = 0;
    const int error = ScoreProtocol::judgeLevelRank(reply, ranked, rank);
    if (error != ScoreProtocol::NO_ERROR) {
        setConnectionError(error);
        return;
    }
    // Centres the player's rank on the page: rank 40 gives start 33, putting it eighth among ranks
    // 33 to 47. Rank 3 clamps to 1, and an unranked player starts at 1.
    startRank = ranked ? std::clamp(rank - PAGE_SIZE / 2, 1, MAX_RANK_START) : 1;
    endRank = startRank + PAGE_SIZE;
    // The dialog is hidden and the request dropped before sendScores, which runs later in this
    // same update and shows and sends again.
    progress->setVisible(false);
    request.drop();
    state = SEND_SCORES;
}

void HighScoreWindow::sendScores()
{
    const HighScoreLevel* level = selectedEntry();
    // Unlike sendRank, this stops without a log line.
    if (level == nullptr) {
        state = IDLE;
        return;
    }
    request.send(ScoreProtocol::LEVEL_SCORES_PATH,
                 ScoreProtocol::levelScoresBody(progressProfile().highScoreAccount, startRank,
                                                endRank, level->levelName, level->levelType));
    progress->showContacting();
    state = WAIT_SCORES;
}

void HighScoreWindow::judgeScores()
{
    std::string reply;
    if (!request.takeReply(
            reply, [this](int code) { setConnectionError(code); },
            ScoreProtocol::LEVEL_SCORES_FAILED))
        return;
    std::vector<ScoreProtocol::ScoreRow> page;
    const int error = ScoreProtocol::parseLevelScores(reply, startRank, page);
    if (error != ScoreProtocol::NO_ERROR) {
        setConnectionError(error);
        return;
    }
    showPage(startRank, page);
    progress->setVisible(false);
    request.drop();
    // Back in IDLE, paging is accepted again.
    state = IDLE;
}

void HighScoreWindow::fetchPage(int start)
{
    // Requests never overlap: a click during contacting or while an error is shown is ignored, not
    // queued.
    if (state != IDLE || errorShown)
        return;
    progress->setVisible(false);
    request.drop();
    startRank = start;
    endRank = startRank + PAGE_SIZE;
    // A page is asked for directly, without the rank query.
    state = SEND_SCORES;
}

void HighScoreWindow::goToTopAction() { fetchPage(1); }

void HighScoreWindow::goUpAction()
{
    // Example: start 10 gives 10 - 15 = -5, clamped to 1. goDownAction from 1 gives 16, capped at
    // MAX_PAGED_START.
    fetchPage(std::clamp(startRank - PAGE_SIZE, 1, MAX_PAGED_START));
}

void HighScoreWindow::goDownAction()
{
    fetchPage(std::clamp(startRank + PAGE_SIZE, 1, MAX_PAGED_START));
}

void HighScoreWindow::okAction()
{
    // OK leaves with a fade out of this window and a fade into the main menu, unlike the dialog's
    // button, which switches at once.
    ScreenHandOver::handOver(
        *this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, LEAVE_FADE),
        DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, LEAVE_FADE),
        ScreenHandOver::find("mainmenu"));
}

void HighScoreWindow::changePlayerNameAction()
{
    auto* rename =
        ScoreWindows::find<HighScoreChangeProfileWindow>(HighScoreChangeProfileWindow::NAME);
    // Without that window this one is still hidden; initVars runs only when the window is found,
    // after it is shown.
    ScoreWindows::switchTo(*this, rename);
    if (rename != nullptr)
        rename->initVars();
}

void HighScoreWindow::changeLevelAction()
{
    // The chooser opens on the current selection; updateSelf reads its answer.
    levelChooser->initVars(selectedLevel);
    levelChooser->setVisible(true);
}

void HighScoreWindow::buttonReleased(DOZE::Button* button)
{
    using Action = void (HighScoreWindow::*)();
    const std::pair<DOZE::Button*, Action> actions[] = {
        {okButton.get(), &HighScoreWindow::okAction},
        {changeNameButton.get(), &HighScoreWindow::changePlayerNameAction},
        {changeLevelButton.get(), &HighScoreWindow::changeLevelAction},
        {topButton.get(), &HighScoreWindow::goToTopAction},
        {upButton.get(), &HighScoreWindow::goUpAction},
        {downButton.get(), &HighScoreWindow::goDownAction},
    };
    // A button not in the table does nothing.
    for (const auto& [candidate, action] : actions) {
        if (button == candidate)
            (this->*action)();
    }
}

void HighScoreWindow::draw()
{
    // The bands are drawn after the frame and before the child windows, so the rows' texts sit on
    // top of them.
    drawFancyParts();
    drawBands();
    DOZE::Window::draw();
}

std::string HighScoreWindow::scoreText(const ScoreProtocol::ScoreRow& row)
{
    // Scores are held in milliseconds and shown in hundredths.
    return DOZE::timeHundredthsToHundredthsDisplay(DOZE::timeMStoHundredths(row.score));
}

int HighScoreWindow::labelRoom(const DOZE::Font& font, const ScoreProtocol::ScoreRow& row)
{
    // The name never runs into the score.
    return SCORE_RIGHT - font.getStringWidth(scoreText(row)) - LABEL_GAP - LABEL_LEFT;
}

std::string HighScoreWindow::rowLabel(const DOZE::Font& font, const ScoreProtocol::ScoreRow& row)
{
    // Rank 12 and name "Anna" give "12. Anna" before fitting.
    return fitText(font, DOZE::intToString(row.rank) + ". " + row.name, labelRoom(font, row));
}

std::string HighScoreWindow::getRowLabel(int index) const
{
    const DOZE::Font* font = DOZE::Fonts::instance()->getFont(ROW_FONT);
    // An index outside 0 to 14, or a missing font, gives an empty label here and a room of 0 in
    // getLabelRoom.
    if (font == nullptr || index < 0 || index >= PAGE_SIZE)
        return "";
    return rowLabel(*font, rows[static_cast<std::size_t>(index)]);
}

int HighScoreWindow::getLabelRoom(int index) const
{
    const DOZE::Font* font = DOZE::Fonts::instance()->getFont(ROW_FONT);
    if (font == nullptr || index < 0 || index >= PAGE_SIZE)
        return 0;
    return labelRoom(*font, rows[static_cast<std::size_t>(index)]);
}
