/*
 * Runs a scripted HTTP/1.1 server on a loopback socket for tests. One thread accepts connections,
 * polling in STEP_MS steps so it notices the stopping flag, and starts a worker thread for each
 * connection. Each worker reads one request, records it, copies the scripted reply for its path
 * and sends it. Replies can be delayed, trickled or withheld, and the body ends either by
 * Content-Length or by closing. The mutex guards the replies, the recorded requests and the worker
 * list. The destructor stops the accepting thread before it joins the workers.
 */
#include "loopbackhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

// This step bounds both how long a poll waits and how long pause sleeps, so stopping takes effect
// within about STEP_MS.
constexpr int STEP_MS = 20;

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A socket bound to 127.0.0.1 with a port of the system's choosing; -1 on failure.
int bindLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits up to STEP_MS for the socket to become readable.
bool readable(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    // Returns false on a timeout as well as on an error.
    return poll(&entry, 1, STEP_MS) > 0;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::size_t contentLength(const std::string& head)
{
    const std::string lowered = lower(head);
    const std::size_t at = lowered.find("\r\ncontent-length:");
    // The search runs on a lowercased copy so the header name matches in any case. lower keeps the
    // length, so the digits are read from the original at the same offset, 17 characters past the
    // match. Without the header the body is taken as empty.
    return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 17, nullptr, 10);
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    // The backlog is 16 pending connections.
    listener = bindLoopback(boundPort);
    if (listener < 0 || listen(listener, 16) != 0)
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    acceptor = std::thread([this] { acceptLoop(); });
    // A thread still starting holds locks of the C library and of the sanitizers; a child
    // forked then would wait on them for ever.
    while (!accepting)
        std::this_thread::yield();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The acceptor is joined first, so no worker can be added once the list is taken.
    stopping = true;
    acceptor.join();
    std::vector<std::thread> finishing;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Workers are joined outside the lock, because serve takes the same mutex and would
        // otherwise wait for ever.
        finishing.swap(workers);
    }
    for (std::thread& worker : finishing)
        worker.join();
    // The listener closes only after the accepting thread has stopped polling it.
    close(listener);
}

std::string LoopbackHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(boundPort) + "/";
}

std::string LoopbackHttpServer::refusingUrl()
{
    int port = 0;
    const int fd = bindLoopback(port);
    // Closing the socket without listening frees the port. If binding fails, port stays 0.
    if (fd >= 0)
        close(fd); // bound but never listening: the port is free again and refuses
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

std::string LoopbackHttpServer::expectedPost(const std::string& path, const std::string& body) const
{
    // For example, expectedPost("rank.htm", "a=1") gives a head with "Content-Length: 3" followed
    // by the body "a=1".
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(boundPort) +
           "\r\nAccept: */*\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

void LoopbackHttpServer::setReply(const std::string& path, LoopbackReply reply)
{
    std::lock_guard<std::mutex> lock(mutex);
    replies[path] = std::move(reply);
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return recorded;
}

void LoopbackHttpServer::acceptLoop()
{
    accepting = true;
    while (!stopping) {
        if (!readable(listener))
            continue;
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        // The lock is needed because the destructor swaps the workers list out from under this
        // thread.
        std::lock_guard<std::mutex> lock(mutex);
        workers.emplace_back([this, connection] {
            // Each connection carries one request. The worker closes it once serve returns, on
            // every path.
            serve(connection);
            close(connection);
        });
    }
}

bool LoopbackHttpServer::pause(int ms) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (stopping)
            return false;
        // When ms is 50, the loop sleeps 20, 20 and 20, so it can overrun by up to one step. When
        // ms is 0, it does not sleep at all.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, STEP_MS)));
    }
    return !stopping;
}

bool LoopbackHttpServer::readRequest(int connection, RecordedRequest& request)
{
    std::string& raw = request.raw;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    while (!stopping) {
        if (headEnd == std::string::npos) {
            headEnd = raw.find("\r\n\r\n");
            if (headEnd != std::string::npos)
                wanted = headEnd + 4 + contentLength(raw.substr(0, headEnd + 2));
        }
        if (headEnd != std::string::npos && raw.size() >= wanted)
            break;
        if (!readable(connection))
            continue;
        char buffer[4096];
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        // A peer that closes, or a failed read, before the request is whole yields no request.
        if (got <= 0)
            return false;
        raw.append(buffer, static_cast<std::size_t>(got));
    }
    if (stopping)
        return false;
    const std::size_t methodEnd = raw.find(' ');
    const std::size_t targetEnd = raw.find(' ', methodEnd + 1);
    request.method = raw.substr(0, methodEnd);
    // The path skips the space and the leading slash. "POST /getlevelrank.htm HTTP/1.1" gives
    // methodEnd 4 and targetEnd 22, so the path is the 16 characters from index 6.
    request.path = raw.substr(methodEnd + 2, targetEnd - methodEnd - 2);
    request.body = raw.substr(headEnd + 4);
    return true;
}

bool LoopbackHttpServer::sendAll(int connection, const char* data, std::size_t size)
{
    while (size > 0 && !stopping) {
        // MSG_NOSIGNAL makes a hung-up client return an error instead of raising SIGPIPE in the
        // test process.
        const ssize_t sent = send(connection, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    // Stopping partway leaves size above 0, so the result is false.
    return size == 0;
}

void LoopbackHttpServer::serve(int connection)
{
    RecordedRequest request;
    if (!readRequest(connection, request))
        return;
    LoopbackReply reply;
    // Paths without a scripted reply get 404.
    reply.status = 404;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The request is recorded before any answer, so even requests that are never answered
        // appear in requests(). The reply is copied under the lock, so a later setReply does not
        // affect this answer.
        recorded.push_back(request);
        const auto found = replies.find(request.path);
        if (found != replies.end())
            reply = found->second;
    }
    if (reply.neverAnswer) {
        // Until the client hangs up or the server stops.
        char byte = 0;
        while (!stopping) {
            // Incoming bytes are read and thrown away; recv returning 0 or an error means the
            // client has gone.
            if (readable(connection) && recv(connection, &byte, 1, 0) <= 0)
                return;
        }
        return;
    }
    if (!pause(reply.delayMs))
        return;
    const std::string body =
        reply.hugeBodyBytes > 0 ? std::string(reply.hugeBodyBytes, 'x') : reply.body;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                       (reply.status == 200 ? " OK" : " Scripted") + "\r\nConnection: close\r\n";
    // Without Content-Length, the client can find the body's end only when the connection closes,
    // which Connection: close promises.
    if (!reply.noContentLength)
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    for (const std::string& line : reply.headers)
        head += line + "\r\n";
    head += "\r\n";
    if (!sendAll(connection, head.data(), head.size()))
        return;
    // A 10-byte body trickled 4 bytes at a time goes out as 4, 4 and 2 bytes, with a pause before
    // the second and third pieces. An empty body sends only the head.
    const std::size_t piece = reply.trickleBytes > 0 ? reply.trickleBytes : body.size();
    for (std::size_t at = 0; at < body.size(); at += piece) {
        if (at > 0 && !pause(reply.trickleMs))
            return;
        if (!sendAll(connection, body.data() + at, std::min(piece, body.size() - at)))
            return;
    }
}
