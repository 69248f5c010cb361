#pragma once

// Clears the upper halves of the processor's vector registers when it has them (AVX).
// Code elsewhere in the process, such as the C library's AVX-512 copies on some processor
// families, can leave them in use; the plain SSE arithmetic compiled for every x86-64
// processor then waits on them at each instruction, which made the EQ's curves three to
// four times slower to compute. Cheap; call it before a long stretch of such arithmetic.
void clearUpperVectorRegisters();
