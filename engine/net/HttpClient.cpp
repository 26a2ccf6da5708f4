/*
 * Sends JSON POST requests through libcurl's multi interface on one worker thread and delivers the
 * results on the thread that calls Poll. PostJson wraps a request in a Transfer and queues it in
 * _incoming; Run drives it, Finish turns the outcome into an HttpResult, and _finished holds it
 * until Poll. The mutex guards just the two queues: a Transfer has one owner at a time, so its
 * fields need no lock. Callbacks run only inside Poll.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// libcurl's global setup is per process, so several clients share this flag.
std::once_flag g_curlInit;

// Rounds to the nearest millisecond but keeps a positive time at 1 or more, because libcurl reads
// 0 as "use the default": 0.0002 s gives 1, 2.5 s gives 2500.
long Milliseconds(double seconds) {
    return seconds <= 0 ? 0 : std::max(1L, static_cast<long>(seconds * 1000.0 + 0.5));
}

/// Whether a failure happened before an answer could arrive: the player is told to check the
/// connection. Everything else went wrong while reading what the server sent.
bool IsConnectionFailure(CURLcode code, bool connected) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            // Either an address of another kind, or a server that answered in something other than HTTP.
            return !connected;
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        // A timeout counts as a connection failure even if part of the answer had arrived.
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SEND_ERROR:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Everything one request needs. It stays at one heap address while it runs, because curl keeps raw
// pointers to the body, the headers, the error buffer and the object itself.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string body;
    std::string response;
    std::size_t limit = 0;
    bool overflow = false;
    char errorText[CURL_ERROR_SIZE] = {};
    Callback done;
    HttpResult result;

    ~Transfer() {
        // The easy handle refers to the header list, so it goes first.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // With a limit of 100 and 90 bytes held, a piece of 10 still fits and one of 16 is refused
        // whole. The flag lets Finish tell this from other write errors.
        if (self->response.size() + n > self->limit) {
            self->overflow = true;
            return 0;  // makes the transfer fail with a write error
        }
        self->response.append(data, n);
        return n;
    }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : _options(options) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    // Started last, since Run uses _multi from its first pass.
    _worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    _stop = true;
    // Ends the worker's poll at once instead of after up to a second. The join must come before
    // the cleanup because Run still uses the handle.
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    if (_worker.joinable()) _worker.join();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::PostJson(const std::string& url, std::string body, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    transfer->body = std::move(body);
    transfer->limit = _options.maxResponseBytes;
    transfer->done = std::move(done);
    ++_pending;
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(transfer));
    }
    // Without this the request could wait until the worker's poll times out.
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

int HttpClient::Poll() {
    std::vector<std::unique_ptr<Transfer>> finished;
    {
        std::lock_guard lock(_mutex);
        // Swapped out so the callbacks run without the lock; a callback may call PostJson, which
        // takes the same mutex.
        finished.swap(_finished);
    }
    for (auto& transfer : finished) {
        --_pending;
        if (transfer->done) transfer->done(transfer->result);
    }
    return static_cast<int>(finished.size());
}

void HttpClient::Run() {
    CURLM* multi = static_cast<CURLM*>(_multi);
    std::vector<std::unique_ptr<Transfer>> active;
    while (!_stop) {
        std::deque<std::unique_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(_mutex);
            incoming.swap(_incoming);
        }
        for (auto& t : incoming) {
            t->easy = curl_easy_init();
            t->headers = curl_slist_append(nullptr, "Content-Type: application/json");
            t->headers = curl_slist_append(t->headers, "Accept: application/json");
            // The body goes at once: waiting for a 100-continue costs a round trip on every save.
            t->headers = curl_slist_append(t->headers, "Expect:");
            CURL* e = t->easy;
            curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl does not copy the body, so t->body must stay unchanged until the transfer ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
            // Stated although they are libcurl's defaults: the certificate and the host name are checked.
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            // Keeps libcurl from using signals for timeouts, which do not suit a program with
            // several threads.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(_options.timeoutSeconds));
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(_options.connectTimeoutSeconds));
            curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
            curl_multi_add_handle(multi, e);
            active.push_back(std::move(t));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The handle and result are copied first because removing the handle invalidates the
            // message.
            CURL* e = message->easy_handle;
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, e);
            auto it = std::find_if(active.begin(), active.end(), [e](const auto& t) { return t->easy == e; });
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> done = std::move(*it);
            active.erase(it);
            // Must be complete before the push: from then on Poll may take the transfer on another
            // thread.
            Finish(*done, code);
            std::lock_guard lock(_mutex);
            _finished.push_back(std::move(done));
        }
        if (_stop) break;
        // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup sent
        // just before this call still counts, so a request queued since the swap is not left
        // waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi handle before the Transfer destructors clean them up.
    for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
}

void HttpClient::Finish(Transfer& t, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    HttpResult& r = t.result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.httpStatus = status;
    // Any 2xx status is a success and becomes the code itself, such as 204; a 302 ends as
    // HTTP_ERROR.
    if (code == CURLE_OK && status >= 200 && status < 300) {
        r.code = status;
        r.body = std::move(t.response);
        return;
    }
    if (code == CURLE_OK) {
        // An answer that is not a success (redirects are not followed either) says nothing the game can use.
        r.code = HTTP_ERROR;
        r.error = "HTTP status " + std::to_string(status);
    } else if (t.overflow) {
        r.code = PROCESSING_FAILURE;
        r.error = "the answer is larger than " + std::to_string(t.limit) + " bytes";
    } else {
        char* ip = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_PRIMARY_IP, &ip);
        // curl reports an empty address if no connection was made; this decides how an unsupported
        // protocol is classed.
        const bool connected = ip && *ip;
        r.code = IsConnectionFailure(code, connected) ? CONNECTION_FAILURE : PROCESSING_FAILURE;
        // The buffer holds the more detailed text but may be empty; the general text for the code
        // then stands in.
        r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    }
    // A failed request does not keep its partial or unwanted answer.
    t.response.clear();
}

}  // namespace engine
