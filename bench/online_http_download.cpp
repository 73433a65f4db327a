// An 8 MiB download from a loopback server through DOZE::HttpRequest, polled in a loop as
// the scripts' requests are, against curl_easy_perform of the same address collecting the
// same bytes. Both sides run in pairs, the order alternating; prints the median of the
// pairs' wall-time ratios with its quartiles. Argument: the number of pairs (default 20).
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "dozehttprequest.h"
#include "loopbackhttpserver.h"

namespace {

constexpr std::size_t DOWNLOAD_BYTES = std::size_t{8} << 20;
constexpr int DEFAULT_PAIRS = 20;

using Clock = std::chrono::steady_clock;

// Seconds for one download through the game's request; -1 when it did not arrive whole.
double gameDownload(const std::string& url)
{
    const auto start = Clock::now();
    DOZE::HttpRequest request;
    request.submitGet(url, DOZE::HttpRequest::RECEIVE_DATA);
    int status = request.getStatus();
    while (status == DOZE::HttpRequest::IN_PROGRESS) {
        request.waitForActivity(10);
        status = request.getStatus();
    }
    int size = 0;
    const std::unique_ptr<unsigned char[]> data = request.getContentsDataAndOwnership(size);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return status == DOZE::HttpRequest::DONE && size == static_cast<int>(DOWNLOAD_BYTES) ? seconds
                                                                                         : -1;
}

size_t collect(char* data, size_t size, size_t count, void* target)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(target);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

// Seconds for one download through a bare easy handle; -1 when it did not arrive whole.
double curlDownload(const std::string& url)
{
    const auto start = Clock::now();
    std::vector<unsigned char> bytes;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bytes);
    const CURLcode result = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result == CURLE_OK && bytes.size() == DOWNLOAD_BYTES ? seconds : -1;
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : benchsupport::runs(DEFAULT_PAIRS);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    LoopbackHttpServer server;
    LoopbackReply reply;
    reply.hugeBodyBytes = DOWNLOAD_BYTES;
    server.setReply("download.bin", reply);
    const std::string url = server.baseUrl() + "download.bin";

    // One of each first, untimed: connections and buffers warm.
    if (gameDownload(url) < 0 || curlDownload(url) < 0) {
        std::fprintf(stderr, "the loopback download did not arrive whole\n");
        return 1;
    }
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        double game = 0;
        double bare = 0;
        if (i % 2 == 0) {
            game = gameDownload(url);
            bare = curlDownload(url);
        } else {
            bare = curlDownload(url);
            game = gameDownload(url);
        }
        if (game < 0 || bare < 0) {
            std::fprintf(stderr, "a download did not arrive whole\n");
            return 1;
        }
        ratios.push_back(game / bare);
    }
    std::printf("HttpRequest / curl_easy_perform, 8 MiB: %.3f (median of %d pairs, quartiles "
                "%.3f to %.3f)\n",
                quantile(ratios, 0.5), pairs, quantile(ratios, 0.25), quantile(ratios, 0.75));
    curl_global_cleanup();
    return 0;
}
