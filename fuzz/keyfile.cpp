// The key file of the read-only registry values: the lookups the program makes, and some of the
// input's own.
#include "fuzz/support.h"
#include "platform/registry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::addSeed("registry.txt",
                         "; values of the program\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\n"
                         "language=\"en\"\r\nx = 1 2\r\n\r\n[HKEY_CURRENT_USER\\Software\\derudud]\r\nx=3\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeScratch("registry.txt", data, size);
    const std::vector<std::string> parts = fuzzsupport::split(data, size, 3);
    const std::pair<std::string, std::string> asked[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161", "language"},
        {"HKEY_CURRENT_USER\\Software\\derudud", "x"},
        {parts[1], parts[2]},
    };
    std::string value;
    for (const auto& [key, name] : asked) platform::registryRead(path, key, name, value);
    return 0;
}
