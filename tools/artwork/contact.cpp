#include "tools/artwork/artwork.h"
namespace artwork { void makeContactSheets(const std::string&, const Made&) {} }
