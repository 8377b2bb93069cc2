// Low-level trees and the statement list that translation hands to the code
// generator.
#pragma once

// One cell of the statement list, holding one low-level tree.
struct stmt;

// Frees each cell of the list after freeing its tree.
void stmtFreeList(stmt *list);
