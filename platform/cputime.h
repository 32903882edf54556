// The process's own CPU time, for measuring the start-up on a loaded machine.
#pragma once

namespace platform {

// CPU seconds the whole process has used so far, every thread of it (the GL rasterizer's too).
double processCpuSeconds();

}  // namespace platform
