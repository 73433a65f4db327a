// Program tests fork right after starting the server, and the child starts threads of its own.
#include "loopbackhttpserver.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr int FORKS = 100;
constexpr auto PATIENCE = std::chrono::seconds(10);

// True when the child ended by itself within PATIENCE.
bool childEnded(pid_t child)
{
    const auto end = std::chrono::steady_clock::now() + PATIENCE;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(LoopbackHttpServer, AChildForkedRightAfterTheStartRunsThreads)
{
    for (int fork = 0; fork < FORKS; ++fork) {
        const LoopbackHttpServer server;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::thread([] {}).join();
            _exit(0);
        }
        ASSERT_TRUE(childEnded(child)) << "fork " << fork << ": the child hung or failed";
    }
}

} // namespace
