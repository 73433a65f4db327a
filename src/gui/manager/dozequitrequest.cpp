/*
 * Keeps a program-wide list of quit listeners, each added only once, and polls every one of them
 * when the program is asked to close. The result is true only if all agree, and an empty list lets
 * the program quit.
 */
#include "dozequitrequest.h"

#include <algorithm>

namespace DOZE {

std::vector<QuitListener*>& QuitRequest::listeners()
{
    static std::vector<QuitListener*> all;
    return all;
}

void QuitRequest::add(QuitListener* listener)
{
    // A pointer already in the list is not added again, so it is asked only once.
    if (std::find(listeners().begin(), listeners().end(), listener) == listeners().end())
        listeners().push_back(listener);
}

void QuitRequest::remove(QuitListener* listener)
{
    listeners().erase(std::remove(listeners().begin(), listeners().end(), listener),
                      listeners().end());
}

bool QuitRequest::ask()
{
    bool quit = true;
    // Each is asked, also after one has said no.
    const std::vector<QuitListener*> asked = listeners();
    for (QuitListener* listener : asked)
        quit = listener->quitRequested() && quit;
    return quit;
}

} // namespace DOZE
