#ifndef LOOPBACKHTTPSERVER_H
#define LOOPBACKHTTPSERVER_H

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// How the server answers a path.
struct LoopbackReply {
    LoopbackReply() = default;
    LoopbackReply(int status, std::string body, std::vector<std::string> headers = {})
        : status(status), body(std::move(body)), headers(std::move(headers))
    {
    }

    int status = 200;
    std::string body;
    // Extra header lines, without the line end ("Location: /other").
    std::vector<std::string> headers;
    // Waits this long after the request before answering.
    int delayMs = 0;
    // Reads the request and then sends nothing until the client goes or the server stops.
    bool neverAnswer = false;
    // When not 0: the body goes out in pieces of this many bytes, trickleMs apart.
    std::size_t trickleBytes = 0;
    int trickleMs = 0;
    // When not 0: the body is this many bytes of 'x' instead of body.
    std::size_t hugeBodyBytes = 0;
    // Leaves out Content-Length and ends the body by closing the connection.
    bool noContentLength = false;
};

// One request as it arrived.
struct RecordedRequest {
    std::string method;
    std::string path;
    // Every byte received: request line, headers and body.
    std::string raw;
    std::string body;
};

// An HTTP/1.1 server on 127.0.0.1 with a port of the system's choosing, for tests: each
// path answers as scripted (others get 404), one connection per request, each on its own
// thread, and every request is recorded. Stops and joins its threads when destroyed.
// A test may fork while the server is idle: the constructor returns only once the accepting
// thread runs its loop.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return boundPort; }
    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;

    // path: the request target without the leading slash ("getlevelrank.htm").
    void setReply(const std::string& path, LoopbackReply reply);
    std::vector<RecordedRequest> requests() const;

    // A loopback address on which nothing listens: connecting to it is refused.
    static std::string refusingUrl();
    // The bytes that DOZE::HttpRequest's POST of body to path sends this server.
    std::string expectedPost(const std::string& path, const std::string& body) const;

private:
    void acceptLoop();
    void serve(int connection);
    bool readRequest(int connection, RecordedRequest& request);
    // Sends all bytes unless the server is stopping; false when it could not.
    bool sendAll(int connection, const char* data, std::size_t size);
    // Sleeps up to ms, in short steps; false when the server is stopping.
    bool pause(int ms) const;

    int listener = -1;
    int boundPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> accepting{false};
    std::thread acceptor;
    mutable std::mutex mutex;
    std::map<std::string, LoopbackReply> replies;
    std::vector<RecordedRequest> recorded;
    std::vector<std::thread> workers;
};

#endif
