#ifndef DOZE_QUITREQUEST_H
#define DOZE_QUITREQUEST_H

#include <vector>

namespace DOZE {

// What may hold the program open when the window manager asks it to close: a window with
// unsaved work asks its user first and quits itself afterwards, or not.
class QuitListener {
public:
    virtual ~QuitListener() = default;
    // True lets the program quit now; false keeps it running.
    virtual bool quitRequested() = 0;
};

// The listeners asked, in the order added, when the window manager asks the program to
// close (the manager's engine window hands the request here). Main thread only.
class QuitRequest {
public:
    static void add(QuitListener* listener);
    static void remove(QuitListener* listener);
    // Asks every listener; true when all let the program quit.
    static bool ask();

private:
    static std::vector<QuitListener*>& listeners();
};

} // namespace DOZE

#endif
