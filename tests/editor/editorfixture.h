#ifndef EDITORFIXTURE_H
#define EDITORFIXTURE_H

#include <memory>

#include <gtest/gtest.h>

#include "commandhistory.h"
#include "editortestsupport.h"
#include "level.h"

namespace editortest {

// A test on an empty editing level (no layers yet) with the stand-in editor on its engine and
// a history.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        level = makeEditingLevel();
        engine = level->getElementEngine();
        editor.engine = engine;
    }

    DefinitionsInstalled definitions;
    std::unique_ptr<Level> level;
    ElementEngine* engine = nullptr;
    FakeEditor editor;
    CommandHistory history;
};

} // namespace editortest

#endif
