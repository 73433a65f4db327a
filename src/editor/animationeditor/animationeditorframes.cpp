// The animation editor's frames: the frame panel, the nudge keys, the time position with
// playback and the time slider, and the preview.
#include "animationeditor.h"

#include "dozeanimation.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozecheckbox.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozemath.h"
#include "dozemenubutton.h"
#include "dozeshapes.h"
#include "dozeslider.h"
#include "dozesprite.h"
#include "dozetext.h"
#include "dozetextinput.h"
#include "dozetimer.h"
#include "dozevector2d.h"
#include "options.h"
#include "spritecamera.h"
#include "spritetoscreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Quick repeats of a nudge key at or past these counts take the bigger steps.
constexpr int MEDIUM_REPEATS = 15;
// Compared with the count before the current press; see nudge.
constexpr int LARGE_REPEATS = 30;
// clang-format off
//                                     small  medium  large
constexpr double PIXEL_STEPS[]      = {1.0,   5.0,    25.0};
// The Shift steps are not rounded, unlike the pixel steps.
constexpr double FINE_STEPS[]       = {0.01,  0.05,   0.30};
// clang-format on
// Ctrl+W, S, A, D: the axis (0 x, 1 y) and the direction of each nudge.
struct NudgeKey {
    char letter;
    int axis;
    int sign;
};
// The index into this table is also the index into nudgeCounts and nudgeTimers.
constexpr NudgeKey NUDGE_KEYS[AnimationEditor::NUM_NUDGE_KEYS] = {
    {'W', 1, -1}, {'S', 1, 1}, {'A', 0, -1}, {'D', 0, 1}};
constexpr double MIN_MAGNIFICATION = 0.1;
constexpr double MAX_MAGNIFICATION = 10.0;

// Maps an uppercase letter to its key code by its offset from KEY_A; for example, 'D' gives KEY_A
// + 3.
int letterKey(char letter) { return DOZE::Input::KEY_A + (letter - 'A'); }

} // namespace

DOZE::AnimationFrame* AnimationEditor::getCurrentFrame() const
{
    DOZE::AnimationDef* definition = getCurrentAnimation();
    if (definition == nullptr || framesList->getSelected() < 0)
        return nullptr;
    return definition->getFrame(framesList->getSelected());
}

// Appends the selected cell with length 1, scale and opacity 1, and priority -1, so the frame
// draws at its definition's priority. Reloading refills the frames list with the new frame.
void AnimationEditor::addFrame()
{
    DOZE::AnimationDef* definition = getCurrentAnimation();
    if (definition == nullptr || cellsList->getSelected() < 0)
        return;
    definition->addFrame(cellsList->getSelectedString(), 1.0, false, false, 0.0, 0.0, 0.0f, 1.0f,
                         1.0f, false, false, false, -1);
    definition->normalizeTimes();
    loadAnimation(definition);
}

void AnimationEditor::moveCurrentFrame(int delta)
{
    DOZE::AnimationDef* definition = getCurrentAnimation();
    const int from = framesList->getSelected();
    if (definition == nullptr || from < 0)
        return;
    const int to = from + delta;
    if (to < 0 || to >= definition->getNumFrames())
        return;
    // The list entries and the frames are swapped together so that the list keeps matching the
    // frames. The three setFrame calls rotate ownership: the moved frame leaves a gap at from,
    // goes into to, and the frame displaced from to fills from.
    framesList->swapItems(from, to);
    std::unique_ptr<DOZE::AnimationFrame> moved = definition->setFrame(from, nullptr);
    moved = definition->setFrame(to, std::move(moved));
    definition->setFrame(from, std::move(moved));
    // The list reported the new place before the frames were swapped: show the moved frame.
    loadFrame(definition->getFrame(to));
}

void AnimationEditor::removeFrameAction()
{
    DOZE::AnimationDef* definition = getCurrentAnimation();
    if (definition == nullptr || framesList->getSelected() < 0)
        return;
    definition->deleteFrame(framesList->getSelected());
    definition->normalizeTimes();
    loadAnimation(definition);
}

void AnimationEditor::frameUpAction() { moveCurrentFrame(-1); }

void AnimationEditor::frameDownAction() { moveCurrentFrame(1); }

