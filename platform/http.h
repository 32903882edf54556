// Plain web requests.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Starts the web client's global state. Call once on the main thread before any request runs on
// another thread (the library's global start is not safe to race); later calls do nothing.
bool httpStart();

// One GET request with connect and read time-outs (milliseconds). True with the answer's body
// when the server answered 2xx; false with the reason otherwise. The read time-out gives the
// transfer up when less than a byte a second arrives for that long; the whole request ends after
// totalTimeoutMs (0: the connect and read time-outs added). The body comes back byte for byte.
// Never throws; safe on any thread once httpStart() ran.
bool httpGet(const std::string& url, uint32_t connectTimeoutMs, uint32_t readTimeoutMs, std::string& body,
             std::string* error = nullptr, uint32_t totalTimeoutMs = 0);

// The address as it goes on the wire: blanks, control characters and bytes 0x80 and above
// percent-encoded (a CP1252 name typed into a query must not break the request line); every
// other byte as it stands.
std::string encodeUrl(const std::string& url);

}  // namespace platform
