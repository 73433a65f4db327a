#ifndef UNSAVEDWORK_H
#define UNSAVEDWORK_H

#include <string>

// What an editor window that saves as a whole offers to the question asked when the program
// is closed.
class UnsavedWork {
public:
    UnsavedWork() = default;
    UnsavedWork(const UnsavedWork&) = delete;
    UnsavedWork& operator=(const UnsavedWork&) = delete;
    virtual ~UnsavedWork() = default;

    // Edits made since the work was last loaded or saved.
    virtual bool hasUnsavedWork() const = 0;
    // Writes the work: empty when everything was written, else why not.
    virtual std::string saveWork() = 0;
    // What the work is, for the question ("the animations").
    virtual std::string workName() const = 0;
};

#endif