void AnimationEditor::setFrameAction()
{
    DOZE::AnimationDef* definition = getCurrentAnimation();
    DOZE::AnimationFrame* frame = getCurrentFrame();
    // Nothing is stored if any number field fails. Reloading shows what was kept, since a
    // non-positive length or scale leaves the old value.
    if (frame == nullptr || refuseNumbers(frameFields.data(), NUM_FRAME_FIELDS))
        return;
    saveFrame(frame);
    loadFrame(frame);
    definition->normalizeTimes();
}

void AnimationEditor::playAction()
{
    // Play always restarts at the beginning.
    timePosition = 0.0;
    playing = true;
}

void AnimationEditor::stopAction() { playing = false; }

void AnimationEditor::loadFrame(DOZE::AnimationFrame* frame)
{
    // Null empties every box and field.
    if (frame == nullptr) {
        for (DOZE::CheckBox* box : frameBoxes)
            box->setSelected(false);
        for (DOZE::TextInput* field : frameFields)
            field->setText("");
        offsetLabel->setText("");
        return;
    }
    const bool flags[NUM_FRAME_BOXES] = {frame->flipX, frame->flipY, frame->interpolate,
                                         frame->smoothIn, frame->smoothOut};
    for (int i = 0; i < NUM_FRAME_BOXES; ++i)
        frameBoxes[i]->setSelected(flags[i]);
    frameFields[FRAME_LENGTH]->setText(DOZE::doubleToStringRemoveZeros(frame->time));
    frameFields[FRAME_ANGLE]->setText(DOZE::doubleToStringRemoveZeros(frame->angle));
    frameFields[FRAME_SCALE]->setText(DOZE::doubleToStringRemoveZeros(frame->scale));
    frameFields[FRAME_OPACITY]->setText(DOZE::doubleToStringRemoveZeros(frame->opacity));
    frameFields[FRAME_PRIORITY]->setText(frame->priority);
    setFramePriorityLabel(frame);
}

void AnimationEditor::saveFrame(DOZE::AnimationFrame* frame)
{
    bool* flags[NUM_FRAME_BOXES] = {&frame->flipX, &frame->flipY, &frame->interpolate,
                                    &frame->smoothIn, &frame->smoothOut};
    for (int i = 0; i < NUM_FRAME_BOXES; ++i)
        *flags[i] = frameBoxes[i]->getSelected();
    // Length and scale are taken only when above 0. Angle, opacity and priority are taken as read.
    const double length = frameFields[FRAME_LENGTH]->getTextDouble();
    if (length > 0.0)
        frame->time = length;
    frame->angle = frameFields[FRAME_ANGLE]->getTextFloat();
    const float scale = frameFields[FRAME_SCALE]->getTextFloat();
    if (scale > 0.0f)
        frame->scale = scale;
    frame->opacity = frameFields[FRAME_OPACITY]->getTextFloat();
    frame->priority = frameFields[FRAME_PRIORITY]->getTextInt();
}

void AnimationEditor::setFramePriorityLabel(DOZE::AnimationFrame* frame)
{
    if (frame == nullptr) {
        offsetLabel->setText("");
        return;
    }
    // Shows the frame's offset, which the nudge keys change.
    offsetLabel->setText("Offset: (" + DOZE::doubleToStringRemoveZeros(frame->offsetX) + ", " +
                         DOZE::doubleToStringRemoveZeros(frame->offsetY) + ")");
}

double AnimationEditor::getTotalTime() const
{
    const DOZE::AnimationDef* definition = getCurrentAnimation();
    // Without a current animation the total is 1.0, so the slider ratio still has a divisor.
    return definition ? definition->getTime() : 1.0;
}

void AnimationEditor::updateSliderPos()
{
    if (selectingFrame)
        return;
    // The flag marks the slider as being set from timePosition, so updateSelectedFrame, reached
    // through the slider, changes nothing.
    settingSlider = true;
    timeSlider->setSliderValue(timePosition / getTotalTime());
    settingSlider = false;
}

void AnimationEditor::updateSelectedFrame()
{
    if (settingSlider)
        return;
    // The flag marks the frames list as being set from timePosition, so updateSliderPos, reached
    // through the list, does not move the slider.
    selectingFrame = true;
    if (const DOZE::AnimationDef* definition = getCurrentAnimation())
        framesList->setSelected(definition->getAnimationFrameIndexAtTime(timePosition));
    selectingFrame = false;
}

