// The animation editor's script functions.
#include "animationeditor.h"

#include "scriptarguments.h"
#include "scriptmanager.h"

namespace {

// clang-format off
const ScriptMemberEntry<AnimationEditor> SCRIPT_FUNCTIONS[] = {
    {"scaleFramePositions",   &AnimationEditor::luaScaleFramePositions},
    {"topToRightAnims",       &AnimationEditor::luaTopToRightAnims},
    {"moveFramePositions",    &AnimationEditor::luaMoveFramePositions},
    {"centerFramePositionsX", &AnimationEditor::luaCenterFramePositionsX},
    {"centerFramePositionsY", &AnimationEditor::luaCenterFramePositionsY},
};
// clang-format on

} // namespace

void AnimationEditor::registerScriptFunctions()
{
    ScriptManager::instance()->registerMembers(this, SCRIPT_FUNCTIONS);
    scriptFunctionsRegistered = true;
}

void AnimationEditor::withdrawScriptFunctions()
{
    ScriptManager::instance()->withdrawMembers(this, SCRIPT_FUNCTIONS);
    scriptFunctionsRegistered = false;
}

int AnimationEditor::luaScaleFramePositions(lua_State* state)
{
    scaleFramePositions(ScriptArguments::number(state, 1));
    return 0;
}

int AnimationEditor::luaTopToRightAnims(lua_State*) { return 0; }

int AnimationEditor::luaMoveFramePositions(lua_State* state)
{
    moveFramePositions(ScriptArguments::number(state, 1), ScriptArguments::number(state, 2));
    return 0;
}

int AnimationEditor::luaCenterFramePositionsX(lua_State*)
{
    centerFramePositionsX();
    return 0;
}

int AnimationEditor::luaCenterFramePositionsY(lua_State*)
{
    centerFramePositionsY();
    return 0;
}
