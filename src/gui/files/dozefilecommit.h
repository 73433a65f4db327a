#ifndef DOZE_FILECOMMIT_H
#define DOZE_FILECOMMIT_H

#include <functional>
#include <string>
#include <vector>

namespace DOZE {

// Writes a set of files as one commit: afterwards either every file holds its new bytes or
// every file is as it was, also when the process is killed at any moment, once the folder
// has been recovered (recover, which every reader of these files calls first).
//
// The files lie in one folder or below it, named relative to it. A commit:
//   1. writes the journal "<folder>levelsave.journal" (through a temporary name): the files
//      and whether each existed; from now on a recovery rolls the commit back;
//   2. writes every file's bytes to "<file>.tmp" beside it and flushes them to the disk;
//   3. keeps each existing file as "<file>.bak" (a second link to the same bytes);
//   4. renames every "<file>.tmp" over its file;
//   5. renames the journal to "levelsave.journal.done": the commit point; from now on a
//      recovery only removes what is left;
//   6. removes the backups, then the journal.
// A refused step before 5 rolls back at once: the files stay byte-identical (the same
// inodes), the temporary files, backups and journal are removed, and getError says why. An
// existing file without write permission is refused before anything is written. A process
// that commits holds a lock on the journal, so that a recovery in another process leaves a
// commit under way alone. Main thread only; one commit per folder at a time.
class FileCommit {
public:
    static constexpr const char* JOURNAL = "levelsave.journal";
    static constexpr const char* DONE_SUFFIX = ".done";
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp";
    static constexpr const char* BACKUP_SUFFIX = ".bak";

    // Asked before every step of a commit (from 1 on), with a short description of it; false
    // makes the step fail as a refusal of the system would. For tests and fuzzing; none
    // while empty.
    using StepHook = std::function<bool(int step, const std::string& what)>;
    static void setStepHook(StepHook hook);

    // folder ends with a slash.
    explicit FileCommit(const std::string& folder);

    // A file of the commit, relative to the folder; a name given again takes the later bytes.
    void add(const std::string& relativeName, const std::string& bytes);
    void add(const std::string& relativeName, const std::vector<char>& bytes);
    // True when every file holds its new bytes.
    bool commit();
    // Why the last commit failed, naming the file ("\"a.bin\" is read-only"); empty after
    // success.
    const std::string& getError() const { return error; }

    // Finishes or rolls back a commit in folder that a kill interrupted, and removes what it
    // left; nothing when none was interrupted, or while another process commits there.
    static void recover(const std::string& folder);

private:
    struct Entry {
        std::string name;
        std::string bytes;
        bool existed = false;
        bool backedUp = false;
        bool replaced = false;
    };

    bool step(const std::string& what);
    bool fail(const std::string& reason);
    bool checkWritable();
    bool writeJournal();
    bool writeTemporary(Entry& entry);
    bool backUp(Entry& entry);
    bool replace(Entry& entry);
    void rollBack();
    void syncFolders() const;

    std::string folder;
    std::vector<Entry> entries;
    std::string error;
    // The journal, open and locked while committing; -1 otherwise.
    int journal = -1;
    int steps = 0;
};

} // namespace DOZE

#endif