void AnimationEditor::sliderValueChanged(DOZE::Slider* slider)
{
    if (slider != timeSlider)
        return;
    // During playback the slider follows timePosition, so its value is not written back into
    // timePosition.
    if (!advancingPlayback)
        timePosition = slider->getSliderValue() * getTotalTime();
    updateSelectedFrame();
}

void AnimationEditor::advancePlayback()
{
    if (!playing)
        return;
    advancingPlayback = true;
    timePosition += DOZE::Timer::dt;
    const DOZE::AnimationDef* definition = getCurrentAnimation();
    const double total = getTotalTime();
    // Without looping, the position stops at the end and playback ends. With looping, it wraps: a
    // total of 2.0 and a position of 2.3 give 0.3. The check that total is above 0 keeps the loop
    // from running forever.
    if (timePosition > total) {
        if (definition == nullptr || !definition->getLooping()) {
            timePosition = total;
            playing = false;
        } else {
            while (total > 0.0 && timePosition > total)
                timePosition -= total;
        }
    }
    updateSelectedFrame();
    updateSliderPos();
    advancingPlayback = false;
}

void AnimationEditor::nudge(int which, bool shift)
{
    // A press of the same key within QUICK_REPEAT of the previous one extends the run; otherwise
    // the count restarts at 0. The count changes even when no frame is selected.
    const bool quick = nudgeTimers[which] < QUICK_REPEAT;
    nudgeCounts[which] = quick ? nudgeCounts[which] + 1 : 0;
    nudgeTimers[which] = 0.0;
    const int previous = quick ? nudgeCounts[which] - 1 : 0;
    // The size comes from the count before this press. In one quick run, press 17 takes the medium
    // step and press 32 the large one.
    const int size = previous >= LARGE_REPEATS ? 2 : previous >= MEDIUM_REPEATS ? 1 : 0;
    DOZE::AnimationFrame* frame = getCurrentFrame();
    if (frame == nullptr)
        return;
    const NudgeKey& key = NUDGE_KEYS[which];
    double& coordinate = key.axis == 0 ? frame->offsetX : frame->offsetY;
    coordinate += key.sign * (shift ? FINE_STEPS[size] : PIXEL_STEPS[size]);
    // Without Shift, the offset is rounded to a whole pixel, so 2.37 nudged by 1 becomes 3.
    if (!shift)
        coordinate = DOZE::roundToInt(coordinate);
}

void AnimationEditor::messageCallback(DOZE::DEvent& e)
{
    if (e.type == DOZE::DEvent::TYPE_KEY_DOWN && e.control) {
        for (int i = 0; i < NUM_NUDGE_KEYS; ++i)
            if (e.key == letterKey(NUDGE_KEYS[i].letter))
                nudge(i, e.shift);
        // The offset label is refreshed after any Ctrl key, nudge or not.
        setFramePriorityLabel(getCurrentFrame());
        if (e.key == letterKey('F'))
            addFrame();
        else if (e.key == letterKey('H'))
            showAnimationAction();
        else if (e.key == letterKey('U'))
            duplicateAnimation();
    }
    // The event always reaches the base window as well.
    DOZE::Window::messageCallback(e);
}

void AnimationEditor::addDrawFrame(DOZE::AnimationDef* definition, int frame,
                                   std::vector<AnimDefAndFrame>& list)
{
    // One entry per definition. The first one added wins, so the current animation is added only
    // when it is not already showing.
    for (const AnimDefAndFrame& entry : list)
        if (entry.definition == definition)
            return;
    list.push_back({definition, frame});
}

bool AnimationEditor::animDefAndFrameCmp(const AnimDefAndFrame& a, const AnimDefAndFrame& b)
{
    auto key = [](const AnimDefAndFrame& entry) {
        const int priority = entry.definition->getFrame(entry.frame)->priority;
        // A frame priority of -1 defers to the definition's priority. The sort is not stable, so
        // entries with equal keys draw in no set order.
        return priority == -1 ? entry.definition->getPriority() : priority;
    };
    return key(a) < key(b);
}

