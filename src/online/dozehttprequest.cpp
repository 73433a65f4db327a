/*
 * Runs one HTTP GET or POST over libcurl's multi interface, and moves it forward only when the
 * owner calls getStatus. submit builds a Transfer that holds the multi and easy handles, the
 * header list and copies of the address and body. It points libcurl's write callback at a string
 * or byte receiver, chosen by receiver type, and starts the transfer with one curl_multi_perform.
 * getStatus performs again and reads the finished message; a size-cap overrun, a transport error
 * or a non-2xx status becomes FAILED. The done and failed flags latch, so later calls return at
 * once.
 */
#include "dozehttprequest.h"

#include "debugfile.h"
#include "dozehttprequestretrievedata.h"
#include "dozehttprequestretrievestring.h"

#include <curl/curl.h>

#include <cctype>

namespace DOZE {

namespace {

// Set on every request, GET included, since submit attaches the header list whatever the method.
const char* const CONTENT_TYPE = "Content-Type: application/x-www-form-urlencoded";

// Set by the first submit, so curl_global_init runs on that call only.
bool curlInitialized = false;

// libcurl's write callbacks: a piece the receiver refuses (past its cap) stops the transfer.
size_t get_url_string_data(char* data, size_t size, size_t count, void* receiver)
{
    // Any return other than size * count makes libcurl end the transfer with CURLE_WRITE_ERROR,
    // which getStatus reports as a reply past its cap.
    return static_cast<HttpRequestRetrieveString*>(receiver)->addCharacters(data, size, count)
               ? size * count
               : 0;
}

size_t get_url_data_data(char* data, size_t size, size_t count, void* receiver)
{
    return static_cast<HttpRequestRetrieveData*>(receiver)->addBytes(data, size, count)
               ? size * count
               : 0;
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

// Keeps everything libcurl points into while the transfer runs. CURLOPT_POSTFIELDS does not copy
// the body, and errorText is the buffer libcurl writes its error text into, so both must live as
// long as the easy handle.
struct HttpRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string postFields;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle leaves the multi handle before either is cleaned up, and each handle is
    // freed only if it was created.
    ~Transfer()
    {
        if (multi != nullptr && easy != nullptr)
            curl_multi_remove_handle(multi, easy);
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        if (multi != nullptr)
            curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }
};

HttpRequest::HttpRequest(const HttpLimits& limits) : limits(limits) {}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::isFetchableUrl(const std::string& url)
{
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

void HttpRequest::submitPost(std::string url, std::string postFields, int type)
{
    submit(std::move(url), &postFields, type);
}

void HttpRequest::submitGet(std::string url, int type) { submit(std::move(url), nullptr, type); }

// Replacing transfer destroys any earlier Transfer, which abandons a transfer still in flight.
void HttpRequest::submit(std::string url, const std::string* postFields, int type)
{
    receiverType = type;
    done = false;
    failed = false;
    if (!curlInitialized) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        curlInitialized = true;
    }
    transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    // Copying through c_str cuts the address at its first zero byte, so the scheme check and
    // libcurl both see the same text.
    t.url = url.c_str();
    // This refusal happens before any handle exists. failed is already set, so getStatus returns
    // FAILED without touching the null multi handle.
    if (!isFetchableUrl(t.url)) {
        DebugFile::instance()->writeLine("HTTP request refused: only http and https addresses");
        failed = true;
        return;
    }
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    t.headers = curl_slist_append(nullptr, CONTENT_TYPE);
    // Whatever was created here is freed by the Transfer destructor when transfer is replaced or
    // the request is deleted.
    if (t.multi == nullptr || t.easy == nullptr || t.headers == nullptr) {
        fail("cannot start a transfer");
        return;
    }
    CURL* easy = t.easy;
    // Set first, so any error reported during setup or the transfer lands in errorText, which fail
    // prefers to its own reason.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    // With the allowed protocols limited and redirects off, a 3xx reply ends the transfer as is,
    // and getStatus then refuses it for its status.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    if (postFields != nullptr) {
        // The body is cut at its first zero byte, and the length is taken from that cut copy.
        t.postFields = postFields->c_str();
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postFields.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t.postFields.size()));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    // CURLOPT_MAXFILESIZE_LARGE stops a reply whose announced size is too large. The receiver's
    // own cap catches a reply that gives no size.
    if (receiverType == RECEIVE_DATA) {
        dataReceiver = std::make_unique<HttpRequestRetrieveData>(limits.maxDataBytes);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.maxDataBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, get_url_data_data);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, dataReceiver.get());
    } else if (receiverType == RECEIVE_STRING) {
        stringReceiver = std::make_unique<HttpRequestRetrieveString>(limits.maxTextBytes);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.maxTextBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, get_url_string_data);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, stringReceiver.get());
    }
    // This first perform only starts connecting; it does not wait. CURLM_CALL_MULTI_PERFORM is
    // treated as success, like CURLM_OK.
    curl_multi_add_handle(t.multi, easy);
    int running = 0;
    const CURLMcode code = curl_multi_perform(t.multi, &running);
    if (code != CURLM_OK && code != CURLM_CALL_MULTI_PERFORM)
        fail(curl_multi_strerror(code));
}

