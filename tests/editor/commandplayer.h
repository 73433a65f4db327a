#ifndef COMMANDPLAYER_H
#define COMMANDPLAYER_H

// Plays command sequences on a level as the level editor's tools and menus build them, from
// bytes: the round-trip test's seeded random bytes and the fuzz target's input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CommandHistory;
class CommandTarget;
class Level;

namespace editortest {

// Bytes read one by one; zeros once they run out.
class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool exhausted() const { return position >= size; }
    std::uint8_t byte() { return exhausted() ? 0 : data[position++]; }
    // 0 .. count - 1.
    int pick(int count) { return count <= 0 ? 0 : byte() % count; }
    // lo .. hi, from two bytes.
    int range(int lo, int hi);
    bool flag() { return (byte() & 1) != 0; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

// count bytes of a seeded generator.
std::vector<std::uint8_t> seededBytes(unsigned seed, std::size_t count);

class CommandPlayer {
public:
    // The level must have an editing engine, the one the editor (the level editor, or a
    // stand-in set to it) works on.
    CommandPlayer(Level& level, CommandTarget& editor, CommandHistory& history);

    // One step: a command handed to the history, an undo or a redo. False when the bytes had
    // run out before it.
    bool step(ByteSource& bytes);
    // Steps until the bytes run out.
    void play(ByteSource& bytes);
    // Undoes, or redoes, everything in the history.
    void undoAll();
    void redoAll();
    // Whether every selected element lies on the layer the selection records for it; what
    // is wrong otherwise.
    bool selectionConsistent(std::string& problem) const;
    // The names of the steps played, one per step.
    const std::vector<std::string>& getSteps() const { return steps; }

private:
    using Step = void (CommandPlayer::*)(ByteSource&);
    static const Step STEPS[];

    void selectRectangle(ByteSource& bytes);
    void selectClick(ByteSource& bytes);
    void selectRectangleOrClick(ByteSource& bytes, bool click);
    void selectNone(ByteSource& bytes);
    void createElements(ByteSource& bytes);
    void cutSelection(ByteSource& bytes);
    void moveSelection(ByteSource& bytes);
    void changePriority(ByteSource& bytes);
    void paste(ByteSource& bytes);
    void addLayer(ByteSource& bytes);
    void removeLayer(ByteSource& bytes);
    void moveLayer(ByteSource& bytes);
    void setLayerProperties(ByteSource& bytes);
    void setLevelProperties(ByteSource& bytes);
    void setGrid(ByteSource& bytes);
    void undo(ByteSource& bytes);
    void redo(ByteSource& bytes);

    // The selected layer, or layer 0 when none is selected.
    int currentLayer() const;
    void record(const std::string& what, bool done);

    Level& level;
    CommandTarget& editor;
    CommandHistory& history;
    std::vector<std::string> steps;
};

} // namespace editortest

#endif
