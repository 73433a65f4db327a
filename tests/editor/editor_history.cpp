/*
 * Tests of CommandHistory and CommandComposite built on Probe, a command that writes each execute,
 * undo and destruction to a shared log. This lets the order of calls and deletions be compared as
 * a list of strings. Each test adds commands through addAndExecute, moves with undo and redo, and
 * checks the current index, the undo and redo names, command states and the changes-made flag. The
 * tests vary Probe's level argument to show when that flag is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "commandcomposite.h"
#include "commandhistory.h"

namespace {

// A command that logs "<name> execute", "<name> undo" and "<name> deleted", answers the
// given result and reports the given level flag.
class Probe : public Command {
public:
    // log is held by reference, so it must outlive the probe. The fixture's log does, because it
    // is declared before history and is therefore destroyed after it.
    Probe(std::vector<std::string>& log, const std::string& name, bool result = true,
          bool level = true)
        : log(log), result(result), level(level)
    {
        setName(name);
    }
    // Logging its own deletion lets tests see when, and in what order, the history destroys
    // commands.
    ~Probe() override { log.push_back(getName() + " deleted"); }
    bool changesLevel() const override { return level; }

protected:
    bool execute() override
    {
        log.push_back(getName() + " execute");
        return result;
    }
    void undo() override { log.push_back(getName() + " undo"); }

private:
    std::vector<std::string>& log;
    bool result;
    bool level;
};

class HistoryTest : public ::testing::Test {
protected:
    // result is what execute answers and level is what changesLevel answers.
    std::unique_ptr<Probe> probe(const std::string& name, bool result = true, bool level = true)
    {
        return std::make_unique<Probe>(log, name, result, level);
    }

    std::vector<std::string> log;
    CommandHistory history;
};

// On an empty history, undo and redo do nothing, both names are empty, and the current index is
// -1, one before the first command.
TEST_F(HistoryTest, EmptyHistoryHasNothingToUndoOrRedo)
{
    history.undo();
    history.redo();
    EXPECT_FALSE(history.undoAvailable());
    EXPECT_FALSE(history.redoAvailable());
    EXPECT_EQ(history.getUndoName(), "");
    EXPECT_EQ(history.getRedoName(), "");
    EXPECT_EQ(history.getCurrent(), -1);
    EXPECT_FALSE(history.getChangesMade());
}

// Two undos from C leave A current. Adding D then leaves only A and D, with D current.
TEST_F(HistoryTest, ANewCommandCutsTheRedoTail)
{
    for (const char* name : {"A", "B", "C"}) {
        ASSERT_TRUE(history.addAndExecute(probe(name)));
    }
    history.undo();
    history.undo();
    EXPECT_EQ(history.getUndoName(), "A");
    EXPECT_EQ(history.getRedoName(), "B");
    log.clear();
    ASSERT_TRUE(history.addAndExecute(probe("D")));
    // D runs first; the tail goes newest first.
    EXPECT_EQ(log, (std::vector<std::string>{"D execute", "C deleted", "B deleted"}));
    ASSERT_EQ(history.getNumCommands(), 2);
    EXPECT_EQ(history.getCommand(0)->getName(), "A");
    EXPECT_EQ(history.getCommand(1)->getName(), "D");
    EXPECT_EQ(history.getCurrent(), 1);
    EXPECT_FALSE(history.redoAvailable());
}

// The failing command is destroyed rather than stored, and the redo tail survives, so B can still
// be redone.
TEST_F(HistoryTest, AFailingCommandIsDeletedAndLeavesTheHistory)
{
    ASSERT_TRUE(history.addAndExecute(probe("A", true, false)));
    ASSERT_TRUE(history.addAndExecute(probe("B", true, false)));
    history.undo();
    log.clear();
    EXPECT_FALSE(history.addAndExecute(probe("F", false, true)));
    EXPECT_EQ(log, (std::vector<std::string>{"F execute", "F deleted"}));
    EXPECT_EQ(history.getNumCommands(), 2);
    EXPECT_EQ(history.getCurrent(), 0);
    EXPECT_EQ(history.getRedoName(), "B");
    // Marked before it ran.
    EXPECT_TRUE(history.getChangesMade());
}

// A failing command whose changesLevel is false leaves the changed flag clear.
TEST_F(HistoryTest, AFailingSelectionCommandLeavesTheChangedFlag)
{
    EXPECT_FALSE(history.addAndExecute(probe("F", false, false)));
    EXPECT_FALSE(history.getChangesMade());
}

TEST_F(HistoryTest, UndoAndRedoMarkChangesOnlyForLevelCommands)
{
    struct Case {
        bool level;
        bool markedAfterUndo;
    };
    // Each case uses its own history, so the flag starts clear and the fixture's history stays
    // empty.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        CommandHistory own;
        ASSERT_TRUE(own.addAndExecute(probe("X", true, c.level)));
        own.resetChangesMade();
        own.undo();
        EXPECT_EQ(own.getChangesMade(), c.markedAfterUndo) << "level " << c.level;
        own.resetChangesMade();
        own.redo();
        EXPECT_EQ(own.getChangesMade(), c.markedAfterUndo) << "level " << c.level;
    }
}

// Redo advances the current index and marks the command executed even though execute fails the
// second time.
TEST_F(HistoryTest, RedoCountsEvenWhenTheCommandFailsAgain)
{
    struct Flaky : Command {
        int runs = 0;
        bool changesLevel() const override { return false; }
        // True only on the first run, so the execute inside redo fails.
        bool execute() override { return ++runs == 1; }
        void undo() override {}
    };
    auto flaky = std::make_unique<Flaky>();
    // Kept so the command can be inspected after the history takes ownership; it lives while it
    // stays in the history.
    Flaky* const seen = flaky.get();
    ASSERT_TRUE(history.addAndExecute(std::move(flaky)));
    history.undo();
    history.redo();
    EXPECT_EQ(seen->runs, 2);
    EXPECT_EQ(history.getCurrent(), 0);
    EXPECT_EQ(seen->getState(), Command::STATE_EXECUTED);
}

TEST_F(HistoryTest, StatesFollowExecutionUndoAndRedo)
{
    auto command = probe("A");
    Probe* const seen = command.get();
    EXPECT_EQ(seen->getState(), Command::STATE_NEW);
    ASSERT_TRUE(history.addAndExecute(std::move(command)));
    EXPECT_EQ(seen->getState(), Command::STATE_EXECUTED);
    history.undo();
    EXPECT_EQ(seen->getState(), Command::STATE_UNDONE);
    history.redo();
    EXPECT_EQ(seen->getState(), Command::STATE_EXECUTED);
}

TEST_F(HistoryTest, ANewCommandIsCalledNoName)
{
    struct Bare : Command {
        bool changesLevel() const override { return false; }
        bool execute() override { return true; }
        void undo() override {}
    };
    EXPECT_EQ(Bare().getName(), "No Name");
    EXPECT_EQ(CommandComposite().getName(), "No Name");
}

// clear deletes every command newest first, undone ones included, and clears the changed flag.
TEST_F(HistoryTest, ClearDeletesEverythingAndResets)
{
    ASSERT_TRUE(history.addAndExecute(probe("A")));
    ASSERT_TRUE(history.addAndExecute(probe("B")));
    history.undo();
    log.clear();
    history.clear();
    EXPECT_EQ(log, (std::vector<std::string>{"B deleted", "A deleted"}));
    EXPECT_EQ(history.getNumCommands(), 0);
    EXPECT_FALSE(history.undoAvailable());
    EXPECT_FALSE(history.redoAvailable());
    EXPECT_FALSE(history.getChangesMade());
}

struct CompositeCase {
    const char* what;
    std::vector<bool> results;
    bool succeeds;
    std::vector<std::string> log;
};

// A composite runs its children in order and stops at the first failure. It then undoes the
// children that already ran, newest first, but not the one that failed. With no children it
// succeeds.
TEST_F(HistoryTest, CompositesRollBackTheChildrenBeforeAFailure)
{
    const CompositeCase cases[] = {
        {"third fails",
         {true, true, false},
         false,
         {"1 execute", "2 execute", "3 execute", "2 undo", "1 undo"}},
        {"first fails", {false, true, true}, false, {"1 execute"}},
        {"all succeed", {true, true, true}, true, {"1 execute", "2 execute", "3 execute"}},
        {"no children", {}, true, {}},
    };
    for (const CompositeCase& c : cases) {
        log.clear();
        CommandComposite composite;
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            composite.addCommand(probe(std::to_string(i + 1), c.results[i]));
        }
        EXPECT_EQ(composite.executeCommand(), c.succeeds) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
    }
}

// Undo runs the children newest first. changesLevel is true when any child's is, and false for an
// empty composite.
TEST_F(HistoryTest, CompositesUndoLastFirstAndReportAnyLevelChange)
{
    auto composite = std::make_unique<CommandComposite>();
    composite->setName("Cut Elements");
    composite->addCommand(probe("remove", true, true));
    composite->addCommand(probe("select", true, false));
    EXPECT_TRUE(composite->changesLevel());
    ASSERT_TRUE(history.addAndExecute(std::move(composite)));
    EXPECT_EQ(history.getUndoName(), "Cut Elements");
    log.clear();
    history.undo();
    EXPECT_EQ(log, (std::vector<std::string>{"select undo", "remove undo"}));

    CommandComposite selectionOnly;
    EXPECT_FALSE(selectionOnly.changesLevel());
    selectionOnly.addCommand(probe("select", true, false));
    EXPECT_FALSE(selectionOnly.changesLevel());
}

// The failure leaves no entry, yet the flag is set, because the second child's changesLevel is
// true.
TEST_F(HistoryTest, AFailedCompositeLeavesNoHistoryEntry)
{
    auto composite = std::make_unique<CommandComposite>();
    composite->addCommand(probe("1"));
    composite->addCommand(probe("2", false));
    EXPECT_FALSE(history.addAndExecute(std::move(composite)));
    EXPECT_EQ(history.getNumCommands(), 0);
    EXPECT_TRUE(history.getChangesMade());
}

} // namespace
