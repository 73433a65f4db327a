// The animation editor's side of the three search-and-replace dialogs.
#include "animationeditor.h"

#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozedebugoutput.h"
#include "dozeimagemaps.h"
#include "dozelistbox.h"
#include "dozetext.h"
#include "searchandreplaceallwindow.h"
#include "searchandreplaceprioritywindow.h"
#include "searchandreplacewindow.h"

namespace {

constexpr const char* COPY_MARK = " copy ";

// Either adds to a priority above 0 or replaces the searched value.
int replacedPriority(int priority, int search, int replacement, bool add)
{
    if (add)
        return priority > 0 ? priority + replacement : priority;
    return priority == search ? replacement : priority;
}

} // namespace

// For each frame, or only the one selected in framesList, this reads its cell pair's name from
// ImageMaps and replaces the text. It moves the frame to the new cell only when ImageMaps has a
// cell of that name, so a result that names no cell leaves the frame as it was.
void AnimationEditor::searchAndReplaceFrames(DOZE::AnimationDef* animation,
                                             const std::string& search, const std::string& replace,
                                             bool onlySelectedFrame)
{
    DOZE::ImageMaps* imageMaps = DOZE::ImageMaps::instance();
    for (int i = 0; i < animation->getNumFrames(); ++i) {
        if (onlySelectedFrame && i != framesList->getSelected())
            continue;
        DOZE::AnimationFrame* frame = animation->getFrame(i);
        std::string name = imageMaps->getPairName(frame->cellPair);
        DOZE::searchAndReplace(name, search, replace);
        DOZE::debugOutput(name);
        if (imageMaps->imageMapCellExists(name))
            frame->setCell(name);
    }
}

void AnimationEditor::answerSearchAndReplace()
{
    // Polled each time: Replace edits the current animation, reloads it so the editor shows the
    // new cells, then hides the dialog; Cancel only hides it; with neither pressed nothing
    // happens.
    if (searchWindow->isReplacePressed()) {
        if (DOZE::AnimationDef* current = getCurrentAnimation()) {
            searchAndReplaceFrames(current, searchWindow->getSearchString(),
                                   searchWindow->getReplaceString(),
                                   searchWindow->isOnlySelectedFrame());
            loadAnimation(current);
        }
        searchWindow->setVisible(false);
    } else if (searchWindow->isCancelPressed()) {
        searchWindow->setVisible(false);
    }
}

void AnimationEditor::answerSearchAndReplaceAll()
{
    if (searchAllWindow->isCancelPressed()) {
        searchAllWindow->setVisible(false);
        return;
    }
    if (!searchAllWindow->isReplacePressed())
        return;
    // Kept so the selection can follow a renamed animation once loadAnimations rebuilds the list.
    std::string selected = animationsList->getSelectedString();
    const std::string search = searchAllWindow->getSearchString();
    const std::string replace = searchAllWindow->getReplaceString();
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    // The names are copied first because renaming changes animationsList's items during the loop.
    std::vector<std::string> names;
    for (int i = 0; i < animationsList->getNumItems(); ++i)
        names.push_back(animationsList->getString(i));
    std::string unrenamed;
    for (const std::string& name : names) {
        DOZE::AnimationDef* definition = DOZE::AnimationDefs::get(name);
        if (definition == nullptr)
            continue;
        // Frames are changed before any rename is tried, so they stay changed even when the rename
        // is refused.
        searchAndReplaceFrames(definition, search, replace, false);
        std::string newName = name;
        if (searchAllWindow->isAnimationNameToo())
            DOZE::searchAndReplace(newName, search, replace);
        // Applied after any name replacement and cuts from the first occurrence to the end, e.g.
        // "walk copy 2" becomes "walk".
        const std::size_t copy = newName.find(COPY_MARK);
        if (searchAllWindow->isRemoveCopyName() && copy != std::string::npos)
            newName.erase(copy);
        newName = givenName(newName, name);
        if (newName == name)
            continue;
        // When the registry refuses, neither list changes and the reason is added to one message,
        // one line per animation.
        if (registry->changeName(definition, newName)) {
            animationsList->changeItem(name, newName);
            showingList->changeItem(name, newName);
            if (name == selected)
                selected = newName;
        } else {
            unrenamed += "\n\"" + name + "\": " +
                         (newName.empty() ? std::string("its new name would be empty")
                                          : "\"" + newName + "\" is another animation's name");
        }
    }
    // The current animation may be one whose frames just changed, so it is reloaded.
    if (DOZE::AnimationDef* current = getCurrentAnimation())
        loadAnimation(current);
    searchAllWindow->setVisible(false);
    loadAnimations();
    // loadAnimations rebuilds the list, so the remembered (possibly renamed) selection is set
    // again after it.
    animationsList->setSelected(selected);
    if (!unrenamed.empty())
        refuse("Search And Replace All changed their frames but not the names of" + unrenamed);
}

void AnimationEditor::answerSearchAndReplacePriority()
{
    SearchAndReplacePriorityWindow& dialog = *searchPriorityWindow;
    if (dialog.isCancelPressed()) {
        dialog.setVisible(false);
        return;
    }
    if (!dialog.isReplacePressed())
        return;
    const std::string selected = animationsList->getSelectedString();
    const int search = dialog.getSearchPriority();
    const int replacement = dialog.getReplacePriority();
    const bool add = dialog.isAddToPriority();
    // Every listed animation is changed, not just the selected one.
    for (int i = 0; i < animationsList->getNumItems(); ++i) {
        DOZE::AnimationDef* definition = DOZE::AnimationDefs::get(animationsList->getString(i));
        if (definition == nullptr)
            continue;
        // The two boxes work independently; with both unticked nothing changes.
        if (dialog.isAnimPriorityReplace())
            definition->setPriority(
                replacedPriority(definition->getPriority(), search, replacement, add));
        if (dialog.isFramePriorityReplace())
            for (int f = 0; f < definition->getNumFrames(); ++f) {
                DOZE::AnimationFrame* frame = definition->getFrame(f);
                frame->priority = replacedPriority(frame->priority, search, replacement, add);
            }
    }
    dialog.setVisible(false);
    loadAnimations();
    animationsList->setSelected(selected);
}