std::vector<AnimDefAndFrame> AnimationEditor::buildDrawList() const
{
    std::vector<AnimDefAndFrame> list;
    auto consider = [this, &list](DOZE::AnimationDef* definition) {
        if (definition == nullptr)
            return;
        const int frame = definition->getAnimationFrameIndexAtTime(timePosition);
        // A definition with no frame at this time is left out.
        if (frame >= 0)
            addDrawFrame(definition, frame, list);
    };
    const std::vector<DOZE::AnimationDef*> showing = showingDefinitions();
    // The showing list is walked from its end. Only the first entry for a definition is kept, so
    // for a definition listed twice, its later entry is the one kept.
    for (auto it = showing.rbegin(); it != showing.rend(); ++it)
        consider(*it);
    consider(getCurrentAnimation());
    std::sort(list.begin(), list.end(), animDefAndFrameCmp);
    return list;
}

double AnimationEditor::previewMagnification() const
{
    // For example, a slider value of 0.5 gives magnification 1.0, and 0 is raised to 0.1.
    double magnification = zoomSlider->getSliderValue() * 2.0;
    DOZE::clampDouble(magnification, MIN_MAGNIFICATION, MAX_MAGNIFICATION);
    return magnification;
}

void AnimationEditor::draw()
{
    const std::vector<AnimDefAndFrame> list = buildDrawList();
    const double magnification = previewMagnification();
    SpriteCamera camera;
    // The camera zoom is the inverse of the magnification, so a magnification of 2 zooms by 0.5.
    camera.setZoom(1.0 / magnification);
    SpriteToScreen view;
    const Options* options = Options::instance();
    // Between the columns, so that the lists and fields do not cover it.
    view.setToCamera(&camera, 1.0, 1.0, previewLeft, 0, previewRight - previewLeft,
                     options->getHeight());
    const DOZE::AnimationDef* current = getCurrentAnimation();
    for (const AnimDefAndFrame& entry : list) {
        DOZE::Sprite sprite;
        sprite.playAnimation(entry.definition, 1.0, nullptr);
        // Each entry is drawn through a fresh sprite at the shared time position, shifted by its
        // definition's time offset.
        sprite.getAnimation()->setTimePosition(timePosition + entry.definition->getTimeOffset());
        sprite.setScaleDraw(1.0);
        sprite.draw(&view);
        if (entry.definition == current)
            drawOutlines(entry, magnification, view, *sprite.getAnimation());
    }
    // The widgets are drawn last, on top of the preview.
    DOZE::Window::draw();
}

void AnimationEditor::drawOutlines(const AnimDefAndFrame& current, double magnification,
                                   const SpriteToScreen& view,
                                   const DOZE::Animation& animation) const
{
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    const DOZE::AnimationDef& definition = *current.definition;
    if (centrePointEntry->getChecked()) {
        bool flipX = false, flipY = false;
        float scale = 1.0f, angle = 0.0f, opacity = 1.0f;
        DOZE::Vector2d position;
        animation.getCurrentVars(flipX, flipY, scale, angle, opacity, position);
        // A half-size of 1/magnification keeps the centre marker the same size on screen at every
        // zoom.
        const double d = 1.0 / magnification;
        shapes->drawRectEdge(&view, position.x - d, position.y - d, position.x + d, position.y + d,
                             1.0, 0.0, 0.0, 1.0);
    }
    // Uses the stored extents, which may lag behind frame edits until they are recomputed.
    if (boundsEntry->getChecked())
        shapes->drawRectEdge(&view, definition.getExtentX1(), definition.getExtentY1(),
                             definition.getExtentX2(), definition.getExtentY2(), 1.0, 0.0, 0.0,
                             0.3);
    if (showingBoundsEntry->getChecked() && showingList->getNumItems() > 0) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        getShowingFrameExtents(x1, x2, y1, y2);
        // The blue box is symmetric about the origin and reaches the farthest extent on each axis.
        // The faint red box is the combined extent itself.
        const double mx = std::max(std::fabs(x1), std::fabs(x2));
        const double my = std::max(std::fabs(y1), std::fabs(y2));
        shapes->drawRectEdge(&view, -mx, -my, mx, my, 0.0, 0.0, 1.0, 1.0);
        shapes->drawRectEdge(&view, x1, y1, x2, y2, 1.0, 0.0, 0.0, 0.3);
    }
}
