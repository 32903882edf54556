#include "platform/http.h"

#include <curl/curl.h>

namespace platform {

namespace {

extern "C" size_t collect(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

}  // namespace

bool httpStart() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

std::string encodeUrl(const std::string& url) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool httpGet(const std::string& url, uint32_t connectTimeoutMs, uint32_t readTimeoutMs, std::string& body,
             std::string* error, uint32_t totalTimeoutMs) {
    const bool ready = httpStart();
    body.clear();
    CURL* curl = ready ? curl_easy_init() : nullptr;
    if (!curl) {
        if (error) *error = "the web client cannot start";
        return false;
    }
    const std::string wire = encodeUrl(url);
    const long total = totalTimeoutMs ? static_cast<long>(totalTimeoutMs)
                                      : static_cast<long>(connectTimeoutMs) + static_cast<long>(readTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_URL, wire.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((readTimeoutMs + 999) / 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, total);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        if (error) *error = curl_easy_strerror(rc);
        return false;
    }
    if (status < 200 || status > 299) {
        if (error) *error = "the server answered " + std::to_string(status);
        return false;
    }
    return true;
}

}  // namespace platform
