// The assembly optimizer: the optimization of the output code. The requests
// of #pragma varlocate that it applies are recorded through varlocate.h.
#pragma once

struct kr_options;

// Applies the varlocate requests, optimizes the code sections function by
// function under the settings given and resolves branches.
void optimize_assembly(const kr_options &options);
