// Plain web requests.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// One GET request with connect and read time-outs (milliseconds). True with the answer's body
// when the server answered 2xx; false with the reason otherwise. Never throws.
bool httpGet(const std::string& url, uint32_t connectTimeoutMs, uint32_t readTimeoutMs, std::string& body,
             std::string* error = nullptr);

}  // namespace platform
