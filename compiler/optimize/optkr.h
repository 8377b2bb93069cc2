// The assembly optimizer: the optimization of the output code. The requests
// of #pragma varlocate that it applies are recorded through varlocate.h.
#pragma once

// Applies the varlocate requests, optimizes the code sections function by
// function and resolves branches.
void optimize_assembly();