int HttpRequest::getStatus()
{
    if (done)
        return DONE;
    if (failed)
        return FAILED;
    // Covers a request never submitted, and one whose setup failed before the multi handle
    // existed.
    if (!transfer || transfer->multi == nullptr) {
        failed = true;
        return FAILED;
    }
    int running = 0;
    const CURLMcode code = curl_multi_perform(transfer->multi, &running);
    if (code == CURLM_CALL_MULTI_PERFORM)
        return IN_PROGRESS;
    if (code != CURLM_OK) {
        fail(curl_multi_strerror(code));
        return FAILED;
    }
    int queued = 0;
    // Only one easy handle is attached, so the first CURLMSG_DONE message is this transfer's
    // result.
    const CURLMsg* message = curl_multi_info_read(transfer->multi, &queued);
    if (message == nullptr || message->msg != CURLMSG_DONE)
        return IN_PROGRESS;
    const CURLcode result = message->data.result;
    // The size the server announced, or the bytes that arrived, passed the receiver's cap.
    if (result == CURLE_FILESIZE_EXCEEDED || result == CURLE_WRITE_ERROR) {
        failed = true;
        DebugFile::instance()->writeFormat(
            "HTTP reply refused: longer than the %zu bytes this request takes",
            receiverType == RECEIVE_DATA ? limits.maxDataBytes : limits.maxTextBytes);
        return FAILED;
    }
    if (result != CURLE_OK) {
        fail(curl_easy_strerror(result));
        return FAILED;
    }
    // Only a 2xx answer is one: an error page or a redirect's body is never the reply.
    long httpStatus = 0;
    // Checked only after a clean transfer. For example, a 404 page or a 301 body ends in FAILED
    // and is never handed out as a reply.
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &httpStatus);
    if (httpStatus < 200 || httpStatus > 299) {
        failed = true;
        DebugFile::instance()->writeFormat("HTTP request failed: the server answered status %ld",
                                           httpStatus);
        return FAILED;
    }
    // done is set only here, so DONE always means a complete 2xx body that stayed within its cap.
    done = true;
    return DONE;
}

// With no extra descriptors, curl_multi_poll waits only on the transfer's own sockets or the
// timeout. It does nothing once the request has ended.
void HttpRequest::waitForActivity(int timeoutMs)
{
    if (!done && !failed && transfer && transfer->multi != nullptr)
        curl_multi_poll(transfer->multi, nullptr, 0, timeoutMs, nullptr);
}

// failed is set before logging, so getStatus returns FAILED from then on whichever text is logged.
void HttpRequest::fail(const char* reason)
{
    failed = true;
    if (transfer && transfer->errorText[0] != '\0')
        reason = transfer->errorText;
    DebugFile::instance()->writeFormat("HTTP request failed: %s", reason);
}

std::string HttpRequest::getContentsString() const
{
    // Returns an empty text when the request was submitted for data, or never submitted.
    return stringReceiver ? stringReceiver->getString() : std::string();
}

// Returns a zero-length array rather than null, matching what the data receiver returns for an
// empty reply.
std::unique_ptr<unsigned char[]> HttpRequest::getContentsDataAndOwnership(int& size)
{
    if (!dataReceiver) {
        size = 0;
        return std::make_unique<unsigned char[]>(0);
    }
    return dataReceiver->getRetrievedDataAndOwnership(size);
}

} // namespace DOZE
