#ifndef EDITORWALK_H
#define EDITORWALK_H

class TextFitCheck;

// A headless walk through the editors at one screen size: the program started with its
// editors (as with "-editors") in a window of that size; the level editor shown on the level
// it opens with, with each tool and each mode of the paint tool, then every dialog of the
// level editor (each file, property, record, grid, layer, level, multilevel and stages
// window, the closing question, the yes-or-no questions and the pickers), the animation
// editor and the entity-definition editor with their dialogs; then shutdown. Every drawn
// frame goes through the check. Needs what screenwalk::walkFrontEnd needs.
namespace editorwalk {

void walkEditors(int width, int height, TextFitCheck& check);

} // namespace editorwalk

#endif
