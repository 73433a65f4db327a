/*
 * Carries out the journaled multi-file save with POSIX calls. commit first runs recover on the
 * folder. It then runs checkWritable, writeJournal, writeTemporary, backUp and replace over the
 * entries in that order, syncing folders between phases, and renames the journal to its done name
 * as the commit point. Any failure before that runs rollBack, which undoes the entries in reverse
 * order using their backedUp and replaced flags. Each phase asks step first, so the shared hook
 * can refuse any numbered step. recover reads a leftover journal in the format that journalText
 * writes and parseJournal checks, and either finishes that save or undoes it.
 */
#include "dozefilecommit.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "debugfile.h"

namespace DOZE {

namespace {

// The first line of every journal; parseJournal rejects text that does not start with it and a
// newline.
const char* const JOURNAL_HEADER = "levelsave 1";

// A function-local static, so one hook serves every FileCommit in the process; while it is empty
// no step is refused.
FileCommit::StepHook& stepHook()
{
    static FileCommit::StepHook hook;
    return hook;
}

std::string systemReason() { return std::strerror(errno); }

bool exists(const std::string& path)
{
    struct stat status;
    // Uses lstat, so a symbolic link counts as existing even when it points nowhere.
    return ::lstat(path.c_str(), &status) == 0;
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // Keeps the trailing slash: "dir/sub/a.bin" gives "dir/sub/". A name without a slash gives the
    // current folder "./".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Flushes the folder's entries so that renames, links and removals in it reach the disk; a folder
// that does not open is skipped silently.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Every byte, then flushed to the disk.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    // Loops because write may store fewer bytes than asked. An interrupted call is retried; any
    // other zero or negative result fails.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// A new file of these bytes, with the mode given or the usual one (null); false, and
// nothing left, when it could not be written whole (errno tells).
bool writeNewFile(const std::string& path, const std::string& bytes, const mode_t* mode)
{
    // The process umask narrows 0666; a mode that is given is then set exactly with fchmod.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool written = (mode == nullptr || ::fchmod(fd, *mode) == 0) && writeAll(fd, bytes);
    // The errno from the write is kept, because close may change it before the caller builds its
    // message from systemReason.
    const int writeError = errno;
    written = ::close(fd) == 0 && written;
    if (!written) {
        removeFile(path);
        errno = writeError;
    }
    return written;
}

// Appends until end of file and retries interrupted reads, so text should start empty.
bool readFile(int fd, std::string& text)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

struct JournalLine {
    std::string name;
    bool existed;
};

// One line per file, for example "1 5 a.bin" for an a.bin that existed. The byte length before the
// name lets names contain spaces.
std::string journalText(const std::vector<JournalLine>& lines)
{
    std::string text = std::string(JOURNAL_HEADER) + "\n";
    for (const JournalLine& line : lines)
        text += std::string(line.existed ? "1 " : "0 ") + std::to_string(line.name.size()) + " " +
                line.name + "\n";
    return text;
}

// False for anything but a whole journal.
// A journal names files below its own folder: not absolute, no ".." step, no NUL byte.
bool insideTheFolder(const std::string& name)
{
    // name is never empty here, because parseJournal rejects a length of 0 before calling.
    if (name.front() == '/' || name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // Walks the slash-separated parts and refuses only a part equal to "..": "a/..b" passes, while
    // "a/../b" fails at its second part.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool parseJournal(const std::string& text, std::vector<JournalLine>& lines)
{
    const std::string header = std::string(JOURNAL_HEADER) + "\n";
    if (text.compare(0, header.size(), header) != 0)
        return false;
    std::size_t at = header.size();
    while (at < text.size()) {
        // Each line needs a 0 or 1 flag and a space. The length field has 1 to 9 digits, which
        // keeps the length from overflowing.
        if (text.size() - at < 4 || (text[at] != '0' && text[at] != '1') || text[at + 1] != ' ')
            return false;
        const bool existed = text[at] == '1';
        at += 2;
        const std::size_t space = text.find(' ', at);
        if (space == std::string::npos || space == at || space - at > 9)
            return false;
        std::size_t length = 0;
        for (std::size_t i = at; i < space; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            length = length * 10 + static_cast<std::size_t>(text[i] - '0');
        }
        at = space + 1;
        // The name must be exactly length bytes followed by a newline, so a journal cut off
        // mid-line is rejected as a whole.
        if (length == 0 || text.size() - at < length + 1 || text[at + length] != '\n')
            return false;
        const std::string name = text.substr(at, length);
        if (!insideTheFolder(name))
            return false;
        lines.push_back({name, existed});
        at += length + 1;
    }
    return true;
}

// Puts a backup back over its file; true when no backup is left.
bool restoreBackup(const std::string& path)
{
    const std::string backup = path + FileCommit::BACKUP_SUFFIX;
    // No backup left: nothing to put back.
    if (!exists(backup))
        return true;
    // Two links to the same file: rename does nothing, and the backup stays to be removed.
    if (::rename(backup.c_str(), path.c_str()) != 0)
        return false;
    removeFile(backup);
    return true;
}

} // namespace

void FileCommit::setStepHook(StepHook hook) { stepHook() = std::move(hook); }

FileCommit::FileCommit(const std::string& folder_) : folder(folder_) {}

// The linear search keeps the order of first addition; a repeated name only replaces its bytes.
void FileCommit::add(const std::string& relativeName, const std::string& bytes)
{
    for (Entry& entry : entries) {
        if (entry.name == relativeName) {
            entry.bytes = bytes;
            return;
        }
    }
    Entry entry;
    entry.name = relativeName;
    entry.bytes = bytes;
    entries.push_back(std::move(entry));
}

void FileCommit::add(const std::string& relativeName, const std::vector<char>& bytes)
{
    add(relativeName, std::string(bytes.begin(), bytes.end()));
}

// Steps count from 1 within a commit, since commit resets the counter. The hook gets that count
// and the description.
bool FileCommit::step(const std::string& what)
{
    ++steps;
    return !stepHook() || stepHook()(steps, what);
}

// Stores the reason for getError and returns false, so callers can return fail(...) directly.
bool FileCommit::fail(const std::string& reason)
{
    error = reason;
    return false;
}

// Records whether each entry's file exists; that flag later decides backups, the journal lines and
// what recovery removes. Refuses an existing folder, or a file lacking the owner write bit or
// write access. Missing files pass.
bool FileCommit::checkWritable()
{
    for (Entry& entry : entries) {
        const std::string path = folder + entry.name;
        struct stat status;
        entry.existed = ::stat(path.c_str(), &status) == 0;
        if (!entry.existed)
            continue;
        if (S_ISDIR(status.st_mode))
            return fail("\"" + entry.name + "\" is a folder");
        // Also for a user whom the system lets write anything: the mark is the user's.
        if ((status.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0)
            return fail("\"" + entry.name + "\" is read-only");
    }
    return true;
}

bool FileCommit::writeJournal()
{
    const std::string path = folder + JOURNAL;
    const std::string temporary = path + TEMPORARY_SUFFIX;
    if (!step("write the journal"))
        return fail("could not write the journal: refused");
    // The journal is built under a temporary name, so a recovery never finds a half-written
    // journal under the real name.
    journal = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (journal < 0)
        return fail("could not write the journal in \"" + folder + "\": " + systemReason());
    ::flock(journal, LOCK_EX | LOCK_NB);
    std::vector<JournalLine> lines;
    for (const Entry& entry : entries)
        lines.push_back({entry.name, entry.existed});
    if (!writeAll(journal, journalText(lines)))
        return fail("could not write the journal: " + systemReason());
    if (!step("put the journal in place"))
        return fail("could not put the journal in place: refused");
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("could not put the journal in place: " + systemReason());
    // Makes the journal's rename durable before any file is touched.
    syncFolder(folder);
    return true;
}

bool FileCommit::writeTemporary(Entry& entry)
{
    const std::string path = folder + entry.name;
    if (!step("write " + entry.name + TEMPORARY_SUFFIX))
        return fail("could not write \"" + entry.name + "\": refused");
    // The replaced file's mode carries over.
    struct stat status;
    mode_t mode = 0;
    // An existing file's permission bits, including setuid, setgid and sticky, carry over to the
    // new file. A new file gets the default from writeNewFile.
    const bool keepMode = entry.existed && ::stat(path.c_str(), &status) == 0;
    if (keepMode)
        mode = status.st_mode & 07777;
    if (!writeNewFile(path + TEMPORARY_SUFFIX, entry.bytes, keepMode ? &mode : nullptr))
        return fail("could not write \"" + entry.name + "\": " + systemReason());
    return true;
}

bool FileCommit::backUp(Entry& entry)
{
    const std::string path = folder + entry.name;
    const std::string backup = path + BACKUP_SUFFIX;
    if (!step("keep " + entry.name + BACKUP_SUFFIX))
        return fail("could not keep a copy of \"" + entry.name + "\": refused");
    // An old backup is removed first, because link fails when its target exists.
    removeFile(backup);
    if (::link(path.c_str(), backup.c_str()) != 0) {
        // A file system without links: a copy of the bytes.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::string bytes;
        struct stat status;
        const bool read = fd >= 0 && ::fstat(fd, &status) == 0 && readFile(fd, bytes);
        if (fd >= 0)
            ::close(fd);
        const mode_t mode = read ? status.st_mode & 07777 : 0;
        if (!read || !writeNewFile(backup, bytes, &mode))
            return fail("could not keep a copy of \"" + entry.name + "\": " + systemReason());
    }
    // backedUp tells rollBack to restore this file from its backup.
    entry.backedUp = true;
    return true;
}

bool FileCommit::replace(Entry& entry)
{
    const std::string path = folder + entry.name;
    if (!step("put " + entry.name + " in place"))
        return fail("could not replace \"" + entry.name + "\": refused");
    if (::rename((path + TEMPORARY_SUFFIX).c_str(), path.c_str()) != 0)
        return fail("could not replace \"" + entry.name + "\": " + systemReason());
    // replaced tells rollBack that a new file now stands at this path.
    entry.replaced = true;
    return true;
}

void FileCommit::syncFolders() const
{
    // A set, so each folder is synced once. It holds the commit folder and the folder of each
    // nested file.
    std::set<std::string> folders{folder};
    for (const Entry& entry : entries)
        folders.insert(parentOf(folder + entry.name));
    for (const std::string& each : folders)
        syncFolder(each);
}

void FileCommit::rollBack()
{
    bool restored = true;
    // Runs in reverse commit order. Every existing file was backed up before any replace, so
    // restoring its backup brings back the old bytes. A file that did not exist but was replaced
    // is removed.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::string path = folder + entry->name;
        if (entry->backedUp)
            restored = restoreBackup(path) && restored;
        else if (entry->replaced)
            removeFile(path);
        removeFile(path + TEMPORARY_SUFFIX);
        entry->backedUp = entry->replaced = false;
    }
    syncFolders();
    const std::string journalPath = folder + JOURNAL;
    removeFile(journalPath + TEMPORARY_SUFFIX);
    // The journal is removed only when every backup went back; recover then has nothing left to
    // do.
    if (restored) {
        removeFile(journalPath);
    } else {
        // The journal stays, so that the next recovery puts the old files back.
        error += "; the old files could not all be put back yet";
        DebugFile::instance()->writeFormat("Saving in %s: %s", folder.c_str(), error.c_str());
    }
    // Closing the journal also drops its lock.
    if (journal >= 0)
        ::close(journal);
    journal = -1;
}

bool FileCommit::commit()
{
    // Clears what an earlier commit on this object left, then finishes or undoes any interrupted
    // commit in the folder before starting.
    error.clear();
    steps = 0;
    recover(folder);
    for (Entry& entry : entries)
        entry.existed = entry.backedUp = entry.replaced = false;
    // A failure here has written nothing, so there is nothing to roll back.
    if (!checkWritable())
        return false;
    bool written = writeJournal();
    for (auto entry = entries.begin(); written && entry != entries.end(); ++entry)
        written = writeTemporary(*entry);
    // Every backup is made before the first replace. recover relies on this: an existing file
    // without a backup was never replaced.
    for (auto entry = entries.begin(); written && entry != entries.end(); ++entry)
        written = !entry->existed || backUp(*entry);
    // Makes the temporary files and backups durable before any file is replaced.
    if (written)
        syncFolders();
    for (auto entry = entries.begin(); written && entry != entries.end(); ++entry)
        written = replace(*entry);
    if (written)
        syncFolders();
    const std::string journalPath = folder + JOURNAL;
    const std::string donePath = journalPath + DONE_SUFFIX;
    if (written && !step("mark the journal done"))
        written = fail("could not finish the save: refused");
    // This rename is the commit point; from here on the new files stand and no rollback happens.
    if (written && ::rename(journalPath.c_str(), donePath.c_str()) != 0)
        written = fail("could not finish the save: " + systemReason());
    if (!written) {
        rollBack();
        return false;
    }
    syncFolder(folder);
    // The new files stand; what a refusal leaves here the next recovery removes.
    bool tidy = true;
    for (const Entry& entry : entries) {
        if (entry.backedUp)
            tidy = step("remove " + entry.name + BACKUP_SUFFIX) &&
                   ::unlink((folder + entry.name + BACKUP_SUFFIX).c_str()) == 0 && tidy;
    }
    if (tidy && step("remove the journal"))
        removeFile(donePath);
    ::close(journal);
    journal = -1;
    return true;
}

void FileCommit::recover(const std::string& folder)
{
    const std::string journalPath = folder + JOURNAL;
    // The done journal comes first, then an unfinished one.
    const std::string paths[] = {journalPath + DONE_SUFFIX, journalPath};
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A commit under way in another process.
            ::close(fd);
            return;
        }
        std::string text;
        std::vector<JournalLine> lines;
        // A journal that cannot be read or parsed is logged and left in place, with nothing
        // undone.
        if (!readFile(fd, text) || !parseJournal(text, lines)) {
            DebugFile::instance()->writeFormat("Saving in %s: the journal %s is unreadable; left",
                                               folder.c_str(), path.c_str());
            ::close(fd);
            continue;
        }
        const bool done = path != journalPath;
        bool restored = true;
        std::set<std::string> folders{folder};
        for (const JournalLine& line : lines) {
            const std::string file = folder + line.name;
            folders.insert(parentOf(file));
            // When done, only backups and temporaries remain to be removed. Otherwise a backup
            // means the file may have been replaced, so it is put back. A file with no backup that
            // did not exist before is removed, since it can only be new. An existing file without
            // a backup was never replaced and stays.
            if (done)
                removeFile(file + BACKUP_SUFFIX);
            else if (exists(file + BACKUP_SUFFIX))
                restored = restoreBackup(file) && restored;
            else if (!line.existed)
                removeFile(file);
            removeFile(file + TEMPORARY_SUFFIX);
        }
        for (const std::string& each : folders)
            syncFolder(each);
        // The journal stays when a backup could not go back, so a later recovery tries again.
        if (restored)
            removeFile(path);
        DebugFile::instance()->writeFormat("Saving in %s: a save that was cut off was %s",
                                           folder.c_str(),
                                           done       ? "finished"
                                           : restored ? "undone: the files are as before it"
                                                      : "not undone yet");
        ::close(fd);
    }
    // A temporary journal means the commit never reached its real journal, so no file was touched.
    // It is removed unless a committing process holds its lock.
    const std::string temporary = journalPath + TEMPORARY_SUFFIX;
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            removeFile(temporary);
        ::close(fd);
    }
}

} // namespace DOZE
