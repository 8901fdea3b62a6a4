// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvelo {

// Gives the system back the memory a drawing freed. The allocator keeps freed memory for
// the next allocations, and after large blocks come and go it keeps even those: without
// this, a drawing of thousands of strokes stays resident after it is gone.
void devolverMemoria();

// The same, once the event being handled is over: for what is freed later in it, such as
// a window being destroyed.
void devolverMemoriaDepois();

}  // namespace tarvelo
