#ifndef DOZE_HTTPREQUEST_H
#define DOZE_HTTPREQUEST_H

#include <cstddef>
#include <memory>
#include <string>

namespace DOZE {

class HttpRequestRetrieveData;
class HttpRequestRetrieveString;

// What one request may take: time to connect, time for the whole exchange, and the size
// of the reply by receiver.
struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxTextBytes = std::size_t{1} << 20;
    std::size_t maxDataBytes = std::size_t{16} << 20;
};

// One HTTP GET or POST on libcurl's multi interface, advanced only when its owner polls:
// construct, submit once, call getStatus (once a frame, or in a loop) until it is DONE or
// FAILED, take the reply with the getter of the receiver type, delete. Deleting a request
// in progress abandons it.
//
// Only http and https addresses are fetched; redirects are not followed; a time-out, a
// reply past its size cap, any transport error and an HTTP status other than 2xx (an error
// page, a redirect) end in FAILED: only a 2xx body is ever a reply. Main thread only.
class HttpRequest {
public:
    enum Status { IN_PROGRESS = 1, DONE = 2, FAILED = 3 };
    enum Receiver { RECEIVE_STRING = 0, RECEIVE_DATA = 1 };

    explicit HttpRequest(const HttpLimits& limits = HttpLimits());
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // The body is sent as it stands, up to its first zero byte, with the form content type
    // that every request carries; the address is likewise cut at a zero byte.
    void submitPost(std::string url, std::string postFields, int receiverType);
    void submitGet(std::string url, int receiverType);

    // Advances the transfer once, without waiting. FAILED for a request never submitted.
    int getStatus();
    // Sleeps until the transfer has something to do or timeoutMs passes; for owners that
    // poll in a loop.
    void waitForActivity(int timeoutMs);

    // The reply text so far (RECEIVE_STRING).
    std::string getContentsString() const;
    // The reply bytes, now the caller's, and their count (RECEIVE_DATA).
    std::unique_ptr<unsigned char[]> getContentsDataAndOwnership(int& size);

    // True for an http:// or https:// address (either case).
    static bool isFetchableUrl(const std::string& url);

private:
    struct Transfer;

    void submit(std::string url, const std::string* postFields, int receiverType);
    // Logs libcurl's own text of the error when it gave one, else the reason.
    void fail(const char* reason);

    HttpLimits limits;
    std::unique_ptr<HttpRequestRetrieveString> stringReceiver;
    std::unique_ptr<HttpRequestRetrieveData> dataReceiver;
    // Last, so that it goes first: the transfer writes into the receivers.
    std::unique_ptr<Transfer> transfer;
    bool done = false;
    bool failed = false;
    int receiverType = RECEIVE_STRING;
};

} // namespace DOZE

#endif
