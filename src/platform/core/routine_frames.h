// Whether routine frames given back are kept for the next routine (see routine.h).
#pragma once

namespace engine::routine_frames {

/// False under the address sanitizer: there every frame comes from the heap, so that a
/// routine used after it ended is still caught.
bool pooling() noexcept;

} // namespace engine::routine_frames
