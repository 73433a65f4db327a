#ifndef KILLEDCOMMIT_H
#define KILLEDCOMMIT_H

#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "dozefilecommit.h"

// Runs save in a forked child whose file commits are killed (SIGKILL) just before step
// killedStep (0: never); the child exits 0 when save returns true. The child's wait status,
// -1 when it could not be started or waited for.
inline int saveKilledAtStep(int killedStep, const std::function<bool()>& save)
{
    const pid_t child = fork();
    if (child == 0) {
        DOZE::FileCommit::setStepHook([killedStep](int step, const std::string&) {
            if (step == killedStep)
                std::raise(SIGKILL);
            return true;
        });
        _exit(save() ? 0 : 1);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

#endif
